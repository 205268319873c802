/*
 * Paints a card of rows in two layers, fill and dividers on the card and the border on a separate
 * widget, both from the same RowCardLook.
 */
#include "ui/widgets/row_card_paint.h"

#include <QPainter>
#include <QWidget>

namespace quillmere {

void paintRowCard(QWidget* card, const std::vector<QWidget*>& rows, const RowCardLook& look)
{
    QPainter painter(card);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.fill);
    painter.drawRoundedRect(QRectF(card->rect()), look.radius, look.radius);
    // Dividers go between the rows left shown.
    const QWidget* previous = nullptr;
    for (const QWidget* row : rows) {
        if (row->isHidden())
            continue;
        // bottom() is the last pixel inside the rectangle: a row at y 0 with height 48 gives 47,
        // so the divider starts at 48, just below it.
        if (previous)
            painter.fillRect(QRectF(look.dividerInset, previous->geometry().bottom() + 1,
                                 card->width() - look.dividerInset, look.line),
                look.divider);
        previous = row;
    }
}

void paintRowCardBorder(QWidget* border, const RowCardLook& look)
{
    QPainter painter(border);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(look.border, look.line));
    // Half a pixel inward keeps a pen of width 1 wholly inside the widget; otherwise its outer
    // half would be clipped.
    painter.drawRoundedRect(QRectF(border->rect()).adjusted(0.5, 0.5, -0.5, -0.5), look.radius, look.radius);
}

} // namespace quillmere
