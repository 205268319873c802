/*
 * Nests a width-limited column in a body widget that fills the scroller; the body's layout holds
 * the column in the middle.
 */
#include "ui/screens/settings/centred_scroll_column.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QWidget>

namespace quillmere {

QWidget* centredScrollColumn(QScrollArea* scroll, int maxWidth, const QMargins& margins)
{
    scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's width, so the column narrows with the window and needs no
    // sideways scrolling.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(scroll);
    auto* centring = new QHBoxLayout(body);
    centring->setContentsMargins(margins);
    auto* column = new QWidget(body);
    column->setMaximumWidth(maxWidth);
    centring->addWidget(column);
    scroll->setWidget(body);
    return column;
}

} // namespace quillmere
