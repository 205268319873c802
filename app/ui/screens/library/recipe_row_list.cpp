/*
 * Keeps a list view's rows centred by recomputing its viewport margins on construction and on
 * every resize.
 */
#include "ui/screens/library/recipe_row_list.h"

#include <QResizeEvent>

#include <algorithm>

namespace quillmere {

RecipeRowList::RecipeRowList(Margins margins, QWidget* parent) : QListView(parent), m_margins(margins)
{
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    applyMargins();
}

void RecipeRowList::resizeEvent(QResizeEvent* event)
{
    applyMargins();
    QListView::resizeEvent(event);
}

void RecipeRowList::applyMargins()
{
    // The whole widget's width, which the margins do not change. With maxWidth 800 and minSide 16,
    // a width of 1000 gives 100 a side; 820 would give 10, so 16 holds.
    const int w = width();
    int side = m_margins.minSide;
    if (m_margins.maxWidth > 0)
        side = std::max(side, (w - m_margins.maxWidth) / 2);
    setViewportMargins(side, 0, side, 0);
}

} // namespace quillmere

#include "moc_recipe_row_list.cpp"
