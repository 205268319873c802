#pragma once

#include <QPixmap>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>

class QColor;
class QPainter;
class QPen;
class QRectF;

namespace quillmere {

// A transparent picture of `pixels` device pixels at `ratio`, drawn once by `draw` (in logical
// coordinates) and then kept in the application's pixmap cache under `key`, so marks painted on
// every row are copied instead of stroked again. The key must name everything the drawing depends
// on. The cache needs the room reserveStampRoom() makes. GUI thread.
QPixmap cachedStamp(const QString& key, QSize pixels, qreal ratio, const std::function<void(QPainter&)>& draw);

// Raises the application's pixmap cache to 64 MB, room for a window of cards' stamps. The
// running app calls it once at start-up.
void reserveStampRoom();

// A stamp's key: `name`, then each number in decimal followed by a colon.
QString stampKey(QStringView name, std::initializer_list<qint64> numbers);

// A filled and outlined rounded rectangle, or an ellipse without a radius, copied from a stamp
// drawn once per size, colours and place within a device pixel: stroking antialiased outlines
// for every card on every repaint cost more than the rest of the card. The stamp starts on a
// whole device pixel, so the copy lands the same pixels as drawing in place.
void paintStampedShape(QPainter& painter, const QRectF& shape, std::optional<double> radius, const QColor& fill,
    const QPen& pen);

} // namespace quillmere
