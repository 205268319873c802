#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace quillmere {

// The one way the app draws its icons: the bundled Material Symbols glyphs, named by resource
// path (":/icons/home_outlined.svg"), rendered at the device pixel ratio of the screen they go to
// and tinted with one theme colour. Rendered pixmaps are kept in Qt's pixmap cache, so a repaint
// does not parse the SVG again. Stateless; GUI thread.
class AppIcons {
public:
    // Whether the path names a bundled glyph.
    static bool exists(const QString& path);
    // The glyph at size logical pixels in one colour; a null pixmap for an unknown path.
    static QPixmap pixmap(const QString& path, int size, const QColor& color, qreal devicePixelRatio);
    // The glyph for Qt's own buttons and menus, with pixmaps for ordinary and doubled screens.
    static QIcon icon(const QString& path, const QColor& color, int size = 18);
};

} // namespace quillmere
