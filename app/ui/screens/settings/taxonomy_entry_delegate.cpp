/*
 * Paints the rows of a category or course list and turns clicks on their buttons into signals.
 * paint() and editorEvent() take the button places from the same static functions and cut the row
 * to kRowHeight in the same way, so what is drawn and what reacts stay aligned. The model's
 * BuiltInRole decides both sides: a built-in row gets a lock and ignores button clicks, a custom
 * row gets edit and delete. sizeHint() makes the last row taller, which is why the cut is needed.
 */
#include "ui/screens/settings/taxonomy_entry_delegate.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/taxonomy_entry_model.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace quillmere {

namespace {

constexpr int kTaxonomyInset = 16;
constexpr int kTaxonomyButton = 40;
constexpr int kTaxonomyBadge = 40;

// A small padlock: the shackle's arc over a rounded body.
void paintTaxonomyLock(QPainter& painter, const QRectF& box, const QColor& color)
{
    // Every measure derives from the width, so the box is expected to be square.
    const double w = box.width();
    const QRectF body(box.left() + w * 0.2, box.top() + w * 0.45, w * 0.6, w * 0.45);
    painter.setPen(QPen(color, std::max(1.5, w * 0.1)));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, so this is the upper half of the ellipse,
    // from its right end to its left. The ends lie at 0.12 + 0.25 = 0.37 of the width, where the
    // two straight legs below begin.
    painter.drawArc(QRectF(box.left() + w * 0.32, box.top() + w * 0.12, w * 0.36, w * 0.5), 0, 180 * 16);
    painter.drawLine(QPointF(box.left() + w * 0.32, box.top() + w * 0.37), QPointF(box.left() + w * 0.32, body.top()));
    painter.drawLine(QPointF(box.left() + w * 0.68, box.top() + w * 0.37), QPointF(box.left() + w * 0.68, body.top()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(body, w * 0.08, w * 0.08);
}

} // namespace

TaxonomyEntryDelegate::TaxonomyEntryDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QRect TaxonomyEntryDelegate::deleteButtonRect(const QRect& rowRect)
{
    // QRect::right() is the last pixel inside, hence the + 1. For a row at 0,0 of 320 by 68, x is
    // 319 - 16 - 40 + 1 = 264 and y is 33 - 20 + 1 = 14, which leaves 16 pixels at the right and
    // 14 above and below.
    return {rowRect.right() - kTaxonomyInset - kTaxonomyButton + 1, rowRect.center().y() - kTaxonomyButton / 2 + 1, kTaxonomyButton, kTaxonomyButton};
}

QRect TaxonomyEntryDelegate::editButtonRect(const QRect& rowRect)
{
    // Directly left of the delete button with no gap: 224 to 263 in a row 320 wide.
    return deleteButtonRect(rowRect).translated(-kTaxonomyButton, 0);
}

// The last row carries the free space under the list, so the floating button never covers it.
QSize TaxonomyEntryDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // Needs a valid index, since the row count is asked of its model. The last row is 68 + 80 =
    // 148 high.
    const bool last = index.row() == index.model()->rowCount(index.parent()) - 1;
    return {320, kRowHeight + (last ? kBottomSpace : 0)};
}

void TaxonomyEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QWidget* view = option.widget;
    const AppColors colors = appColors(view);
    const auto l10n = contextCatalogue(view);
    const bool builtIn = index.data(TaxonomyEntryModel::BuiltInRole).toBool();
    QRect row = option.rect;
    // The last row's rectangle includes the free space; without the cut its content would be
    // centred too low and the hover fill would cover that space.
    row.setHeight(kRowHeight);
    // The view's painter is handed in, so pen, brush, font and hints are put back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(row, ChromeTones::of(colors).hoverFill);

    const QRect badge(row.left() + kTaxonomyInset, row.center().y() - kTaxonomyBadge / 2 + 1, kTaxonomyBadge, kTaxonomyBadge);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color::withOpacity(colors.accent, 0.14));
    painter->drawEllipse(badge);
    QFont emojiFont = controlFont(view, {20, 400});
    painter->setFont(emojiFont);
    painter->setPen(colors.ink);
    const QString emoji = index.data(TaxonomyEntryModel::EmojiRole).toString();
    // Elided to the badge width, so a long text in the emoji field does not run into the name.
    painter->drawText(badge, Qt::AlignCenter, QFontMetrics(emojiFont).elidedText(emoji, Qt::ElideRight, kTaxonomyBadge));

    const int textLeft = badge.right() + 1 + 14;
    // Text ends before the lock's reserved 28 pixels or 8 pixels before the edit button. In a row
    // 320 wide starting at 0, it runs from 70 to 275 for built-in and to 216 for custom entries.
    const int textRight = builtIn ? row.right() - kTaxonomyInset - 28 : editButtonRect(row).left() - 8;
    // A very narrow row would give a negative width; zero keeps the rectangles valid.
    const int textWidth = std::max(0, textRight - textLeft);
    const QFont nameFont = controlFont(view, {15, 600});
    const QFont smallFont = controlFont(view, {12, 400});
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics smallMetrics(smallFont);
    // Centres both lines and their gap of 2 as one block. With line heights 18 and 14 in a row at
    // 0, top is 33 - 17 + 1 = 17, leaving 17 pixels above and below.
    int top = row.center().y() - (nameMetrics.height() + 2 + smallMetrics.height()) / 2 + 1;
    painter->setFont(nameFont);
    painter->setPen(colors.ink);
    painter->drawText(QRect(textLeft, top, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        nameMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textWidth));
    top += nameMetrics.height() + 2;
    painter->setFont(smallFont);
    painter->setPen(colors.inkSecondary);
    painter->drawText(QRect(textLeft, top, textWidth, smallMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        smallMetrics.elidedText(builtIn ? l10n->taxonomyBuiltIn() : l10n->taxonomyCustom(), Qt::ElideRight, textWidth));

    if (builtIn) {
        paintTaxonomyLock(*painter, QRectF(row.right() - kTaxonomyInset - 18 + 1, row.center().y() - 8, 18, 18), colors.inkMuted);
    } else {
        paintIcon(*painter, view, editButtonRect(row), QStringLiteral(":/icons/edit.svg"), 22, colors.inkSecondary);
        paintIcon(*painter, view, deleteButtonRect(row), QStringLiteral(":/icons/delete_outlined.svg"), 22, colors.error);
    }
    painter->restore();
}

bool TaxonomyEntryDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
    const QModelIndex& index)
{
    // Acts on release, and leaves built-in rows to the base class, since no buttons are drawn
    // there.
    if (event->type() == QEvent::MouseButtonRelease && !index.data(TaxonomyEntryModel::BuiltInRole).toBool()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        QRect rowRect = option.rect;
        // Must match the cut in paint(), or the buttons of the last row would react below where
        // they are drawn.
        rowRect.setHeight(kRowHeight);
        if (mouse->button() == Qt::LeftButton && editButtonRect(rowRect).contains(at)) {
            emit editClicked(index.row());
            // Reports the event as handled, so the base class does not process it as well.
            return true;
        }
        if (mouse->button() == Qt::LeftButton && deleteButtonRect(rowRect).contains(at)) {
            emit deleteClicked(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace quillmere

#include "moc_taxonomy_entry_delegate.cpp"
