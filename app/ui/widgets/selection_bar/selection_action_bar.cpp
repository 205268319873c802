/*
 * Divides the action lists between the two faces and hands a copy of the whole value to a new
 * view.
 */
#include "ui/widgets/selection_bar/selection_action_bar.h"

#include "ui/widgets/selection_bar/selection_bar_view.h"

#include <algorithm>

namespace quillmere {

SelectionBarSplit SelectionActionBar::touchSplit() const
{
    SelectionBarSplit split;
    if (primaryActions.size() > visibleLimit) {
        // More takes one cell of the limit: 6 primaries with a limit of 4 show 3 and fold 3. The
        // max matters for a limit of 0, since mid reads a negative length as "everything".
        const qsizetype shown = std::max(0, visibleLimit - 1);
        split.visible = primaryActions.mid(0, shown);
        split.folded = primaryActions.mid(shown);
    } else {
        split.visible = primaryActions;
    }
    split.folded.append(overflowActions);
    return split;
}

QList<SelectionAction> SelectionActionBar::desktopActions() const
{
    return primaryActions + overflowActions;
}

QWidget* SelectionActionBar::build(QWidget* parent) const
{
    return new SelectionBarView(*this, parent);
}

} // namespace quillmere
