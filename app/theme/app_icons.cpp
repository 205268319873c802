/*
 * Renders tinted glyphs through Qt's global pixmap cache and bundles them into icons for two pixel
 * ratios.
 */
#include "theme/app_icons.h"

#include "theme/bundled_assets.h"

#include <QFile>
#include <QPixmapCache>

namespace quillmere {

bool AppIcons::exists(const QString& path)
{
    return path.startsWith(QLatin1String(":/icons/")) && QFile::exists(path);
}

QPixmap AppIcons::pixmap(const QString& path, int size, const QColor& color, qreal devicePixelRatio)
{
    // Whatever changes the rendered pixels must be in the key, or a glyph would come back in the
    // wrong tint or size. Opaque red, for instance, enters as ffff0000.
    const QString key = QStringLiteral("icon|%1|%2|%3|%4")
                            .arg(path)
                            .arg(size)
                            .arg(color.rgba(), 8, 16)
                            .arg(devicePixelRatio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    const QPixmap rendered = BundledAssets::tintedIcon(path, size, color, devicePixelRatio);
    // Failed renderings are not cached, so a later call tries again.
    if (!rendered.isNull())
        QPixmapCache::insert(key, rendered);
    return rendered;
}

QIcon AppIcons::icon(const QString& path, const QColor& color, int size)
{
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        const QPixmap glyph = pixmap(path, size, color, ratio);
        if (!glyph.isNull())
            icon.addPixmap(glyph);
    }
    // If neither ratio renders, this is a null icon.
    return icon;
}

} // namespace quillmere
