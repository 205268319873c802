#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace quillmere {

// Access to the files shipped with the app: the fonts and icons compiled into the library as Qt
// resources, and the pictures under assets/ looked up through the "asset" search path (the
// resources first, then an assets folder beside the program). Stateless; GUI thread only for
// the fonts and pixmaps.
class BundledAssets {
public:
    // Adds the default folders of the "asset" search path; later calls add nothing twice.
    static void registerSearchPaths();
    // Registers every bundled font with the font database; returns the families that loaded.
    static QStringList loadFonts();
    // The picture at a path such as "assets/images/themes/theme_forest.png", or a null image.
    // Looks only along the search path as it stands: start-up registers the default folders.
    static QImage loadImage(const QString& assetPath);
    // The same for several pictures, decoded side by side on the worker pool while the caller
    // waits: a page of a dozen pictures is shown whole in its first frame. In the given order.
    static QList<QImage> loadImages(const QStringList& assetPaths);
    // An SVG icon drawn at size logical pixels in one colour (its own shape as the mask).
    static QPixmap tintedIcon(const QString& svgPath, int size, const QColor& color,
        qreal devicePixelRatio = 1.0);
};

} // namespace quillmere
