/*
 * Supplies the fonts, pictures and icons by way of Qt's resources and search paths. loadImage()
 * turns "assets/x.png" into "asset:x.png", which Qt resolves against the folders that
 * registerSearchPaths() added, so that call has to come first. Whatever cannot be loaded yields a
 * null image, a null pixmap or a shorter font list.
 */
#include "theme/bundled_assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFontDatabase>
#include <QPainter>
#include <QSvgRenderer>
#include <QtConcurrent/QtConcurrentMap>

namespace quillmere {

namespace {

const QString kAssetPrefix = QStringLiteral("assets/");
const QString kSearchPrefix = QStringLiteral("asset");

} // namespace

void BundledAssets::registerSearchPaths()
{
    const QStringList defaults = {QStringLiteral(":/assets"),
        QCoreApplication::applicationDirPath() + QStringLiteral("/assets")};
    const QStringList current = QDir::searchPaths(kSearchPrefix);
    for (const QString& path : defaults) {
        if (!current.contains(path))
            QDir::addSearchPath(kSearchPrefix, path);
    }
}

QStringList BundledAssets::loadFonts()
{
    QStringList families;
    QDirIterator it(QStringLiteral(":/fonts"), {QStringLiteral("*.woff2"), QStringLiteral("*.ttf")},
        QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const int id = QFontDatabase::addApplicationFont(it.next());
        if (id < 0) {
            qDebug().noquote() << "[Theme] Font failed to load:" << it.filePath();
            continue;
        }
        // One file may hold several families, and several files may share one, hence the duplicate
        // check.
        for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
            if (!families.contains(family))
                families.append(family);
        }
    }
    return families;
}

QImage BundledAssets::loadImage(const QString& assetPath)
{
    if (!assetPath.startsWith(kAssetPrefix) || assetPath.contains(QStringLiteral("..")))
        return {};
    return QImage(kSearchPrefix + QLatin1Char(':') + assetPath.mid(kAssetPrefix.size()));
}

QList<QImage> BundledAssets::loadImages(const QStringList& assetPaths)
{
    return QtConcurrent::blockingMapped<QList<QImage>>(assetPaths, [](const QString& path) { return loadImage(path); });
}

QPixmap BundledAssets::tintedIcon(
    const QString& svgPath, int size, const QColor& color, qreal devicePixelRatio)
{
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid() || size <= 0)
        return {};
    // The icon is drawn in device pixels: size 24 at a ratio of 1.5 makes a pixmap 36 pixels wide.
    const int pixels = qRound(size * devicePixelRatio);
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    // SourceIn keeps the alpha already drawn and takes only the new colour, so soft edges stay
    // soft.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    painter.end();
    // Set after painting, because a painter on a scaled pixmap works in logical units and the
    // pixel-sized rectangles would overshoot.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace quillmere
