#include "ui/widgets/recipe_image.h"

#include "data/default_recipe_images.h"
#include "providers/app_context.h"
#include "services/images/file_exists_cache.h"
#include "services/images/network_image_cache.h"
#include "services/images/server_image_addresses.h"
#include "theme/app_icons.h"
#include "theme/color_math.h"
#include "theme/recipe_tile.h"
#include "ui/widgets/cookbook_placeholder_image.h"
#include "ui/widgets/network_image_view.h"
#include "ui/widgets/recipe_tile_view.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <algorithm>
#include <memory>
#include <cmath>

namespace quillmere {

namespace {

constexpr int kPlaceholderGlyph = 48;

// A local file: an absolute path, not a server key ("owner/file") and not a web address.
bool isLocalFile(const QString& path)
{
    // A server key such as "owner/file" is relative and fails the first test.
    return QFileInfo(path).isAbsolute() && !path.startsWith(QLatin1String("http://"))
        && !path.startsWith(QLatin1String("https://"));
}

// Bundled pictures are found along the "asset:" search path that start-up registers.
QString bundledPath(const QString& asset)
{
    if (!asset.startsWith(QLatin1String("assets/")))
        return {};
    // Drops the seven characters of "assets/": "assets/images/a.png" becomes "asset:images/a.png".
    // Paths without that prefix give an empty string, which picture() answers with a null pixmap.
    return QStringLiteral("asset:") + asset.mid(7);
}

// The built-in picture of a starter recipe, when the build carries it.
QString builtInPicture(const QString& recipeId)
{
    const std::optional<QString> asset = recipeId.isEmpty() ? std::nullopt : defaultRecipeImageAsset(recipeId);
    return asset ? bundledPath(*asset) : QString();
}

bool isUnbounded(const std::optional<double>& side)
{
    // None and infinity both mean that there is no number to size by.
    return !side || std::isinf(*side);
}

// Scales the pixmap until it covers the box, keeps its proportions and centres it. A 400x300
// picture in a 100x100 box becomes about 133x100 and sticks out by about 17 on the left and right,
// so the caller's clip or the edge of the target has to cut it off. The source rectangle is in the
// pixmap's own pixels, not in logical ones.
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
    const QPixmap icon = AppIcons::pixmap(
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
    // Picture art whose image is null falls through to the gradient and the glyph.
    if (art.kind == PlaceholderArt::Kind::picture && !art.picture.isNull()) {
        drawCover(painter, box, QPixmap::fromImage(art.picture));
        return;
    }
    drawGradient(painter, box, art.gradient[0], art.gradient[1]);
    // The glyph shrinks to the shorter side of a small box: 48 in a 200x100 box, 30 in an 80x30
    // one.
    drawGlyph(painter, box, art.iconAsset, std::min(kPlaceholderGlyph, int(std::min(box.width(), box.height()))));
}

void drawTile(QPainter& painter, const QRectF& box, const RecipeImageSource& source)
{
    const RecipeTile tile
        = generateRecipeTile(source.title.value_or(QString()), source.courseId, source.categoryId, source.recipeId);
    drawGradient(painter, box, tile.colors[0], tile.colors[1]);
    // The icon or letter takes 42% of the height within fixed limits: a height of 100 gives 42, 40
    // gives 17 and is raised to 18, 200 gives 84 and is cut to 72.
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
    // The height is part of the key because the same file is decoded to different sizes. Failures
    // are not stored, so a file that turns up later is found by the next call.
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
    // Scaling while reading avoids holding the full picture: 4000x3000 at a height of 600 is read
    // as 800x600. Smaller pictures are not enlarged, and a height of 0 keeps the full size. The
    // lower bound of 1 stops a very narrow picture from rounding down to no width.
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
    // Decoding is the test, so a file that exists but is damaged falls through to the next choice.
    // The decoded picture stays in the cache, where thumbnail() can pick it up when paint() goes
    // on to draw.
    if (isLocalFile(source.imagePath) && !picture(source.imagePath, source.cacheHeight).isNull())
        return Shown::picture;
    if (!picture(builtInPicture(source.recipeId), source.cacheHeight).isNull())
        return Shown::builtIn;
    // A tile is generated from the title, so a source without one gets the placeholder; an empty
    // title still counts as a title.
    return source.title ? Shown::tile : Shown::placeholder;
}

// A picture cropped to cover a box of one size with rounded corners, made once and kept in the
// cache: lists repaint the same thumbnails often, and scaling and clipping each time costs more
// than the rest of a row.
QPixmap RecipeImage::thumbnail(const QString& path, int height, const QSizeF& box, double radius, qreal ratio)
{
    // Everything up to the last step is in device pixels: a 60x60 box at ratio 2 is made as
    // 120x120, and a radius of 8 becomes 16.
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
    // A new pixmap has undefined content, and the corners outside the rounded clip are never
    // painted, so they must start out transparent.
    made.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is changed further and copied into
        // the cache.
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
    // Set only after the painting, which would otherwise have used logical coordinates. From here
    // on the 120 pixels of the example count as 60 when drawn.
    made.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, made);
    return made;
}

void RecipeImage::paint(QPainter& painter, const QRectF& box, const RecipeImageSource& source,
    const PlaceholderArt& placeholder, double radius)
{
    const Shown what = shown(source);
    // The thumbnail already has its crop and rounded corners, so it needs no clip and leaves the
    // painter's state alone.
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
        // Intersecting keeps a clip the caller has already set; replacing it could paint outside
        // the caller's area.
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

RecipeImageServices RecipeImageServices::of(AppContext& context)
{
    return {context.fileExists(), context.serverImageAddresses(), context.networkImages(), context.settings().state()};
}

RecipeImage::RecipeImage(RecipeImageServices services, RecipeImageSource source, std::optional<double> width,
    std::optional<double> height, QWidget* parent)
    : QWidget(parent), m_services(services), m_source(std::move(source)), m_width(width), m_height(height)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Infinity cannot be rounded to an int, so it goes to the size policy; only a finite number
    // becomes a fixed size.
    if (width && !std::isinf(*width))
        setFixedWidth(int(std::lround(*width)));
    else if (width)
        policy.setHorizontalPolicy(QSizePolicy::Expanding);
    if (height && !std::isinf(*height))
        setFixedHeight(int(std::lround(*height)));
    else if (height)
        policy.setVerticalPolicy(QSizePolicy::Expanding);
    setSizePolicy(policy);
    rebuild();
}

void RecipeImage::setSource(RecipeImageSource source)
{
    // An equal source keeps the loaded picture and any request still under way.
    if (source == m_source)
        return;
    m_source = std::move(source);
    rebuild();
}

void RecipeImage::keepArtworkAtOwnScale()
{
    if (m_artworkAtOwnScale)
        return;
    m_artworkAtOwnScale = true;
    // The scale is an option given to the built-in picture's view when it is made, so the views
    // have to be built again.
    rebuild();
}

QSize RecipeImage::sizeHint() const
{
    const auto side = [](const std::optional<double>& given) {
        // A side without a number hints 96: a width of 120 with no height gives 120x96.
        return isUnbounded(given) ? 96 : int(std::lround(*given));
    };
    return {side(m_width), side(m_height)};
}

NetworkImageView* RecipeImage::pictureView() const
{
    return m_picture;
}

RecipeImage::Shown RecipeImage::shownNow() const
{
    // A failed view still exists and shows its fallback, so the answer then comes from the choice,
    // as it does when there is no view at all.
    if (m_picture && m_picture->state() != NetworkImageView::State::Failed)
        return Shown::picture;
    switch (m_choice.fallback) {
    case RecipeImageChoice::Fallback::builtIn:
        return Shown::builtIn;
    case RecipeImageChoice::Fallback::tile:
        return Shown::tile;
    case RecipeImageChoice::Fallback::placeholder:
        break;
    }
    return Shown::placeholder;
}

void RecipeImage::rebuild()
{
    // Raised first, so that a request from before no longer matches: an answer asked for at
    // generation 3 is ignored once this makes it 4.
    ++m_generation;
    delete m_picture;
    delete m_fallback;
    m_choice = chooseRecipeImage(m_source, m_services.files);
    m_fallback = makeFallback();
    fill(m_fallback);
    switch (m_choice.origin) {
    case RecipeImageChoice::Origin::none:
        break;
    case RecipeImageChoice::Origin::file:
    case RecipeImageChoice::Origin::webAddress:
        showPicture(m_choice.source);
        break;
    case RecipeImageChoice::Origin::serverKey: {
        const quint64 generation = m_generation;
        const std::optional<QString> address = m_services.addresses.resolve(m_choice.source, this,
            [this, generation](const QString& answer) {
                if (generation == m_generation)
                    showPicture(answer);
            });
        if (address)
            showPicture(*address);
        break;
    }
    }
}

// Built anew for every source: the stand-ins are cheap and keep no state of their own.
QWidget* RecipeImage::makeFallback()
{
    const auto tileOrPlaceholder = [this]() -> QWidget* {
        if (!m_source.title) {
            auto* placeholder = new CookbookPlaceholderImage(std::nullopt, std::nullopt, true, this);
            // Each change decodes the artwork again, so only a real change is passed on; the view
            // starts as the default theme's own artwork.
            struct Shown {
                AppColorTheme theme = AppColorTheme::quillmere;
                PlaceholderImageMode mode = PlaceholderImageMode::custom;
            };
            // The function is copied, once called here and once handed to watch, so the last
            // applied values sit behind a shared pointer that both copies use.
            const auto follow = [placeholder, shown = std::make_shared<Shown>()](const AppSettings& settings) {
                if (settings.appTheme != shown->theme)
                    placeholder->setColorTheme(shown->theme = settings.appTheme);
                if (settings.recipePlaceholderMode != shown->mode)
                    placeholder->setMode(shown->mode = settings.recipePlaceholderMode);
            };
            // Applies the current settings at once; the watch then takes care of later changes.
            follow(m_services.settings.value());
            watch(m_services.settings, placeholder, follow);
            return placeholder;
        }
        auto* tile = new RecipeTileView(this);
        tile->setTile(generateRecipeTile(*m_source.title, m_source.courseId, m_source.categoryId, m_source.recipeId));
        if (!m_height)
            tile->setUnboundedHeight(std::nullopt);
        return tile;
    };
    if (m_choice.fallback != RecipeImageChoice::Fallback::builtIn)
        return tileOrPlaceholder();
    auto* builtIn = new NetworkImageView(m_services.pictures,
        {.decodeHeight = m_source.cacheHeight, .brokenMarkOnFailure = false, .enlarge = !m_artworkAtOwnScale}, this);
    builtIn->setFallback(tileOrPlaceholder());
    builtIn->setSource(bundledPath(m_choice.builtInAsset));
    return builtIn;
}

void RecipeImage::showPicture(const QString& pathOrAddress)
{
    if (m_picture && m_fallback)
        m_fallback->setParent(this); // the stand-in outlives the picture view it sat in
    delete m_picture;
    auto* picture = new NetworkImageView(m_services.pictures, {.decodeHeight = m_source.cacheHeight, .brokenMarkOnFailure = false}, this);
    m_picture = picture;
    fill(picture);
    if (m_choice.origin == RecipeImageChoice::Origin::serverKey) {
        // An address that does not load (a signed one that expired) is not kept for the next view.
        const QString key = m_choice.source;
        // Connected before setSource, so a failure reported during that call is not missed. The
        // key and address are captured by value and still name this request after the source has
        // changed.
        connect(picture, &NetworkImageView::stateChanged, this, [this, key, pathOrAddress](NetworkImageView::State state) {
            if (state == NetworkImageView::State::Failed)
                m_services.addresses.dropFailed(key, pathOrAddress);
        });
    }
    picture->setFallback(m_fallback);
    picture->setSource(pathOrAddress);
}

void RecipeImage::fill(QWidget* child)
{
    // A child added to a parent that is already visible stays hidden until it is shown.
    child->setGeometry(rect());
    child->show();
}

void RecipeImage::resizeEvent(QResizeEvent*)
{
    if (m_picture)
        m_picture->setGeometry(rect());
    else if (m_fallback)
        m_fallback->setGeometry(rect());
}

} // namespace quillmere

#include "moc_recipe_image.cpp"
