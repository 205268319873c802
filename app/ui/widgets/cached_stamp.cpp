#include "ui/widgets/cached_stamp.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPixmapCache>

#include <cmath>

namespace quillmere {

void reserveStampRoom()
{
    // Qt's pixmap cache starts at 10 MB. A window of cards keeps more than that in stamps (a
    // frame and a picture of a quarter of a megabyte each per card, a dot per card), so each
    // repaint of the list threw out what the next one needed and stroked it again.
    constexpr int kStampRoomKb = 64 * 1024;
    if (QPixmapCache::cacheLimit() < kStampRoomKb)
        QPixmapCache::setCacheLimit(kStampRoomKb);
}

QPixmap cachedStamp(const QString& key, QSize pixels, qreal ratio, const std::function<void(QPainter&)>& draw)
{
    QPixmap stamp;
    if (QPixmapCache::find(key, &stamp))
        return stamp;
    stamp = QPixmap(pixels);
    stamp.setDevicePixelRatio(ratio);
    stamp.fill(Qt::transparent);
    QPainter painter(&stamp);
    draw(painter);
    painter.end();
    QPixmapCache::insert(key, stamp);
    return stamp;
}

QString stampKey(QStringView name, std::initializer_list<qint64> numbers)
{
    QString key = name.toString();
    for (const qint64 n : numbers)
        key += QString::number(n) + u':';
    return key;
}

void paintStampedShape(QPainter& painter, const QRectF& shape, std::optional<double> radius, const QColor& fill,
    const QPen& pen)
{
    const auto draw = [&](QPainter& on) {
        on.setPen(pen);
        on.setBrush(fill);
        if (radius)
            on.drawRoundedRect(shape, *radius, *radius);
        else
            on.drawEllipse(shape);
    };
    const QTransform& world = painter.worldTransform();
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    if (world.type() > QTransform::TxTranslate || ratio <= 0) {
        draw(painter);
        return;
    }
    const QPointF offset(world.dx(), world.dy());
    // The pen's outer half and a pixel of antialiasing around it.
    const double reach = pen.widthF() / 2 + 1;
    const QRectF bounds = shape.adjusted(-reach, -reach, reach, reach).translated(offset);
    const QPointF origin(std::floor(bounds.left() * ratio), std::floor(bounds.top() * ratio));
    const QSize pixels(int(std::ceil(bounds.right() * ratio) - origin.x()),
        int(std::ceil(bounds.bottom() * ratio) - origin.y()));
    if (pixels.isEmpty())
        return;
    // Where the shape starts inside the stamp, in device pixels.
    const QPointF phase = (shape.topLeft() + offset) * ratio - origin;
    // Lengths in 1/1024 of a pixel.
    const auto fixed = [](double v) { return qint64(std::lround(v * 1024)); };
    const QString key = stampKey(u"stamped-shape|",
        {pixels.width(), pixels.height(), fixed(phase.x()), fixed(phase.y()), fixed(shape.width()),
            fixed(shape.height()), radius ? fixed(*radius) : -1, fixed(pen.widthF()), qint64(pen.color().rgba()),
            qint64(fill.rgba()), fixed(ratio), qint64(painter.renderHints())});
    // The stamp's top left in the painter's coordinates.
    const QPointF at = origin / ratio - offset;
    painter.drawPixmap(at, cachedStamp(key, pixels, ratio, [&](QPainter& stamp) {
        stamp.setRenderHints(painter.renderHints());
        stamp.translate(-at);
        draw(stamp);
    }));
}

} // namespace quillmere
