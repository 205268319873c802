/*
 * Paints one recipe of a library grid as a card. The standard delegate call and both card calls
 * end in paintParts, which works from back to front: frame, picture, selection dot or badge,
 * favourite button, title, meta line. Static rectangles derived from the tile place the parts, and
 * paintParts passes them the lifted card, so everything rises together on hover. Display titles,
 * cut meta lines and shaped text are remembered in mutable caches, so a const paint still writes
 * to the object.
 */
#include "ui/widgets/recipe_cards/recipe_grid_card.h"

#include "database/recipe_summary.h"
#include "l10n/app_localizations.h"
#include "providers/app_settings.h"
#include "ui/widgets/cached_stamp.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/recipe_cards/recipe_card_badge.h"
#include "ui/widgets/recipe_cards/recipe_list_model.h"
#include "ui/widgets/recipe_cards/recipe_picture_paint.h"
#include "ui/widgets/recipe_cards/recipe_thumbnail_cache.h"
#include "utils/display_title.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace quillmere {

namespace {

constexpr double kTextLeft = 12;
// The meta line starts 10 + 36 + 4 = 50 pixels below the picture, so these three heights have to
// leave room for it within kTextBlockHeight.
constexpr double kTextTop = 10;
constexpr double kTitleBox = 36;
constexpr double kMetaGap = 4;
constexpr double kIconSize = 16;
// Bounds the two text hashes: the one that has reached this size is emptied whole before the next
// insert, and refills as cards are painted.
constexpr qsizetype kMaxRememberedTexts = 8000;

QColor mixed(const QColor& from, const QColor& to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
        float(from.greenF() + (to.greenF() - from.greenF()) * t), float(from.blueF() + (to.blueF() - from.blueF()) * t),
        float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

} // namespace

// The cache is held by reference and must outlive the card.
RecipeGridCard::RecipeGridCard(RecipeThumbnailCache& thumbnails, QObject* parent)
    : QAbstractItemDelegate(parent), m_thumbnails(thumbnails)
{
}

// The height follows from the width alone: a tile 250 wide gives a picture 248 by 186, one pixel
// in from the left, top and right.
QRectF RecipeGridCard::pictureRect(const QRectF& tile)
{
    const QRectF inner = tile.adjusted(1, 1, -1, -1);
    return {inner.left(), inner.top(), inner.width(), inner.width() / kAspectRatio};
}

// On a tile 250 wide at the origin the picture ends at x = 249, so the button spans 211 to 241,
// starting at y = 9.
QRectF RecipeGridCard::favoriteButtonRect(const QRectF& tile)
{
    const QRectF picture = pictureRect(tile);
    return {picture.right() - kInset - kFavoriteButton, picture.top() + kInset, kFavoriteButton, kFavoriteButton};
}

QRectF RecipeGridCard::leadingMarkRect(const QRectF& tile, double diameter)
{
    const QRectF picture = pictureRect(tile);
    return {picture.left() + kInset, picture.top() + kInset, diameter, diameter};
}

QRectF RecipeGridCard::titleRect(const QRectF& tile)
{
    const QRectF picture = pictureRect(tile);
    return {picture.left() + kTextLeft, picture.bottom() + kTextTop, picture.width() - 2 * kTextLeft, kTitleBox};
}

bool RecipeGridCard::showsFavoriteButton(const QModelIndex& index, bool hovered)
{
    if (index.data(RecipeListModel::SelectionModeRole).toBool())
        return false;
    return hovered || index.data(RecipeListModel::FavoriteRole).toBool();
}

const ClampedTitle::Lines& RecipeGridCard::titleLines(const QString& title, const QRectF& tile, const QFont& font) const
{
    auto shown = m_displayTitles.find(title);
    if (shown == m_displayTitles.end()) {
        // Clearing invalidates the iterator from find, which is harmless because the insert below
        // assigns it anew.
        if (m_displayTitles.size() >= kMaxRememberedTexts)
            m_displayTitles.clear();
        shown = m_displayTitles.insert(title, normalizeTitle(title).title);
    }
    // The width is rounded down to whole pixels, so lines never come out wider than the box and
    // tiles differing by a fraction ask for the same layout.
    return m_titles.lay(*shown, font, int(std::floor(titleRect(tile).width())));
}

QSize RecipeGridCard::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // For a width of 250 this is 187.5 + 82 + 2, rounded up to 272.
    return {250, int(std::ceil(250 * 3.0 / 4 + kTextBlockHeight + 2))};
}

void RecipeGridCard::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const RecipeCardLook look = RecipeCardLook::of(option.widget, AppSettings());
    RecipeCardMotion motion;
    motion.hovered = option.state & QStyle::State_MouseOver;
    // The option carries no progress between states, so on this path hover and selection jump
    // between 0 and 1.
    motion.hover = motion.hovered ? 1 : 0;
    motion.selected = index.data(RecipeListModel::SelectedRole).toBool() ? 1 : 0;
    paintCard(*painter, option.rect, index, motion, look, option.widget);
}

void RecipeGridCard::paintFrame(QPainter& painter, const QRectF& card, bool selected, const RecipeCardMotion& motion,
    const RecipeCardLook& look) const
{
    // A stroke is centred on its outline, so the rectangle moves in by half the pen width and the
    // radius shrinks by as much. The outer edge then stays on the card at radius 12 for both the
    // 2-pixel and the 1-pixel border.
    if (selected) {
        paintStampedShape(painter, card.adjusted(1, 1, -1, -1), kRadius - 1, look.colors.surface,
            QPen(look.colors.accent, 2));
        return;
    }
    const QColor border = mixed(look.tones.hairline, withOpacity(look.colors.ink, 0.14), motion.hover);
    paintStampedShape(painter, card.adjusted(0.5, 0.5, -0.5, -0.5), kRadius - 0.5, look.colors.surface,
        QPen(border, 1));
}

void RecipeGridCard::paintCard(QPainter& painter, const QRectF& tile, const QModelIndex& index,
    const RecipeCardMotion& motion, const RecipeCardLook& look, const QObject* requester, const QRegion& dirty) const
{
    paintParts(painter, tile, index, motion, look, requester, dirty, true);
}

void RecipeGridCard::paintCardWithoutDot(QPainter& painter, const QRectF& tile, const QModelIndex& index,
    const RecipeCardMotion& motion, const RecipeCardLook& look, const QObject* requester) const
{
    paintParts(painter, tile, index, motion, look, requester, QRegion(), false);
}

void RecipeGridCard::paintDot(QPainter& painter, const QRectF& tile, const RecipeCardMotion& motion,
    const RecipeCardLook& look, const QWidget* view)
{
    // The same lift as in paintParts, or the dot would miss its place on a hovered card.
    const QRectF card = tile.translated(0, -kLift * motion.hover);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintRecipeSelectionDot(painter, leadingMarkRect(card, kDotDiameter), motion.selected, look, view);
    painter.restore();
}

void RecipeGridCard::paintParts(QPainter& painter, const QRectF& tile, const QModelIndex& index,
    const RecipeCardMotion& motion, const RecipeCardLook& look, const QObject* requester, const QRegion& dirty,
    bool withDot) const
{
    const auto* model = qobject_cast<const RecipeListModel*>(index.model());
    const RecipeSummary* recipe = model ? model->recipeAt(index.row()) : nullptr;
    if (!recipe || !look.l10n)
        return;
    const auto* view = qobject_cast<const QWidget*>(requester);
    // Frame and picture inset follow the model's role at once, while the dot fills gradually by
    // motion.selected.
    const bool selected = index.data(RecipeListModel::SelectedRole).toBool();
    const bool selecting = index.data(RecipeListModel::SelectionModeRole).toBool();
    const QRectF card = tile.translated(0, -kLift * motion.hover);
    // An empty region means the whole card is wanted. Parts are widened by a pixel so that
    // antialiased edges touching the dirty area are still painted.
    const auto shows = [&dirty](const QRectF& part) {
        return dirty.isEmpty() || dirty.intersects(part.toAlignedRect().adjusted(-1, -1, 1, 1));
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintFrame(painter, card, selected, motion, look);

    // The picture sits inside the border: clipped at 10 inside a 2-pixel border, else 11.
    const double inset = selected ? 2 : 1;
    const QRectF inner = card.adjusted(inset, inset, -inset, -inset);
    // The height gives back what the thicker border takes at the top, so the lower edge does not
    // move on selection: at width 250 it is 1 + 186 unselected and 2 + 185 selected, both 187,
    // where titleRect expects it.
    const QRectF picture(inner.left(), inner.top(), inner.width(), (card.width() - 2) / kAspectRatio - (inset - 1));
    paintRecipePicture(painter, picture, topRoundedRect(picture, kRadius - inset), *recipe,
        RecipeThumbnailCache::kCardHeight, m_thumbnails, requester, look);

    // Dot and badge share the top left corner, so a badge gives way while selecting.
    if (selecting) {
        if (withDot && shows(leadingMarkRect(card, kDotDiameter)))
            paintRecipeSelectionDot(painter, leadingMarkRect(card, kDotDiameter), motion.selected, look, view);
    } else if (const QVariant badge = index.data(RecipeListModel::BadgeRole);
               badge.isValid() && shows(leadingMarkRect(card, RecipeCardBadge::kDiameter))) {
        badge.value<RecipeCardBadge>().paint(painter, view, leadingMarkRect(card, RecipeCardBadge::kDiameter).topLeft(),
            look.colors);
    }
    // It goes by the hovered flag, not the hover progress, so the button appears at once at full
    // strength. The outlined heart can only come up on a hovered card.
    if (showsFavoriteButton(index, motion.hovered) && shows(favoriteButtonRect(card))) {
        const QRectF button = favoriteButtonRect(card);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(look.colors.surface, 0.88));
        painter.drawEllipse(button);
        if (recipe->isFavorite)
            paintIcon(painter, view, button, QStringLiteral(":/icons/favorite.svg"), kIconSize, look.colors.danger);
        else
            paintIcon(painter, view, button, QStringLiteral(":/icons/favorite_outlined.svg"), kIconSize,
                look.colors.inkSecondary);
    }

    const QRectF titleBox = titleRect(card);
    // The title and the meta line below it, down to the card's bottom.
    if (!shows(QRectF(card.left(), titleBox.top(), card.width(), card.bottom() - titleBox.top()))) {
        // The painter was saved above, so this early exit has to restore it too.
        painter.restore();
        return;
    }
    const ClampedTitle::Lines& lines = titleLines(recipe->title, card, look.titleFont);
    // pixelSize() is -1 for a font set in points; QFontInfo then supplies the size in pixels.
    const double titleSize = look.titleFont.pixelSize() > 0 ? look.titleFont.pixelSize() : QFontInfo(look.titleFont).pixelSize();
    const double lineHeight = titleSize * ClampedTitle::kLineHeight;
    painter.setPen(look.colors.ink);
    painter.setFont(look.titleFont);
    m_titleShapes.draw(painter, QRectF(titleBox.left(), titleBox.top(), titleBox.width(), lineHeight), lines.first);
    if (!lines.second.isEmpty())
        m_titleShapes.draw(
            painter, QRectF(titleBox.left(), titleBox.top() + lineHeight, titleBox.width(), lineHeight), lines.second);

    const QString& meta = m_meta.of(*look.l10n, *recipe);
    if (!meta.isEmpty()) {
        const QFontMetricsF metrics(look.metaFont);
        const QRectF metaBox(titleBox.left(), titleBox.bottom() + kMetaGap, titleBox.width(), metrics.height());
        painter.setFont(look.metaFont);
        painter.setPen(look.colors.inkMuted);
        // The key holds the same whole-pixel width that the text is cut to, so a resized card gets
        // a new entry instead of a line cut for its old width.
        const QString key = QString::number(int(metaBox.width())) + u'|' + meta;
        auto cut = m_elidedMeta.find(key);
        if (cut == m_elidedMeta.end()) {
            if (m_elidedMeta.size() >= kMaxRememberedTexts)
                m_elidedMeta.clear();
            cut = m_elidedMeta.insert(key, metrics.elidedText(meta, Qt::ElideRight, int(metaBox.width())));
        }
        m_metaShapes.draw(painter, metaBox, *cut);
    }
    painter.restore();
}

} // namespace quillmere

#include "moc_recipe_grid_card.cpp"
