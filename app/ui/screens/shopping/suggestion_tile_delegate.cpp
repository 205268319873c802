/*
 * Paints a suggestion row from its two ends inwards: the emoji box on the left, the add button on
 * the right, then the name and category in the space between. What it draws comes from
 * SuggestionListModel through its roles; the delegate itself keeps just the tooltip text. paint
 * and helpEvent both take the button's place from buttonRect, so the tooltip answers where the
 * button is drawn.
 */
#include "ui/screens/shopping/suggestion_tile_delegate.h"

#include "services/shopping/typed_item_rules.h"
#include "ui/widgets/chrome_tones.h"
#include "theme/theme_context.h"
#include "ui/screens/shopping/suggestion_list_model.h"
#include "ui/widgets/control_paint.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace quillmere {

namespace {

// The gap between the row's edges and what stands at either end: the emoji box and the add button.
constexpr int kSide = 16;

// Centred in height: in a 56 px row the 36 px box starts 10 px down. With the row's left at 0 it
// covers x 16 to 51.
QRect emojiRect(const QRect& row)
{
    return {row.left() + kSide, row.top() + (row.height() - SuggestionTileDelegate::kEmojiBox) / 2,
        SuggestionTileDelegate::kEmojiBox, SuggestionTileDelegate::kEmojiBox};
}

} // namespace

SuggestionTileDelegate::SuggestionTileDelegate(QString addTooltip, QObject* parent)
    : QStyledItemDelegate(parent), m_addTooltip(std::move(addTooltip))
{
}

QRect SuggestionTileDelegate::buttonRect(const QRect& rowRect)
{
    // QRect::right() is the last pixel inside, hence the + 1. For a row of 360 px from x 0: 359 -
    // 16 - 36 + 1 = 308, so the button covers 308 to 343 and leaves 16 px free.
    return {rowRect.right() - kSide - kButton + 1, rowRect.top() + (rowRect.height() - kButton) / 2, kButton, kButton};
}

QSize SuggestionTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kRowHeight};
}

void SuggestionTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QWidget* view = option.widget;
    const AppColors colors = appColors(view);
    // There is no theme flag to ask here: a canvas in the lower half of the 0 to 255 lightness
    // range counts as dark.
    const bool dark = colors.canvas.lightness() < 128;
    const QRect row = option.rect;
    // The view uses one painter for all its rows, so pen, font and clip are put back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(row, withOpacity(colors.ink, 0.04));

    const QRect box = emojiRect(row);
    painter->setPen(Qt::NoPen);
    painter->setBrush(dark ? withOpacity(colors.ink, 0.10) : withOpacity(colors.ink, 0.05));
    painter->drawRoundedRect(box, 10, 10);
    painter->setFont(controlFont(view, {20, 400}));
    painter->setPen(colors.ink);
    painter->drawText(box, Qt::AlignCenter, index.data(SuggestionListModel::EmojiRole).toString());

    const QRect button = buttonRect(row);
    painter->setPen(Qt::NoPen);
    painter->setBrush(withOpacity(colors.accent, 0.12));
    // The visible circle is 28 px wide, while the tooltip area stays the full 36 px square.
    painter->drawEllipse(button.adjusted(4, 4, -4, -4));
    paintIcon(*painter, view, button, QStringLiteral(":/icons/add.svg"), 18, colors.accent);

    const QString name = index.data(Qt::DisplayRole).toString();
    const QString category = index.data(SuggestionListModel::CategoryRole).toString();
    // right() is the box's last pixel, so + 13 leaves a gap of 12 px: a box ending at 51 puts the
    // text at 64.
    const int textLeft = box.right() + 13;
    // Ends 8 px before the button. In the 360 px row the width is 308 - 8 - 64 = 236.
    const QRect text(textLeft, row.top(), button.left() - 8 - textLeft, row.height());
    const QFont nameFont = controlFont(view, {15, 500});
    const QFont boldFont = controlFont(view, {15, 700});
    const QFont smallFont = controlFont(view, {12, 400});
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics smallMetrics(smallFont);
    // Name and category are centred as one block with 2 px between them; without a category the
    // name is centred alone.
    const int block = nameMetrics.height() + (category.isEmpty() ? 0 : smallMetrics.height() + 2);
    const int nameTop = row.top() + (row.height() - block) / 2;
    const QRect nameRect(text.left(), nameTop, text.width(), nameMetrics.height());

    // Empty when there is nothing to mark; the name is then drawn in one piece and can be elided.
    const auto marked = TypedItemRules::highlight(name, index.data(SuggestionListModel::QueryRole).toString());
    if (!marked) {
        painter->setFont(nameFont);
        painter->setPen(colors.ink);
        painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, nameMetrics.elidedText(name, Qt::ElideRight, nameRect.width()));
    } else {
        // Three runs side by side; what does not fit is cut at the row's end.
        painter->setClipRect(nameRect);
        int x = nameRect.left();
        // Draws one part at x and moves x on by its width in its own font, because the bold match
        // measures differently from the rest.
        const auto run = [&](const QString& part, const QFont& font, const QColor& color) {
            painter->setFont(font);
            painter->setPen(color);
            painter->drawText(QRect(x, nameRect.top(), nameRect.right() - x + 1, nameRect.height()),
                Qt::AlignLeft | Qt::AlignVCenter, part);
            x += QFontMetrics(font).horizontalAdvance(part);
        };
        const QColor body = withOpacity(colors.ink, 0.6);
        run(marked->before, nameFont, body);
        run(marked->match, boldFont, colors.accent);
        run(marked->after, nameFont, body);
        // The category lies below nameRect and would be cut away if the clip stayed on.
        painter->setClipping(false);
    }
    if (!category.isEmpty()) {
        painter->setFont(smallFont);
        painter->setPen(colors.inkMuted);
        // bottom() is the name's last pixel, so + 3 gives the 2 px gap counted in block.
        const QRect categoryRect(text.left(), nameRect.bottom() + 3, text.width(), smallMetrics.height());
        painter->drawText(categoryRect, Qt::AlignLeft | Qt::AlignVCenter,
            smallMetrics.elidedText(category, Qt::ElideRight, categoryRect.width()));
    }
    painter->restore();
}

bool SuggestionTileDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
    const QModelIndex& index)
{
    // Position and row rectangle are both in the viewport's coordinates, so they compare directly.
    // Elsewhere in the row the base class answers.
    if (event->type() == QEvent::ToolTip && buttonRect(option.rect).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), m_addTooltip, view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace quillmere

#include "moc_suggestion_tile_delegate.cpp"
