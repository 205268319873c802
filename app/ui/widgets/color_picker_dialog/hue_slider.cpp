/*
 * Draws a strip of hues with a marker and reports a left press or drag through picked(). It does
 * not move its own marker: the owner must answer the signal with setHue(), the one place that
 * changes the hue.
 */
#include "ui/widgets/color_picker_dialog/hue_slider.h"

#include "theme/color_math.h"
#include "theme/color_picker_state.h"
#include "ui/widgets/color_picker_dialog/picker_marker.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace quillmere {

HueSlider::HueSlider(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(kHeight);
    setMinimumWidth(120);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
}

void HueSlider::setHue(double hue)
{
    if (hue == m_hue)
        return;
    m_hue = hue;
    update();
}

double HueSlider::markerX() const
{
    return ColorPickerState::hueMarker(m_hue, width());
}

void HueSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QLinearGradient across(box.topLeft(), box.topRight());
    // Seven stops 60 degrees apart; stop 2 sits at one third with hue 120, green. Between
    // neighbours only one RGB channel changes, so a linear blend gives the hues in between.
    for (int stop = 0; stop <= 6; ++stop)
        across.setColorAt(stop / 6.0, color::fromHsv({stop * 60.0, 1.0, 1.0, 1.0}));
    p.setPen(Qt::NoPen);
    p.setBrush(across);
    p.drawRoundedRect(box, kHeight / 2.0, kHeight / 2.0);
    paintPickerMarker(p, QPointF(markerX(), box.center().y()), color::fromHsv({m_hue, 1.0, 1.0, 1.0}));
}

void HueSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_dragging = true;
    emit picked(ColorPickerState::hueAt(event->position().x(), width()));
}

void HueSlider::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking also delivers moves with no button down, which the flag filters out. During a
    // drag x can lie outside the strip.
    if (m_dragging)
        emit picked(ColorPickerState::hueAt(event->position().x(), width()));
}

void HueSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

} // namespace quillmere

#include "moc_hue_slider.cpp"
