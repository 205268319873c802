#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace quillmere {

// A glyph crossed out with a diagonal stroke: the "off" form of an icon whose set has no off
// glyph of its own (the torch, the camera).
QPixmap struckIcon(const QString& path, int size, const QColor& color, qreal devicePixelRatio);

} // namespace quillmere
