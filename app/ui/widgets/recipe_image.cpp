#include "ui/widgets/recipe_image.h"

#include "data/default_recipe_images.h"
#include "theme/bundled_assets.h"
#include "theme/color_math.h"
#include "theme/recipe_tile.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

constexpr int kPlaceholderGlyph = 48;

// A local file: an absolute path, not a server key ("owner/file") and not a web address.
bool isLocalFile(const QString& path)
{
    return QFileInfo(path).isAbsolute() && !path.startsWith(QLatin1String("http://"))
        && !path.startsWith(QLatin1String("https://"));
}

// The built-in picture of a starter recipe, when the build carries it.
QString builtInPicture(const QString& recipeId)
{
    const std::optional<QString> asset = recipeId.isEmpty() ? std::nullopt : defaultRecipeImageAsset(recipeId);
    // Bundled pictures are found along the "asset:" search path that start-up registers.
    if (!asset || !asset->startsWith(QLatin1String("assets/")))
        return {};
    return QStringLiteral("asset:") + asset->mid(7);
}

void drawCover(QPainter& painter, const QRectF& box, const QPixmap& pixmap)
{
    const QSizeF logical = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
    const QSizeF scaled = logical.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2,
        scaled.width(), scaled.height());
    painter.drawPixmap(target, pixmap, QRectF(QPointF(0, 0), pixmap.size()));
}

void drawGlyph(QPainter& painter, const QRectF& box, const QString& asset, int side)
{
    const QPixmap icon = BundledAssets::tintedIcon(
        asset, side, color::withOpacity(Qt::white, 0.9), painter.device()->devicePixelRatioF());
    painter.drawPixmap(QPointF(box.center().x() - side / 2.0, box.center().y() - side / 2.0), icon);
}

void drawGradient(QPainter& painter, const QRectF& box, const QColor& from, const QColor& to)
{
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0.0, from);
    gradient.setColorAt(1.0, to);
    painter.fillRect(box, gradient);
}

void drawPlaceholder(QPainter& painter, const QRectF& box, const PlaceholderArt& art)
{
    if (art.kind == PlaceholderArt::Kind::picture && !art.picture.isNull()) {
        drawCover(painter, box, QPixmap::fromImage(art.picture));
        return;
    }
    drawGradient(painter, box, art.gradient[0], art.gradient[1]);
    drawGlyph(painter, box, art.iconAsset, std::min(kPlaceholderGlyph, int(std::min(box.width(), box.height()))));
}

void drawTile(QPainter& painter, const QRectF& box, const RecipeImageSource& source)
{
    const RecipeTile tile = generateRecipeTile(source.title.value_or(QString()), source.courseId, source.categoryId);
    drawGradient(painter, box, tile.colors[0], tile.colors[1]);
    const int side = std::clamp(int(std::lround(box.height() * 0.42)), 18, 72);
    if (tile.icon) {
        drawGlyph(painter, box, tileIconAsset(*tile.icon), side);
        return;
    }
    QFont font = painter.font();
    font.setPixelSize(side);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(color::withOpacity(Qt::white, 0.9));
    painter.drawText(box, Qt::AlignCenter, tile.letter);
}

} // namespace

QPixmap RecipeImage::picture(const QString& path, int height)
{
    if (path.isEmpty())
        return {};
    const QString key = QStringLiteral("recipe-picture|%1|%2").arg(height).arg(path);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    // An empty file is no picture; bundled ones are read as they are.
    if (QFileInfo(path).isAbsolute() && QFileInfo(path).size() <= 0)
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (height > 0 && full.isValid() && full.height() > height)
        reader.setScaledSize(QSize(std::max(1, full.width() * height / full.height()), height));
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

RecipeImage::Shown RecipeImage::shown(const RecipeImageSource& source)
{
    if (isLocalFile(source.imagePath) && !picture(source.imagePath, source.cacheHeight).isNull())
        return Shown::picture;
    if (!picture(builtInPicture(source.recipeId), source.cacheHeight).isNull())
        return Shown::builtIn;
    return source.title ? Shown::tile : Shown::placeholder;
}

// A picture cropped to cover a box of one size with rounded corners, made once and kept in the
// cache: lists repaint the same thumbnails often, and scaling and clipping each time costs more
// than the rest of a row.
QPixmap RecipeImage::thumbnail(const QString& path, int height, const QSizeF& box, double radius, qreal ratio)
{
    const QSize pixels = (box * ratio).toSize();
    if (pixels.isEmpty())
        return {};
    const QString key = QStringLiteral("recipe-thumbnail|%1|%2x%3|%4|%5")
                            .arg(height).arg(pixels.width()).arg(pixels.height()).arg(radius * ratio).arg(path);
    QPixmap made;
    if (QPixmapCache::find(key, &made))
        return made;
    const QPixmap source = picture(path, height);
    if (source.isNull())
        return {};
    made = QPixmap(pixels);
    made.fill(Qt::transparent);
    {
        QPainter painter(&made);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF area(QPointF(0, 0), QSizeF(pixels));
        if (radius > 0) {
            QPainterPath clip;
            clip.addRoundedRect(area, radius * ratio, radius * ratio);
            painter.setClipPath(clip);
        }
        drawCover(painter, area, source);
    }
    made.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, made);
    return made;
}

void RecipeImage::paint(QPainter& painter, const QRectF& box, const RecipeImageSource& source,
    const PlaceholderArt& placeholder, double radius)
{
    const Shown what = shown(source);
    if (what == Shown::picture || what == Shown::builtIn) {
        const QString path = what == Shown::picture ? source.imagePath : builtInPicture(source.recipeId);
        const QPixmap made = thumbnail(path, source.cacheHeight, box.size(), radius, painter.device()->devicePixelRatioF());
        painter.drawPixmap(box.topLeft(), made);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(box, radius, radius);
        painter.setClipPath(clip, Qt::IntersectClip);
    } else {
        painter.setClipRect(box, Qt::IntersectClip);
    }
    switch (what) {
    case Shown::picture:
    case Shown::builtIn:
        break; // drawn above
    case Shown::placeholder:
        drawPlaceholder(painter, box, placeholder);
        break;
    case Shown::tile:
        drawTile(painter, box, source);
        break;
    }
    painter.restore();
}

} // namespace quillmere
