#include "ui/widgets/recipe_cards/recipe_picture_paint.h"

#include "database/recipe_summary.h"
#include "ui/widgets/recipe_cards/recipe_card_look.h"
#include "ui/widgets/recipe_cards/recipe_thumbnail_cache.h"
#include "ui/widgets/cached_stamp.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/recipe_image.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

// What a cached card picture depends on besides its content: its pixels and its shape.
QString shapedKey(QStringView kind, QSize pixels, const QRectF& box, const QPainterPath& shape)
{
    return QStringLiteral("%1|%2x%3|%4|%5|")
        .arg(kind)
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(shape.boundingRect().height() - box.height())
        .arg(shape.elementCount());
}

// The thumbnail cropped to cover the box and cut to its shape, at the pixel ratio; kept in the
// pixmap cache so repainting a grid only copies pixels.
QPixmap shapedPicture(const QPixmap& picture, const QString& pictureKey, const QRectF& box, const QPainterPath& shape,
    qreal ratio)
{
    const QSize pixels = (box.size() * ratio).toSize();
    if (pixels.isEmpty())
        return {};
    return cachedStamp(shapedKey(u"recipe-card-picture", pixels, box, shape) + pictureKey, pixels, ratio,
        [&](QPainter& painter) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.translate(-box.topLeft());
            painter.setClipPath(shape);
            const QSizeF scaled = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
            painter.drawPixmap(QRectF(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2,
                                   scaled.width(), scaled.height()),
                picture, QRectF(picture.rect()));
        });
}

QString placeholderKey(const PlaceholderArt& art)
{
    if (art.kind == PlaceholderArt::Kind::picture && !art.picture.isNull())
        return QStringLiteral("picture-%1").arg(art.picture.cacheKey());
    return QStringLiteral("gradient-%1-%2-%3")
        .arg(art.gradient[0].rgba())
        .arg(art.gradient[1].rgba())
        .arg(art.iconAsset);
}

// The tile or placeholder of a recipe without a picture, cut to the shape and kept in the pixmap
// cache like a picture: drawing its gradient and glyph through a clip path on every repaint cost
// most of a card. The tile follows from the title and the taxonomy alone, the letter's font
// from the painter's.
QPixmap shapedStandIn(const RecipeImageSource& standIn, const QRectF& box, const QPainterPath& shape,
    const RecipeCardLook& look, const QFont& font)
{
    const qreal ratio = look.pixelRatio;
    const QSize pixels = (box.size() * ratio).toSize();
    if (pixels.isEmpty())
        return {};
    // The title last: it is the one part that may hold the separator.
    const QString key = shapedKey(u"recipe-card-stand-in", pixels, box, shape) + font.key() + u'|' + standIn.recipeId
        + u'|' + standIn.courseId.value_or(QString()) + u'|' + standIn.categoryId.value_or(QString()) + u'|'
        + (standIn.title ? u'+' + *standIn.title : placeholderKey(look.placeholder));
    return cachedStamp(key, pixels, ratio, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font);
        painter.translate(-box.topLeft());
        painter.setClipPath(shape);
        RecipeImage::paint(painter, box, standIn, look.placeholder, 0);
    });
}

} // namespace

void paintRecipeSelectionDot(QPainter& painter, const QRectF& circle, double fill, const RecipeCardLook& look,
    const QWidget* view)
{
    const AppColors& colors = look.colors;
    const QColor idleFill = withOpacity(colors.surface, 0.85);
    const QColor idleRing = withOpacity(colors.ink, 0.35);
    // The fill moves in sixteenths: each colour of the ring is a stamp stroked once, and an
    // exact fill per frame stroked a new one for every dot in sight (a page of them when a
    // selection starts). The ends are exact.
    fill = std::round(std::clamp(fill, 0.0, 1.0) * kSelectionDotSteps) / kSelectionDotSteps;
    const auto mix = [fill](const QColor& from, const QColor& to) {
        return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * fill),
            float(from.greenF() + (to.greenF() - from.greenF()) * fill),
            float(from.blueF() + (to.blueF() - from.blueF()) * fill),
            float(from.alphaF() + (to.alphaF() - from.alphaF()) * fill));
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintStampedShape(painter, circle.adjusted(0.75, 0.75, -0.75, -0.75), std::nullopt, mix(idleFill, colors.accent),
        QPen(mix(idleRing, colors.accent), 1.5));
    if (fill > 0) {
        painter.setOpacity(painter.opacity() * fill);
        paintIcon(painter, view, circle, QStringLiteral(":/icons/check.svg"), circle.width() * 0.7, colors.onAccent);
    }
    painter.restore();
}

QPainterPath topRoundedRect(const QRectF& box, double radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(box.left(), box.top(), box.width(), box.height() + radius), radius, radius);
    QPainterPath bottom;
    bottom.addRect(box);
    return path.intersected(bottom);
}

RecipeThumbnailCache::Thumbnail recipeThumbnail(const RecipeSummary& recipe, int decodeHeight,
    RecipeThumbnailCache& thumbnails, const QObject* requester)
{
    RecipeImageSource source;
    source.imagePath = recipe.pictureReference();
    source.recipeId = recipe.id;
    source.title = recipe.title;
    source.courseId = recipe.courseId;
    source.categoryId = recipe.categoryId;
    source.cacheHeight = decodeHeight;
    return thumbnails.lookup(source, requester);
}

void paintRecipePicture(QPainter& painter, const QRectF& box, const QPainterPath& shape, const RecipeSummary& recipe,
    int decodeHeight, RecipeThumbnailCache& thumbnails, const QObject* requester, const RecipeCardLook& look)
{
    const RecipeThumbnailCache::Thumbnail thumbnail = recipeThumbnail(recipe, decodeHeight, thumbnails, requester);
    if (thumbnail.state == RecipeThumbnailCache::Thumbnail::State::picture) {
        painter.drawPixmap(box.topLeft(), shapedPicture(thumbnail.pixmap, thumbnail.key, box, shape, look.pixelRatio));
        return;
    }
    if (thumbnail.state == RecipeThumbnailCache::Thumbnail::State::pending) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(shape, look.colors.surfaceHigh);
        painter.restore();
        return;
    }
    // Without a picture: the tile or the placeholder, drawn without reading any file.
    RecipeImageSource standIn;
    standIn.recipeId = recipe.id;
    standIn.title = recipe.title;
    standIn.courseId = recipe.courseId;
    standIn.categoryId = recipe.categoryId;
    painter.drawPixmap(box.topLeft(), shapedStandIn(standIn, box, shape, look, painter.font()));
}

} // namespace quillmere
