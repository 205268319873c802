#pragma once

#include <QColor>

#include <vector>

class QWidget;

namespace quillmere {

// How a card of stacked rows is drawn: its fill under rounded corners, the dividers between the
// shown rows (starting where the row texts start) and the border on the layer above the rows.
// The touch groups and the settings sections share it, so their cards cannot drift apart.
struct RowCardLook {
    QColor fill;
    QColor divider;
    QColor border;
    double radius = 12;
    int dividerInset = 52;
    double line = 1; // the width of the dividers and of the border
};

// The fill and the dividers, on `card`, whose layout stacks `rows` one pixel apart.
void paintRowCard(QWidget* card, const std::vector<QWidget*>& rows, const RowCardLook& look);
// The border, on the transparent layer raised over the card's rows.
void paintRowCardBorder(QWidget* border, const RowCardLook& look);

} // namespace quillmere
