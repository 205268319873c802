/*
 * Draws two diagonals over a tinted icon, first erasing a strip and then painting the stroke
 * beside it, with widths scaled to the icon size.
 */
#include "ui/screens/import/struck_icon.h"

#include "theme/app_icons.h"

#include <QPainter>

namespace quillmere {

QPixmap struckIcon(const QString& path, int size, const QColor& color, qreal devicePixelRatio)
{
    QPixmap pixmap = AppIcons::pixmap(path, size, color, devicePixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    // A clear gap first, so the stroke reads over a busy glyph.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(QPen(Qt::transparent, s / 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.14, s * 0.08), QPointF(s * 0.92, s * 0.86));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(QPen(color, s / 12, Qt::SolidLine, Qt::RoundCap));
    // This line runs slightly below and left of the erased one, so part of the gap stays visible
    // on its upper right; at size 24 the gap is 3 wide and the stroke 2.
    p.drawLine(QPointF(s * 0.12, s * 0.16), QPointF(s * 0.84, s * 0.88));
    return pixmap;
}

} // namespace quillmere
