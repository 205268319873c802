/*
 * Renders the paper into an image and copies that image to the widget on each paint, so the many
 * small ellipses are not redrawn every time. paintEvent() compares the kept image with the current
 * size and pixel ratio and calls paper() again only on a mismatch.
 */
#include "ui/screens/onboarding/parchment_surface.h"

#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace quillmere {

ParchmentSurface::ParchmentSurface(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("parchmentSurface"));
    // The paper covers the whole widget with opaque pixels, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int ParchmentSurface::grainCount(QSize size)
{
    // Multiplying as double keeps a large size from overflowing int; 800 x 600 gives 533 grains,
    // while 300 x 400 (133) is raised to 400.
    const double grains = double(size.width()) * size.height() / 900.0;
    return int(std::clamp(grains, 400.0, 2600.0));
}

QImage ParchmentSurface::paper(QSize size, qreal devicePixelRatio)
{
    // The buffer holds device pixels; the ratio set on it lets the drawing below stay in logical
    // units.
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(QPointF(0, 0), QSizeF(size));
    const QPointF centre(box.width() / 2, box.height() * 0.42);
    const double reach = std::max(box.width(), box.height()) * 0.75;
    QRadialGradient paperTone(centre, reach);
    paperTone.setColorAt(0.0, QColor::fromRgba(0xFFF3E7C8));
    paperTone.setColorAt(0.55, QColor::fromRgba(0xFFEDDCB4));
    paperTone.setColorAt(1.0, QColor::fromRgba(0xFFDEC99A));
    p.fillRect(box, paperTone);

    QRandomGenerator random(7);
    const int grains = grainCount(size);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < grains; ++i) {
        const QPointF at(random.generateDouble() * box.width(), random.generateDouble() * box.height());
        const double radius = 0.5 + 1.1 * random.generateDouble();
        QColor ink = random.generateDouble() < 0.5 ? QColor(Qt::white) : QColor::fromRgba(0xFF6B4A20);
        ink.setAlphaF(float(0.03 + 0.04 * random.generateDouble()));
        p.setBrush(ink);
        p.drawEllipse(at, radius, radius);
    }

    // The radius is half the diagonal, so the darkest stop lands on the corners and the inner 60 %
    // stays untouched.
    QRadialGradient vignette(box.center(), std::hypot(box.width(), box.height()) / 2);
    vignette.setColorAt(0.6, QColor(90, 60, 20, 0));
    vignette.setColorAt(1.0, QColor(90, 60, 20, 70));
    p.fillRect(box, vignette);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(110, 75, 35, 150), 1));
    // The half-pixel inset lets the 1 wide pen fill one pixel row instead of blurring over two.
    p.drawRect(box.adjusted(12.5, 12.5, -12.5, -12.5));
    return image;
}

void ParchmentSurface::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    if (m_paper.isNull() || m_paper.deviceIndependentSize().toSize() != size() || m_paper.devicePixelRatio() != ratio)
        m_paper = paper(size(), ratio);
    QPainter(this).drawImage(0, 0, m_paper);
}

} // namespace quillmere

#include "moc_parchment_surface.cpp"
