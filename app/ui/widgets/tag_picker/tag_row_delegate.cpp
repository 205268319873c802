/*
 * Draws a tag row from the roles of TagListModel, working inwards from both ends: swatch and
 * optional icon from the left, check box from the right, and the name in what remains. It keeps no
 * state, so ticks, names and colours are read from the index at each paint. The fixed row height
 * is also what the sheet multiplies to size its list.
 */
#include "ui/widgets/tag_picker/tag_row_delegate.h"

#include "services/editor/tag_color.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/tag_picker/tag_list_model.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace quillmere {

TagRowDelegate::TagRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize TagRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kRowHeight};
}

void TagRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto theme = themeOf(option.widget);
    const AppColors colors = appColors(option.widget);
    const QColor primary = theme ? theme->colorScheme.primary : colors.accent;
    const QColor onPrimary = theme ? theme->colorScheme.onPrimary : colors.onAccent;
    const QColor outline = theme ? theme->colorScheme.outline : colors.border;
    const bool ticked = index.data(TagListModel::TickedRole).toBool();
    const QRect box = option.rect.adjusted(4, 2, -4, -2);

    // The painter is shared with the view's other rows, so pen, brush, font and render hint are
    // put back by the restore() at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state & QStyle::State_MouseOver) {
        QPainterPath hover;
        hover.addRoundedRect(box, 8, 8);
        painter->fillPath(hover, color::withOpacity(colors.ink, 0.05));
    }

    int x = box.left() + 12;
    // The swatch and the check box are both centred half a pixel below the box's integer centre,
    // so they line up: with a centre of 23, at 11.5 + 12 and 13.5 + 10, both 23.5.
    const QRectF swatch(x, box.center().y() - 11.5, 24, 24);
    painter->setPen(Qt::NoPen);
    // A tag without a colour gives an invalid QVariant, hence an empty text, and primary is passed
    // as the fallback.
    painter->setBrush(readTagColor(index.data(TagListModel::ColorTextRole).toString(), primary));
    painter->drawRoundedRect(swatch, 6, 6);
    x += 24 + 12;

    // Without an icon x stays where it is and the name moves left into the free place.
    if (const QString icon = index.data(TagListModel::IconRole).toString(); !icon.isEmpty()) {
        QFont iconFont = option.font;
        iconFont.setPixelSize(20);
        painter->setFont(iconFont);
        painter->setPen(colors.ink);
        painter->drawText(QRect(x, box.top(), 26, box.height()), Qt::AlignCenter, icon);
        x += 26 + 8;
    }

    const QRectF check(box.right() - 12 - 20, box.center().y() - 9.5, 20, 20);
    if (ticked) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(primary);
        painter->drawRoundedRect(check, 4, 4);
        painter->setPen(QPen(onPrimary, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The tick's three points are offsets from the box's corner and have to be rescaled if its
        // 20 px size changes.
        const QPointF corner = check.topLeft();
        painter->drawPolyline(QPolygonF(QList<QPointF> {corner + QPointF(5, 10.5), corner + QPointF(8.5, 14),
            corner + QPointF(15, 6.5)}));
    } else {
        // Inset by half the 2 px pen, so the empty box has the same 20 px outer size as the filled
        // one.
        painter->setPen(QPen(outline, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(check.adjusted(1, 1, -1, -1), 3, 3);
    }

    QFont nameFont = option.font;
    nameFont.setPixelSize(15);
    painter->setFont(nameFont);
    painter->setPen(colors.ink);
    // Ends 12 px before the check box. In a row 400 px wide starting at 0 the check box begins at
    // 363, so the name gets 86 to 351 after an icon, or 52 to 351 without one.
    const QRect nameBox(x, box.top(), int(check.left()) - 12 - x, box.height());
    painter->drawText(nameBox, Qt::AlignVCenter | Qt::AlignLeft,
        QFontMetrics(nameFont).elidedText(index.data(TagListModel::NameRole).toString(), Qt::ElideRight,
            nameBox.width()));
    painter->restore();
}

} // namespace quillmere

#include "moc_tag_row_delegate.cpp"
