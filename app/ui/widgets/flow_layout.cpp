/*
 * Wraps items into left-to-right runs with one routine, arrange(), that both measures and places.
 * heightForWidth() runs it without moving the items and setGeometry() runs it to move them, so the
 * height reported for a width agrees with the placement made at that width. The list owns its
 * QLayoutItem objects; the destructor deletes those alone and leaves the widgets to their parent,
 * while clear() deletes both.
 */
#include "ui/widgets/flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace quillmere {

FlowLayout::FlowLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent)
    : QLayout(parent), m_horizontal(horizontalSpacing), m_vertical(verticalSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

void FlowLayout::clear()
{
    while (QLayoutItem* item = takeAt(0)) {
        // The widget goes first because the item is what leads to it; an item without a widget
        // yields null, which delete accepts.
        delete item->widget();
        delete item;
    }
    invalidate();
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // One run as wide as all items, the height of that run.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        width += item->sizeHint().width() + (width > 0 ? m_horizontal : 0);
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.left();
    int y = area.top();
    int runHeight = 0;
    bool any = false;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        QSize hint = item->sizeHint();
        // A hint wider than the area shrinks to it, but not below the item's minimum width, which
        // may then stick out.
        hint.setWidth(std::min(hint.width(), std::max(area.width(), item->minimumSize().width())));
        // QRect::right() is left + width - 1, hence the + 1. In a width of 100 with spacing 8,
        // items 40 wide start at 0 and 48; a third would end at 136, so it wraps. The first test
        // keeps an over-wide item from leaving an empty run behind.
        if (x > area.left() && x + hint.width() > area.right() + 1) {
            x = area.left();
            y += runHeight + m_vertical;
            runHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + m_horizontal;
        runHeight = std::max(runHeight, hint.height());
        any = true;
    }
    const QMargins margins = contentsMargins();
    return (any ? y + runHeight - area.top() : 0) + margins.top() + margins.bottom();
}

} // namespace quillmere

#include "moc_flow_layout.cpp"
