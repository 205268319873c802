/*
 * Shows a picture that can be dragged and zoomed inside a black frame. The mouse, wheel, touchpad
 * and pinch handlers reduce their input to panBy or zoomAt, and both hand a new transform to
 * setView, which stores it, repaints and emits viewChanged. The picture is first fitted into the
 * widget and m_view is applied on top, so an identity view shows all of it, centred.
 */
#include "ui/widgets/photo_picker/crop_frame_view.h"

#include "ui/widgets/control_paint.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

// One notch of a mouse wheel (120 units) zooms by about 1.2.
constexpr double kWheelBase = 1.0015;

} // namespace

CropFrameView::CropFrameView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);
    setCursor(Qt::OpenHandCursor);
}

void CropFrameView::setImage(QImage image)
{
    m_image = std::move(image);
    // Tells a picture that has not arrived yet from one that came back null: the first paints
    // plain black, the second the broken-image icon.
    m_loaded = true;
    update();
}

void CropFrameView::setView(const QTransform& view)
{
    // An unchanged view emits nothing, so a listener that sets the same view again does not loop.
    if (view == m_view)
        return;
    m_view = view;
    update();
    emit viewChanged();
}

void CropFrameView::zoomAt(QPointF point, double factor)
{
    // Written as a negation so that NaN is turned away along with zero and negative factors.
    if (!(factor > 0))
        return;
    const double s = m_view.m11();
    // Clamped before the offset is worked out, so at a zoom limit the picture does not drift. The
    // view is taken to be an even scale plus an offset, and the scale must not be zero because the
    // next step divides by it.
    const double zoom = std::clamp(s * factor, kMinZoom, kMaxZoom);
    // The picture point under the pointer stays under it.
    const QPointF content = (point - QPointF(m_view.dx(), m_view.dy())) / s;
    // From scale 1 and no offset, doubling at (100, 50) gives the offset (-100, -50), and 100 * 2
    // - 100 is 100 again.
    const QPointF offset = point - content * zoom;
    setView(QTransform(zoom, 0, 0, zoom, offset.x(), offset.y()));
}

void CropFrameView::panBy(QPointF delta)
{
    if (delta.isNull())
        return;
    const double s = m_view.m11();
    setView(QTransform(s, 0, 0, s, m_view.dx() + delta.x(), m_view.dy() + delta.y()));
}

void CropFrameView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_image.isNull()) {
        if (m_loaded)
            paintIcon(painter, this, rect(), QStringLiteral(":/icons/broken_image.svg"), 48, QColor(255, 255, 255, 140));
        return;
    }
    // The smaller ratio lets the whole picture fit: 800 x 600 in a 400 x 400 widget gives 0.5, so
    // 400 x 300 drawn at (0, 50).
    const double fit = std::min(width() / double(m_image.width()), height() / double(m_image.height()));
    const QSizeF fitted(m_image.width() * fit, m_image.height() * fit);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Set after the background fill, which must cover the widget whatever the zoom.
    painter.setTransform(m_view);
    painter.drawImage(target, m_image);
}

void CropFrameView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_dragFrom = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void CropFrameView::mouseMoveEvent(QMouseEvent* event)
{
    // m_dragFrom holds a point only while a left-button drag is under way.
    if (!m_dragFrom)
        return QWidget::mouseMoveEvent(event);
    const QPointF now = event->position();
    panBy(now - *m_dragFrom);
    // Moving the start along makes each event pan by its own step, not by the whole distance
    // again.
    m_dragFrom = now;
}

void CropFrameView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_dragFrom.reset();
    setCursor(Qt::OpenHandCursor);
}

void CropFrameView::wheelEvent(QWheelEvent* event)
{
    const int units = event->angleDelta().y();
    // Purely horizontal scrolling is left to the base class.
    if (units == 0)
        return QWidget::wheelEvent(event);
    // The power makes steps multiply: -120 units give about 0.84, the inverse of one notch in, so
    // one each way cancels out within the zoom limits.
    zoomAt(event->position(), std::pow(kWheelBase, units));
    event->accept();
}

bool CropFrameView::event(QEvent* event)
{
    // Touchpads send native zoom gestures; touch screens a pinch.
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture's value is a change in scale, so 0.1 means a factor of 1.1.
            zoomAt(gesture->position(), 1.0 + gesture->value());
            return true;
        }
    }
    if (event->type() == QEvent::Gesture) {
        auto* gestures = static_cast<QGestureEvent*>(event);
        if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
            // The flag is checked because a pinch event may report only a moved centre or a
            // rotation. The factor is relative to the previous step, and the centre comes in
            // screen coordinates.
            if (pinch->changeFlags().testFlag(QPinchGesture::ScaleFactorChanged))
                zoomAt(mapFromGlobal(pinch->centerPoint()), pinch->scaleFactor());
            gestures->accept(pinch);
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace quillmere

#include "moc_crop_frame_view.cpp"
