/*
 * Draws one trash row from left to right and handles the restore button at its right end. paint
 * takes the recipe from the model roles, the select mode from the shared TrashSelection and the
 * picture from the thumbnail cache, and keeps no state of its own between calls. restoreButtonRect
 * is the one source of the button's place: paint, editorEvent, helpEvent and the trash screen's
 * mouse filter all use it, so drawing and hit testing agree.
 */
#include "ui/screens/settings/trash_recipe_delegate.h"

#include "l10n/context_catalogue.h"
#include "services/recipes/trash_dates.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/trash_list_model.h"
#include "ui/screens/settings/trash_selection.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/recipe_cards/recipe_thumbnail_cache.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace quillmere {

namespace {

constexpr int kTrashRowInset = 16;
constexpr int kTrashRowButton = 40;
constexpr int kTrashRowCheck = 24;
constexpr double kTrashPictureRadius = 10;

} // namespace

TrashRecipeDelegate::TrashRecipeDelegate(const TrashSelection& selection, RecipeThumbnailCache& thumbnails,
    std::function<QDateTime()> now, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_selection(selection)
    , m_thumbnails(thumbnails)
    , m_now(std::move(now))
{
}

QRect TrashRecipeDelegate::restoreButtonRect(const QRect& rowRect)
{
    // QRect's right() is the last pixel inside, hence the + 1. For a row at 0,0 of 400 × 88, x is
    // 399 - 16 - 40 + 1 = 344 and y is 43 - 20 + 1 = 24, which leaves 16 pixels to the right and
    // 24 above and below.
    return {rowRect.right() - kTrashRowInset - kTrashRowButton + 1, rowRect.center().y() - kTrashRowButton / 2 + 1, kTrashRowButton, kTrashRowButton};
}

QSize TrashRecipeDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The height is the same for every row; the list's uniform item sizes setting depends on that.
    return {320, kRowHeight};
}

void TrashRecipeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QWidget* view = option.widget;
    const AppColors colors = appColors(view);
    const auto l10n = contextCatalogue(view);
    const QString id = index.data(TrashListModel::IdRole).toString();
    const bool selectMode = m_selection.selectMode();
    // Outside select mode no row is tinted, whatever the selection holds.
    const bool selected = selectMode && m_selection.contains(id);
    const QRect row = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (selected)
        painter->fillRect(row, color::withOpacity(colors.accent, 0.12));
    else if (option.state & QStyle::State_MouseOver)
        painter->fillRect(row, ChromeTones::of(colors).hoverFill);

    int x = row.left() + kTrashRowInset;
    if (selectMode) {
        const QRect check(x, row.center().y() - kTrashRowCheck / 2 + 1, kTrashRowCheck, kTrashRowCheck);
        paintIcon(*painter, view, check,
            selected ? QStringLiteral(":/icons/check_circle.svg") : QStringLiteral(":/icons/radio_button_unchecked.svg"), kTrashRowCheck,
            selected ? colors.accent : colors.inkMuted);
        x += kTrashRowCheck + 12;
    }

    const QRect picture(x, row.center().y() - kPicture / 2 + 1, kPicture, kPicture);
    RecipeImageSource source;
    source.recipeId = id;
    source.imagePath = index.data(TrashListModel::ImagePathRole).toString();
    source.cacheHeight = RecipeThumbnailCache::kCardHeight;
    // Asked for again at every paint. Until the state is `picture` the icon branch below fills the
    // same square, and the cache's pictureReady signal makes the list repaint.
    const RecipeThumbnailCache::Thumbnail thumbnail = m_thumbnails.lookup(source, view);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(picture), kTrashPictureRadius, kTrashPictureRadius);
    if (thumbnail.state == RecipeThumbnailCache::Thumbnail::State::picture) {
        painter->save();
        painter->setClipPath(clip);
        // The picture covers the square and the clip trims what sticks out. A 128 × 96 picture
        // becomes 85 × 64, centred, and loses its left and right edges. The device-independent
        // size keeps this right on high-density screens.
        const QSize scaled = thumbnail.pixmap.deviceIndependentSize().toSize().scaled(picture.size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(picture.center().x() - scaled.width() / 2 + 1, picture.center().y() - scaled.height() / 2 + 1,
            scaled.width(), scaled.height());
        painter->drawPixmap(target, thumbnail.pixmap);
        painter->restore();
    } else {
        painter->fillPath(clip, color::withOpacity(colors.inkMuted, 0.12));
        paintIcon(*painter, view, picture, QStringLiteral(":/icons/restaurant.svg"), 28, colors.inkMuted);
    }

    const int textLeft = picture.right() + 1 + 14;
    // In a 400 pixel row at x 0, the text runs from 94 to 332, short of the restore button; in
    // select mode the check circle moves its start to 130 and the missing button lets it reach
    // 383.
    const int textRight = selectMode ? row.right() - kTrashRowInset : restoreButtonRect(row).left() - 12;
    // A very narrow row would give a negative width, so it stops at zero.
    const int textWidth = std::max(0, textRight - textLeft);
    QFont titleFont = controlFont(view, {15, 600});
    titleFont.setStrikeOut(true);
    const QFont smallFont = controlFont(view, {12, 400});
    const QFont badgeFont = controlFont(view, {11, 600});
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics smallMetrics(smallFont);
    const int badgeHeight = 20;
    // Height of title, date line and badge with their gaps, so the three are centred in the row as
    // one block.
    const int block = titleMetrics.height() + 2 + smallMetrics.height() + 6 + badgeHeight;
    int top = row.center().y() - block / 2 + 1;

    painter->setFont(titleFont);
    painter->setPen(colors.inkMuted);
    painter->drawText(QRect(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textWidth));
    top += titleMetrics.height() + 2;

    // Read once, so the date line and the days-left badge are worked out from the same instant.
    const QDateTime now = m_now();
    const QVariant deletedValue = index.data(TrashListModel::DeletedAtRole);
    const std::optional<QDateTime> deletedAt = deletedValue.isValid() ? std::optional(deletedValue.toDateTime()) : std::nullopt;
    painter->setFont(smallFont);
    painter->setPen(colors.inkSecondary);
    painter->drawText(QRect(textLeft, top, textWidth, smallMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        smallMetrics.elidedText(TrashDates::deletedLabel(deletedAt, now, *l10n), Qt::ElideRight, textWidth));
    top += smallMetrics.height() + 6;

    const qint64 left = TrashDates::daysLeft(deletedAt, now);
    const QString badge = TrashDates::daysLeftLabel(left, *l10n);
    const bool urgent = TrashDates::isUrgent(left);
    const QFontMetrics badgeMetrics(badgeFont);
    // The extra 16 pixels leave 8 on each side of the centred label, and a radius of half the
    // height makes the ends round.
    const QRectF badgeRect(textLeft, top, badgeMetrics.horizontalAdvance(badge) + 16, badgeHeight);
    painter->setPen(Qt::NoPen);
    painter->setBrush(urgent ? color::withOpacity(colors.error, 0.14) : color::withOpacity(colors.inkMuted, 0.14));
    painter->drawRoundedRect(badgeRect, badgeHeight / 2.0, badgeHeight / 2.0);
    painter->setFont(badgeFont);
    painter->setPen(urgent ? colors.error : colors.inkSecondary);
    painter->drawText(badgeRect, Qt::AlignCenter, badge);

    if (!selectMode)
        paintIcon(*painter, view, restoreButtonRect(row), QStringLiteral(":/icons/history.svg"), 24, colors.accent);
    // Drawn last, so the ring lies over the row's background and contents.
    if (option.state & QStyle::State_HasFocus)
        paintFocusRing(*painter, view, QRectF(row).adjusted(2, 2, -2, -2), 8);
    painter->restore();
}

bool TrashRecipeDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
    const QModelIndex& index)
{
    // Only a left release inside the button counts. In select mode the button isn't painted, so
    // its area must not restore anything. Returning false leaves the event to the view.
    if (event->type() != QEvent::MouseButtonRelease || m_selection.selectMode())
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !restoreButtonRect(option.rect).contains(mouse->position().toPoint()))
        return false;
    emit restoreClicked(index.data(TrashListModel::IdRole).toString());
    return true;
}

bool TrashRecipeDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
    const QModelIndex& index)
{
    // The same conditions as for a click, so the tooltip shows only where the button is drawn;
    // otherwise the base class decides.
    if (event->type() == QEvent::ToolTip && !m_selection.selectMode() && restoreButtonRect(option.rect).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), contextCatalogue(view)->trashRestore(), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace quillmere

#include "moc_trash_recipe_delegate.cpp"
