#pragma once

#include <QPixmap>
#include <QString>

#include <functional>

class QPainter;

namespace quillmere {

// A transparent picture of `pixels` device pixels at `ratio`, drawn once by `draw` (in logical
// coordinates) and then kept in the application's pixmap cache under `key`, so marks painted on
// every row are copied instead of stroked again. The key must name everything the drawing
// depends on. GUI thread.
QPixmap cachedStamp(const QString& key, QSize pixels, qreal ratio, const std::function<void(QPainter&)>& draw);

} // namespace quillmere
