/*
 * Paints one hue's saturation and brightness from a kept image, with the ring drawn fresh on top,
 * and turns left-button presses and drags into picked(). A pick does not touch m_hsv: the ring
 * moves only when setHsv brings a new colour. The ring's place and the picked values both come
 * from ColorPickerState, given the same widget size.
 */
#include "ui/widgets/color_picker_dialog/sat_brightness_picker.h"

#include "theme/color_picker_state.h"
#include "ui/widgets/color_picker_dialog/picker_marker.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace quillmere {

namespace {
constexpr double kRadius = 12.0;
}

SatBrightnessPicker::SatBrightnessPicker(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(kHeight);
    setMinimumWidth(120);
    setCursor(Qt::CrossCursor);
    // Moves reach the widget with or without a button held; only a drag begun here picks.
    setMouseTracking(true);
}

void SatBrightnessPicker::setHsv(const color::Hsv& hsv)
{
    if (hsv == m_hsv)
        return;
    m_hsv = hsv;
    update();
}

QPointF SatBrightnessPicker::markerCentre() const
{
    return ColorPickerState::squareMarker(m_hsv, QSizeF(size()));
}

const QImage& SatBrightnessPicker::gradient()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // The size is compared in device pixels, so a move to a screen of another scale redraws too:
    // 320 x 200 at ratio 1.5 is 480 x 300. Saturation and value are left out, as they move only
    // the ring.
    if (m_gradient.size() == pixels && m_gradientHue == m_hsv.hue)
        return m_gradient;
    m_gradient = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the painter below works in the widget's own coordinates, which is why
    // the box uses size().
    m_gradient.setDevicePixelRatio(ratio);
    m_gradient.fill(Qt::transparent);
    QPainter p(&m_gradient);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(QPointF(0, 0), QSizeF(size()));
    QPainterPath rounded;
    rounded.addRoundedRect(box, kRadius, kRadius);
    p.setClipPath(rounded);
    QLinearGradient across(box.topLeft(), box.topRight());
    across.setColorAt(0, Qt::white);
    across.setColorAt(1, color::fromHsv({m_hsv.hue, 1.0, 1.0, 1.0}));
    p.fillRect(box, across);
    // Black of growing opacity over the white-to-hue blend scales its brightness: for hue 0 the
    // right edge is pure red at the top, about half as bright midway and black at the bottom.
    QLinearGradient down(box.topLeft(), box.bottomLeft());
    down.setColorAt(0, Qt::transparent);
    down.setColorAt(1, Qt::black);
    p.fillRect(box, down);
    m_gradientHue = m_hsv.hue;
    ++m_renders;
    return m_gradient;
}

void SatBrightnessPicker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(QPointF(0, 0), gradient());
    p.setRenderHint(QPainter::Antialiasing);
    paintPickerMarker(p, markerCentre(), std::nullopt);
}

void SatBrightnessPicker::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The press picks at once, so a click without any move counts.
    m_dragging = true;
    pickAt(event->position());
}

void SatBrightnessPicker::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        pickAt(event->position());
}

void SatBrightnessPicker::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void SatBrightnessPicker::pickAt(QPointF point)
{
    const auto [saturation, value] = ColorPickerState::saturationValueAt(point, QSizeF(size()));
    emit picked(saturation, value);
}

} // namespace quillmere

#include "moc_sat_brightness_picker.cpp"
