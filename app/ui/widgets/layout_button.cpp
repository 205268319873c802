/*
 * Sizes a push button by its own hints and by the layout set on it, taking the larger. Without a
 * layout the answers are those of QPushButton.
 */
#include "ui/widgets/layout_button.h"

#include <QLayout>

#include <algorithm>

namespace quillmere {

LayoutButton::LayoutButton(QWidget* parent) : QPushButton(parent) {}

QSize LayoutButton::sizeHint() const
{
    const QSize own = QPushButton::sizeHint();
    // Width and height are compared separately: 120x44 against 300x30 gives 300x44.
    return layout() ? own.expandedTo(layout()->totalSizeHint()) : own;
}

QSize LayoutButton::minimumSizeHint() const
{
    const QSize own = QPushButton::minimumSizeHint();
    return layout() ? own.expandedTo(layout()->totalMinimumSize()) : own;
}

bool LayoutButton::hasHeightForWidth() const
{
    return layout() ? layout()->hasHeightForWidth() : QPushButton::hasHeightForWidth();
}

int LayoutButton::heightForWidth(int width) const
{
    if (!layout() || !layout()->hasHeightForWidth())
        return QPushButton::heightForWidth(width);
    // The button's own hint stays the floor, even where the layout needs less height.
    return std::max(layout()->totalHeightForWidth(width), QPushButton::sizeHint().height());
}

} // namespace quillmere

#include "moc_layout_button.cpp"
