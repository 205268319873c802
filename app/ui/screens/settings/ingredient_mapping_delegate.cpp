/*
 * Draws a mapping row as an emoji at the left, a category pill at the right and the ingredient
 * text in the space between, and turns a left-button release on the pill into a signal. The row's
 * values are read from the model through its roles. Painting and hit testing both take the pill's
 * place from pillRect(), so the area that answers is the area drawn; a change to the pill's size
 * or position belongs there.
 */
#include "ui/screens/settings/ingredient_mapping_delegate.h"

#include "services/shopping/shopping_categories.h"
#include "theme/color_math.h"
#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/ingredient_mappings_model.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QMouseEvent>
#include <QPainter>

namespace quillmere {

namespace {

constexpr int kMappingInset = 16;
constexpr int kMappingEmoji = 28;
constexpr int kPillHeight = 28;
constexpr int kPillArrow = 18;

QFont pillFont(const QWidget* view)
{
    return controlFont(view, {12, 600});
}

} // namespace

IngredientMappingDelegate::IngredientMappingDelegate(Texts texts, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_texts(std::move(texts))
{
}

// The width is the name in the pill font plus 42: 12 before it, 4 after it, 18 for the arrow and 8
// at the end. For a 400 by 56 row at the origin and a name 60 px wide, the width is 102, the left
// edge 399 - 16 - 102 + 1 = 282 and the top 27 - 14 + 1 = 14. The + 1 is needed because right() of
// a QRect is the last pixel inside it.
QRect IngredientMappingDelegate::pillRect(const QWidget* view, const QRect& rowRect, const QString& categoryId) const
{
    const QString name = m_texts.displayName ? m_texts.displayName(categoryId) : categoryId;
    const int width = QFontMetrics(pillFont(view)).horizontalAdvance(name) + 12 + 4 + kPillArrow + 8;
    return {rowRect.right() - kMappingInset - width + 1, rowRect.center().y() - kPillHeight / 2 + 1, width, kPillHeight};
}

QSize IngredientMappingDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {320, kRowHeight};
}

void IngredientMappingDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QWidget* view = option.widget;
    const AppColors colors = appColors(view);
    const QRect row = option.rect;
    // The view hands over its own painter, so the font, pen, brush and hint changed below have to
    // be put back by restore() before it goes on to other rows.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(row, ChromeTones::of(colors).hoverFill);

    const QString categoryId = index.data(IngredientMappingsModel::CategoryIdRole).toString();
    const QRect emoji(row.left() + kMappingInset, row.center().y() - kMappingEmoji / 2 + 1, kMappingEmoji, kMappingEmoji);
    painter->setFont(withColorEmoji(controlFont(view, {20, 400})));
    painter->setPen(colors.ink);
    painter->drawText(emoji, Qt::AlignCenter, getCategoryEmoji(categoryId));

    const QRect pill = pillRect(view, row, categoryId);
    const QColor tint = getCategoryColor(categoryId);
    painter->setPen(QPen(color::withOpacity(tint, 0.3), 1));
    painter->setBrush(color::withOpacity(tint, 0.12));
    painter->drawRoundedRect(QRectF(pill).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter->setFont(pillFont(view));
    painter->setPen(tint);
    const QString name = m_texts.displayName ? m_texts.displayName(categoryId) : categoryId;
    painter->drawText(pill.adjusted(12, 0, -(kPillArrow + 8), 0), Qt::AlignLeft | Qt::AlignVCenter, name);
    paintIcon(*painter, view, QRect(pill.right() - kPillArrow - 4, pill.top(), kPillArrow, pill.height()),
        QStringLiteral(":/icons/arrow_drop_down.svg"), kPillArrow, tint);

    const int textLeft = emoji.right() + 1 + 12;
    // In a narrow row the pill can start left of the text; the clamp then gives a width of 0
    // instead of a negative one.
    const int textWidth = std::max(0, pill.left() - 12 - textLeft);
    const bool custom = !index.data(IngredientMappingsModel::IsDefaultRole).toBool();
    const QFont titleFont = controlFont(view, {15, 500});
    const QFont markFont = controlFont(view, {11, 600});
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics markMetrics(markFont);
    // The mark's line counts only when it is drawn, so a built-in row centres its title alone and
    // a custom row centres both lines as one block.
    const int blockHeight = titleMetrics.height() + (custom ? markMetrics.height() : 0);
    const int top = row.center().y() - blockHeight / 2 + 1;
    painter->setFont(titleFont);
    painter->setPen(colors.ink);
    painter->drawText(QRect(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textWidth));
    if (custom) {
        painter->setFont(markFont);
        painter->setPen(colors.accent);
        painter->drawText(QRect(textLeft, top + titleMetrics.height(), textWidth, markMetrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter, m_texts.customMark);
    }
    if (option.state & QStyle::State_HasFocus)
        paintFocusRing(*painter, view, QRectF(row).adjusted(2, 2, -2, -2), 8);
    painter->restore();
}

bool IngredientMappingDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
    const QModelIndex& index)
{
    // The type is checked first because the cast below is valid only for a mouse event.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QString categoryId = index.data(IngredientMappingsModel::CategoryIdRole).toString();
    // Returning false leaves a release outside the pill, or of another button, to the view's own
    // handling.
    if (mouse->button() != Qt::LeftButton
        || !pillRect(option.widget, option.rect, categoryId).contains(mouse->position().toPoint()))
        return false;
    emit pillClicked(index.row());
    return true;
}

} // namespace quillmere

#include "moc_ingredient_mapping_delegate.cpp"
