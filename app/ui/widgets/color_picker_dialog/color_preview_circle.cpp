/*
 * Paints a disc of the current colour over a radial glow, and repaints only when setColor() brings
 * a different colour.
 */
#include "ui/widgets/color_picker_dialog/color_preview_circle.h"

#include "theme/app_colors.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"

#include <QPainter>
#include <QRadialGradient>

namespace quillmere {

namespace {
constexpr int kGlow = 10;
}

ColorPreviewCircle::ColorPreviewCircle(QWidget* parent) : QWidget(parent)
{
    // Room for the glow on both sides: 48 + 2 * 10 = 68 pixels.
    setFixedSize(kDiameter + 2 * kGlow, kDiameter + 2 * kGlow);
}

void ColorPreviewCircle::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void ColorPreviewCircle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const double r = kDiameter / 2.0;
    QRadialGradient glow(centre, r + kGlow);
    // The gradient's radius is 24 + 10 = 34, so this stop at 24/34, about 0.71, lies on the disc's
    // edge and the glow fades out from there.
    glow.setColorAt(r / (r + kGlow), color::withOpacity(m_color, 0.4 * m_color.alphaF()));
    glow.setColorAt(1.0, color::withOpacity(m_color, 0.0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, r + kGlow, r + kGlow);
    p.setBrush(m_color);
    p.setPen(QPen(color::withOpacity(appColors(this).ink, 0.12), 1.0));
    // Half a pixel less keeps the outline within the disc's diameter.
    p.drawEllipse(centre, r - 0.5, r - 0.5);
}

} // namespace quillmere

#include "moc_color_preview_circle.cpp"
