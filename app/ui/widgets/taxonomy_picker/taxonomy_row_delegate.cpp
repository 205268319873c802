/*
 * Draws one picker row by hand from the model's emoji, name, custom and marked roles. The row
 * fills from its edges inwards: the emoji takes a fixed box on the left, the check mark and the
 * badge claim space from the right, and the name gets what is left between them. Colours come from
 * the theme of the widget being painted, or from the option's palette when it has none.
 */
#include "ui/widgets/taxonomy_picker/taxonomy_row_delegate.h"

#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "ui/widgets/taxonomy_picker/taxonomy_list_model.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace quillmere {

TaxonomyRowDelegate::TaxonomyRowDelegate(QString customBadge, QObject* parent)
    : QStyledItemDelegate(parent), m_customBadge(std::move(customBadge))
{
}

QSize TaxonomyRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The fixed height leaves paint() a 44 px box after its 2 px margins at top and bottom.
    return {option.rect.width(), 48};
}

void TaxonomyRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto theme = themeOf(option.widget);
    const QPalette& palette = option.palette;
    const bool marked = index.data(TaxonomyListModel::MarkedRole).toBool();
    const QColor ink = theme ? theme->colorScheme.onSurface : palette.color(QPalette::Text);
    const QRect box = option.rect.adjusted(4, 2, -4, -2);

    // The view uses one painter for its rows, so the font, pen, brush and render hint set below
    // must not leak into the next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (marked || (option.state & QStyle::State_MouseOver)) {
        QPainterPath shape;
        shape.addRoundedRect(box, 8, 8);
        QColor fill = theme ? theme->colorScheme.primaryContainer : palette.color(QPalette::Highlight);
        // Hover uses the marked fill at 40% alpha, so the two stay distinct; a marked row keeps
        // the full fill under the pointer.
        if (!marked)
            fill.setAlphaF(0.4);
        painter->fillPath(shape, fill);
    }

    QFont emojiFace = emojiFont(option.font);
    emojiFace.setPixelSize(22);
    painter->setFont(emojiFace);
    painter->setPen(ink);
    const QRect emojiBox(box.left() + 12, box.top(), 32, box.height());
    painter->drawText(emojiBox, Qt::AlignCenter, index.data(TaxonomyListModel::EmojiRole).toString());

    // The right edge still free for content; each element drawn from the right moves it left. In a
    // row 300 px wide at x 0 it starts at 283, a check mark takes it to 255 and a 60 px badge to
    // 187. The name then starts at 57 and is 130 px wide.
    int right = box.right() - 12;
    if (marked) {
        const QRect mark(right - 20, box.center().y() - 10, 20, 20);
        const QColor accent = theme ? theme->colorScheme.primary : palette.color(QPalette::Highlight);
        painter->setPen(Qt::NoPen);
        painter->setBrush(accent);
        painter->drawEllipse(mark);
        QPen tick(theme ? theme->colorScheme.onPrimary : palette.color(QPalette::HighlightedText), 2);
        painter->setPen(tick);
        const QPointF corner = mark.topLeft();
        painter->drawPolyline(QPolygonF(QList<QPointF> {corner + QPointF(5, 10.5), corner + QPointF(8.5, 14),
            corner + QPointF(15, 7)}));
        right = mark.left() - 8;
    }

    QFont badgeFont = option.font;
    badgeFont.setPixelSize(11);
    if (index.data(TaxonomyListModel::CustomRole).toBool()) {
        // Measured in the badge's own font, so the pill fits any badge text with 6 px on each
        // side.
        const QFontMetrics metrics(badgeFont);
        const int width = metrics.horizontalAdvance(m_customBadge) + 12;
        const QRect badge(right - width, box.center().y() - 9, width, 18);
        QColor tint = theme ? theme->colorScheme.secondaryContainer : palette.color(QPalette::AlternateBase);
        painter->setPen(Qt::NoPen);
        painter->setBrush(tint);
        painter->drawRoundedRect(badge, 9, 9);
        painter->setFont(badgeFont);
        painter->setPen(theme ? theme->colorScheme.onSecondaryContainer : ink);
        painter->drawText(badge, Qt::AlignCenter, m_customBadge);
        right = badge.left() - 8;
    }

    QFont nameFont = option.font;
    nameFont.setPixelSize(15);
    nameFont.setWeight(marked ? QFont::DemiBold : QFont::Normal);
    painter->setFont(nameFont);
    painter->setPen(ink);
    const QRect nameBox(emojiBox.right() + 10, box.top(), right - emojiBox.right() - 10, box.height());
    const QString name = QFontMetrics(nameFont).elidedText(index.data(TaxonomyListModel::NameRole).toString(),
        Qt::ElideRight, nameBox.width());
    painter->drawText(nameBox, Qt::AlignVCenter | Qt::AlignLeft, name);
    painter->restore();
}

} // namespace quillmere

#include "moc_taxonomy_row_delegate.cpp"
