#pragma once

#include "ui/widgets/recipe_cards/clamped_title.h"
#include "ui/widgets/recipe_cards/meta_line_cache.h"
#include "ui/widgets/recipe_cards/recipe_card_look.h"
#include "ui/widgets/recipe_cards/shaped_line_cache.h"

#include <QAbstractItemDelegate>
#include <QHash>
#include <QRectF>
#include <QRegion>

namespace quillmere {

class RecipeThumbnailCache;
struct RecipeSummary;

// Where a card is in its motion, as its view keeps it per recipe id: hover (lift, shadow and
// border tone) and the selection dot's fill, each from 0 to 1.
struct RecipeCardMotion {
    double hover = 0;
    double selected = 0;
    bool hovered = false;
};

// The picture card of one recipe in the library grids, painted rather than built from
// widgets: the 4:3 picture with the favourite button and the badge or selection dot over it,
// then the 82-pixel text block with the two-line title and the meta line. The view owns the
// hover state and motion and passes them in; the card keeps only its measuring caches.
// Owned by its view; UI thread.
class RecipeGridCard final : public QAbstractItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeGridCard)

public:
    static constexpr double kAspectRatio = 4.0 / 3.0;
    static constexpr double kTextBlockHeight = 82;
    static constexpr double kRadius = 12;
    static constexpr double kInset = 8;
    static constexpr double kFavoriteButton = 30;
    static constexpr double kDotDiameter = 22;
    static constexpr double kLift = 2;

    RecipeGridCard(RecipeThumbnailCache& thumbnails, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Paints the card of index into tile (view coordinates); requester names the view to the
    // thumbnail cache. With `dirty` (view coordinates) the texts and marks outside it are left
    // out: the painter is clipped to it anyway, and laying out text that never shows is the cost.
    void paintCard(QPainter& painter, const QRectF& tile, const QModelIndex& index, const RecipeCardMotion& motion,
        const RecipeCardLook& look, const QObject* requester, const QRegion& dirty = QRegion()) const;
    // The whole card but its selection dot, for a picture that is kept while the dot moves, and
    // the dot on its own over it.
    void paintCardWithoutDot(QPainter& painter, const QRectF& tile, const QModelIndex& index,
        const RecipeCardMotion& motion, const RecipeCardLook& look, const QObject* requester) const;
    static void paintDot(QPainter& painter, const QRectF& tile, const RecipeCardMotion& motion,
        const RecipeCardLook& look, const QWidget* view);

    // The parts of a card at rest (not lifted), in the tile's coordinates.
    static QRectF pictureRect(const QRectF& tile);
    static QRectF favoriteButtonRect(const QRectF& tile);
    static QRectF leadingMarkRect(const QRectF& tile, double diameter);
    static QRectF titleRect(const QRectF& tile);
    // The favourite button shows outside selection mode on a favourite or a hovered card.
    static bool showsFavoriteButton(const QModelIndex& index, bool hovered);
    // The title as the card lays it out at the tile's width.
    const ClampedTitle::Lines& titleLines(const QString& title, const QRectF& tile, const QFont& font) const;
    // Times a title was laid out, for tests of the measuring cache.
    int titleMeasurements() const { return m_titles.measurements(); }

private:
    void paintParts(QPainter& painter, const QRectF& tile, const QModelIndex& index, const RecipeCardMotion& motion,
        const RecipeCardLook& look, const QObject* requester, const QRegion& dirty, bool withDot) const;
    void paintFrame(QPainter& painter, const QRectF& card, bool selected, const RecipeCardMotion& motion,
        const RecipeCardLook& look) const;

    RecipeThumbnailCache& m_thumbnails;
    mutable ClampedTitle m_titles;
    mutable MetaLineCache m_meta;
    // Repaints format nothing: display titles by stored title, cut meta lines by text and width.
    mutable QHash<QString, QString> m_displayTitles;
    mutable QHash<QString, QString> m_elidedMeta;
    mutable ShapedLineCache m_titleShapes;
    mutable ShapedLineCache m_metaShapes;
};

} // namespace quillmere
