/*
 * Draws a category row and turns a click on it into a rename or delete signal carrying the row
 * number. Painting and hit testing take their rectangles from the same static functions, and the
 * tab uses handleRect to decide where a drag may start, so a change of geometry there moves the
 * picture and the click area together. The delegate changes no data itself; the tab acts on the
 * signals.
 */
#include "ui/screens/settings/shopping_category_delegate.h"

#include "services/shopping/shopping_categories.h"
#include "theme/color_math.h"
#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/shopping_categories_model.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QMouseEvent>
#include <QPainter>

namespace quillmere {

namespace {

constexpr int kCategoryRowInset = 16;
// Side of the square that both the handle and the delete button occupy.
constexpr int kCategoryButton = 36;

} // namespace

ShoppingCategoryDelegate::ShoppingCategoryDelegate(Texts texts, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_texts(std::move(texts))
{
}

QRect ShoppingCategoryDelegate::badgeRect(const QRect& rowRect)
{
    return {rowRect.left() + kCategoryRowInset, rowRect.center().y() - kBadge / 2 + 1, kBadge, kBadge};
}

// The +1 terms are there because QRect's right() and center() count the last pixel inside. For a
// row at 0,0 of 320 by 72, x is 319 - 16 - 36 + 1 = 268, which leaves 16 px at the right, and y is
// 35 - 18 + 1 = 18, with 18 px above and below.
QRect ShoppingCategoryDelegate::handleRect(const QRect& rowRect)
{
    return {rowRect.right() - kCategoryRowInset - kCategoryButton + 1, rowRect.center().y() - kCategoryButton / 2 + 1,
        kCategoryButton, kCategoryButton};
}

QRect ShoppingCategoryDelegate::deleteButtonRect(const QRect& rowRect)
{
    // Leaves 4 px before the handle: with the handle at x 268 the button starts at 228 and ends at
    // 263.
    return handleRect(rowRect).translated(-kCategoryButton - 4, 0);
}

QSize ShoppingCategoryDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {320, kRowHeight};
}

void ShoppingCategoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QWidget* view = option.widget;
    const AppColors colors = appColors(view);
    const QRect row = option.rect;
    // The view uses one painter for many rows, so font, pen and brush are put back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(row, ChromeTones::of(colors).hoverFill);

    const QString lookKey = index.data(ShoppingCategoriesModel::LookKeyRole).toString();
    const QRect badge = badgeRect(row);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color::withOpacity(getCategoryColor(lookKey), 0.12));
    painter->drawRoundedRect(QRectF(badge), 10, 10);
    painter->setFont(withColorEmoji(controlFont(view, {24, 400})));
    painter->setPen(colors.ink);
    painter->drawText(badge, Qt::AlignCenter, getCategoryEmoji(lookKey));

    const bool ownCategory = !index.data(ShoppingCategoriesModel::IsDefaultRole).toBool();
    const QRect handle = handleRect(row);
    const int textLeft = badge.right() + 1 + 14;
    // A default category has no delete button, so its text may run on to the handle. In a row 320
    // px wide the text ends at 220 for an own category and at 260 for a default one.
    const int textRight = (ownCategory ? deleteButtonRect(row).left() : handle.left()) - 8;
    // A very narrow row would otherwise give a negative width.
    const int textWidth = std::max(0, textRight - textLeft);
    const QFont titleFont = controlFont(view, {15, 600});
    const QFont subFont = controlFont(view, {13, 400});
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics subMetrics(subFont);
    // Centres the two lines and the 2 px between them as one block. With line heights of 18 and 16
    // in a 72 px row at 0, top is 35 - 18 + 1 = 18.
    const int top = row.center().y() - (titleMetrics.height() + 2 + subMetrics.height()) / 2 + 1;
    const QString title = index.data(Qt::DisplayRole).toString();
    painter->setFont(titleFont);
    painter->drawText(QRect(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(title, Qt::ElideRight, textWidth));
    painter->setFont(subFont);
    painter->setPen(colors.inkMuted);
    // Taken from the row's position and not from stored data, so the number follows a move at
    // once; the first row is 1.
    const QString priority = m_texts.priority ? m_texts.priority(index.row() + 1) : QString();
    painter->drawText(QRect(textLeft, top + titleMetrics.height() + 2, textWidth, subMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter, subMetrics.elidedText(priority, Qt::ElideRight, textWidth));

    if (ownCategory)
        paintIcon(*painter, view, deleteButtonRect(row), QStringLiteral(":/icons/delete_outlined.svg"), 22,
            color::withOpacity(colors.danger, 0.6));
    paintIcon(*painter, view, handle, QStringLiteral(":/icons/drag_indicator.svg"), 22, colors.inkMuted);
    if (option.state & QStyle::State_HasFocus)
        paintFocusRing(*painter, view, QRectF(row).adjusted(2, 2, -2, -2), 8);
    painter->restore();
}

bool ShoppingCategoryDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
    const QModelIndex& index)
{
    // Acting on the release leaves the press to the view, which needs it for selecting and for
    // starting a drag.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    // A release on the handle belongs to dragging and must not open the rename dialog.
    if (mouse->button() != Qt::LeftButton || !option.rect.contains(at) || handleRect(option.rect).contains(at))
        return false;
    const bool ownCategory = !index.data(ShoppingCategoriesModel::IsDefaultRole).toBool();
    // The button is tested first because the rest of the row means rename. On a default category
    // the same spot renames, as no button is drawn there.
    if (ownCategory && deleteButtonRect(option.rect).contains(at))
        emit deleteClicked(index.row());
    else
        emit renameClicked(index.row());
    return true;
}

} // namespace quillmere

#include "moc_shopping_category_delegate.cpp"
