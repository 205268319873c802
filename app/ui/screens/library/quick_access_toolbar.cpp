/*
 * Turns the controller's view size and filter into three icon buttons that open the screen's
 * menus. refresh replaces all three buttons each time, so pointers from the accessors hold only
 * until the next call.
 */
#include "ui/screens/library/quick_access_toolbar.h"

#include "l10n/app_localizations.h"
#include "ui/screens/library/quick_access_screen.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QHBoxLayout>

namespace quillmere {

QuickAccessToolbar::QuickAccessToolbar(QuickAccessScreen& screen, QWidget* parent) : QWidget(parent), m_screen(screen)
{
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(4);
    refresh();
}

void QuickAccessToolbar::refresh()
{
    const QuickAccessController& state = m_screen.controller();
    const auto l10n = AppLocalizations::of(&m_screen);
    for (ToolbarIconButton* button : {m_viewSize, m_filter, m_sort}) {
        if (button) {
            m_row->removeWidget(button);
            // Deletion waits for the event loop, since a refresh may be running inside a click on
            // this very button. On the first call the pointers are null and nothing is removed.
            button->deleteLater();
        }
    }
    m_viewSize = new ToolbarIconButton(quickAccessIcon(state.viewSize()), l10n->tooltipViewSize(),
        [this] { m_screen.showViewSizeMenu(m_viewSize); }, {}, this);
    m_viewSize->setObjectName(QStringLiteral("quickAccessViewSize"));
    ToolbarIconButton::Options narrowed;
    narrowed.selected = state.filter() != QuickAccessFilter::all;
    m_filter = new ToolbarIconButton(QStringLiteral(":/icons/filter_list.svg"), l10n->searchFilters(),
        [this] { m_screen.showFilterMenu(m_filter); }, narrowed, this);
    m_filter->setObjectName(QStringLiteral("quickAccessFilter"));
    m_sort = new ToolbarIconButton(QStringLiteral(":/icons/sort.svg"), l10n->sortOrder(),
        [this] { m_screen.showSortMenu(m_sort); }, {}, this);
    m_sort->setObjectName(QStringLiteral("quickAccessSort"));
    for (ToolbarIconButton* button : {m_viewSize, m_filter, m_sort})
        m_row->addWidget(button);
}

} // namespace quillmere

#include "moc_quick_access_toolbar.cpp"
