/*
 * Paints a tag as a card with a tinted icon square, its name and three icons at the right, and
 * turns left-button releases on two of those icons into signals. The static rect helpers are the
 * shared geometry: paint() draws at them and editorEvent() tests against them. Both must first
 * shrink option.rect by the same margins, or clicks would miss the painted buttons. The tag's data
 * is read from the model on each paint; the delegate stores none.
 */
#include "ui/screens/settings/tag_card_delegate.h"

#include "services/editor/tag_color.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/tag_order_model.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QMouseEvent>
#include <QPainter>

namespace quillmere {

namespace {

constexpr int kTagInset = 12;
constexpr int kTagButton = 40;
constexpr int kTagSquare = 40;

} // namespace

TagCardDelegate::TagCardDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

// QRect::right() is left + width - 1, hence the + 1. For a 320 px item the card spans 12 to 307,
// so the handle starts at 256 and ends at 295, 12 px short of the card's edge. The delete and edit
// buttons are chained from it, at 216 and 176.
QRect TagCardDelegate::handleRect(const QRect& rowRect)
{
    return {rowRect.right() - kTagInset - kTagButton + 1, rowRect.center().y() - kTagButton / 2 + 1, kTagButton, kTagButton};
}

QRect TagCardDelegate::deleteButtonRect(const QRect& rowRect)
{
    return handleRect(rowRect).translated(-kTagButton, 0);
}

QRect TagCardDelegate::editButtonRect(const QRect& rowRect)
{
    return deleteButtonRect(rowRect).translated(-kTagButton, 0);
}

// A row without a stored colour gets the fallback directly; otherwise the fallback goes along to
// readTagColor().
QColor TagCardDelegate::cardColor(const QVariant& stored, const QColor& fallback)
{
    return stored.isValid() ? readTagColor(stored.toString(), fallback) : fallback;
}

QSize TagCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {320, kRowHeight};
}

void TagCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QWidget* view = option.widget;
    const AppColors colors = appColors(view);
    const QRect row = option.rect.adjusted(12, 4, -12, -4);
    // The view passes in its painter, so the pen, brush, font and hints changed here are put back
    // by restore() at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(colors.border, 1));
    painter->setBrush(option.state & QStyle::State_MouseOver ? ChromeTones::of(colors).hoverFill : colors.surfaceHigh);
    painter->drawRoundedRect(QRectF(row).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);

    const QColor tint = cardColor(index.data(TagOrderModel::ColorRole), colors.accent);
    const QRect square(row.left() + kTagInset, row.center().y() - kTagSquare / 2 + 1, kTagSquare, kTagSquare);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color::withOpacity(tint, 0.2));
    painter->drawRoundedRect(square, 10, 10);
    const QString icon = index.data(TagOrderModel::IconRole).toString();
    if (icon.isEmpty()) {
        paintIcon(*painter, view, square, QStringLiteral(":/icons/label_outlined.svg"), 22, tint);
    } else {
        const QFont iconFont = controlFont(view, {20, 400});
        painter->setFont(iconFont);
        painter->setPen(colors.ink);
        // The icon is free text from the model, so it is elided to the square's width rather than
        // spilling over the name.
        painter->drawText(square, Qt::AlignCenter, QFontMetrics(iconFont).elidedText(icon, Qt::ElideRight, kTagSquare));
    }

    const int textLeft = square.right() + 1 + 14;
    // In a 320 px item the name starts at 78 and gets 176 - 8 - 78 = 90 px. In a 200 px one the
    // sum is -30, which the maximum turns into 0.
    const int textWidth = std::max(0, editButtonRect(row).left() - 8 - textLeft);
    const QFont nameFont = controlFont(view, {15, 600});
    painter->setFont(nameFont);
    painter->setPen(colors.ink);
    painter->drawText(QRect(textLeft, row.top(), textWidth, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(nameFont).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textWidth));

    paintIcon(*painter, view, editButtonRect(row), QStringLiteral(":/icons/edit.svg"), 22, colors.inkSecondary);
    paintIcon(*painter, view, deleteButtonRect(row), QStringLiteral(":/icons/delete_outlined.svg"), 22, colors.error);
    paintIcon(*painter, view, handleRect(row), QStringLiteral(":/icons/drag_indicator.svg"), 22, colors.inkMuted);
    painter->restore();
}

bool TagCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
    const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        // These margins repeat the ones in paint() and have to change with them.
        const QRect row = option.rect.adjusted(12, 4, -12, -4);
        if (mouse->button() == Qt::LeftButton && editButtonRect(row).contains(at)) {
            emit editClicked(index.row());
            return true;
        }
        if (mouse->button() == Qt::LeftButton && deleteButtonRect(row).contains(at)) {
            emit deleteClicked(index.row());
            return true;
        }
    }
    // Other events, including releases on the handle or the name, keep the base class's handling.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace quillmere

#include "moc_tag_card_delegate.cpp"
