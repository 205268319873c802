/*
 * Paints one shared picture, loaded on first use, through a rounded clip; each tile keeps its own
 * copy scaled to device pixels.
 */
#include "ui/shell/app_icon_tile.h"

#include "theme/bundled_assets.h"

#include <QPainter>
#include <QPainterPath>

namespace quillmere {

AppIconTile::AppIconTile(int edge, double cornerRadius, QWidget* parent) : QWidget(parent), m_radius(cornerRadius)
{
    setFixedSize(edge, edge);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QImage AppIconTile::picture()
{
    static QImage image;
    if (image.isNull())
        image = BundledAssets::loadImage(QStringLiteral("assets/images/icon.png"));
    return image;
}

void AppIconTile::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // Compared in device pixels, so a change of screen ratio rescales too: an edge of 40 needs 60
    // pixels at ratio 1.5 and 80 at 2.
    if (m_scaled.size() != pixels) {
        m_scaled = picture().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Without the ratio those 60 pixels would be drawn 60 units wide.
        m_scaled.setDevicePixelRatio(ratio);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.setClipPath(clip);
    painter.drawImage(QPointF(0, 0), m_scaled);
}

} // namespace quillmere

#include "moc_app_icon_tile.cpp"
