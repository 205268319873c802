#include "ui/widgets/cached_stamp.h"

#include <QPainter>
#include <QPixmapCache>

namespace quillmere {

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

} // namespace quillmere
