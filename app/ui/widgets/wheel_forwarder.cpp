/*
 * Centres a column and passes wheel turns from its margins into it. A turn reaching wheelEvent()
 * is measured against the marked column in window coordinates; one outside is moved to the nearest
 * inner point, its details are copied, and a zero timer sends a new event there. constrainWidth()
 * does the set-up: it marks the child and wraps it when there is a width cap.
 */
#include "ui/widgets/wheel_forwarder.h"

#include <QApplication>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

constexpr char kTargetProperty[] = "quillmereWheelTarget";
constexpr int kMinTargetSide = 4;
constexpr int kClampInset = 2;

// A marked widget wins over marked widgets inside it, and one child's whole subtree is searched
// before the next sibling.
QWidget* firstMarked(const QWidget* root)
{
    for (QObject* object : root->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget)
            continue;
        if (widget->property(kTargetProperty).toBool())
            return widget;
        if (QWidget* inner = firstMarked(widget))
            return inner;
    }
    return nullptr;
}

} // namespace

WheelForwarder::WheelForwarder(QWidget* content, std::optional<int> maxWidth, QWidget* parent)
    : QWidget(parent)
    , m_content(content)
    , m_maxWidth(maxWidth)
{
    if (content)
        content->setParent(this);
}

void WheelForwarder::markTarget(QWidget* column)
{
    if (column)
        column->setProperty(kTargetProperty, true);
}

QWidget* WheelForwarder::target() const
{
    return firstMarked(this);
}

QSize WheelForwarder::sizeHint() const
{
    return m_content ? m_content->sizeHint() : QWidget::sizeHint();
}

void WheelForwarder::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_content)
        return;
    const int w = m_maxWidth ? std::min(width(), *m_maxWidth) : width();
    // No layout is involved: at width 1000 with a cap of 600, the content spans x 200 to 799.
    m_content->setGeometry((width() - w) / 2, 0, w, height());
}

void WheelForwarder::wheelEvent(QWheelEvent* event)
{
    // Stays ignored on the early returns, so the turn goes on to the parent widgets.
    event->ignore();
    QWidget* column = target();
    QWidget* top = window();
    if (!column || !column->isVisible() || !top)
        return;
    const QRect box(column->mapTo(top, QPoint(0, 0)), column->size());
    const QPointF pointer = QPointF(mapTo(top, QPoint(0, 0))) + event->position();
    // Inside the column the scroll area had the event already; sending it again would double it.
    if (box.contains(pointer.toPoint()))
        return;
    if (box.width() < kMinTargetSide || box.height() < kMinTargetSide)
        return;
    const QRect inner = box.adjusted(kClampInset, kClampInset, -kClampInset, -kClampInset);
    // With a column over x 200 to 799, a pointer at x 50 lands on 202.
    const QPoint clamped(std::clamp(int(std::lround(pointer.x())), inner.left(), inner.right()),
        std::clamp(int(std::lround(pointer.y())), inner.top(), inner.bottom()));
    event->accept();

    // The event is gone when the timer fires, so its values are copied out.
    const QPoint pixelDelta = event->pixelDelta();
    const QPoint angleDelta = event->angleDelta();
    const Qt::MouseButtons buttons = event->buttons();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const Qt::ScrollPhase phase = event->phase();
    const bool inverted = event->inverted();
    const Qt::MouseEventSource source = event->source();
    // With this as context, the call is dropped if the forwarder is destroyed first; the window
    // needs its own guard.
    QTimer::singleShot(0, this,
        [clamped, pixelDelta, angleDelta, buttons, modifiers, phase, inverted, source,
            guardedTop = QPointer<QWidget>(top)] {
            if (!guardedTop)
                return;
            // Delivered as the desktop delivers a turn: to the widget under the point, then up
            // its parents until one takes it (Qt does not pass sent wheel events on by itself).
            for (QWidget* w = guardedTop->childAt(clamped); w; w = w->parentWidget()) {
                const QPointF local = w->mapFrom(guardedTop.data(), clamped);
                QWheelEvent again(local, w->mapToGlobal(local), pixelDelta, angleDelta, buttons, modifiers,
                    phase, inverted, source);
                // If nothing in the column takes it, the climb can reach this forwarder again; the
                // point then lies inside the column, so wheelEvent() ignores it and no loop
                // starts.
                QApplication::sendEvent(w, &again);
                if (again.isAccepted() || w->isWindow())
                    break;
            }
        });
}

QWidget* constrainWidth(const ResponsiveContext& where, QWidget* child, std::optional<double> maxWidth)
{
    const std::optional<double> cap = maxWidth ? maxWidth : Responsive::maxContentWidth(where);
    if (!cap || !child)
        return child;
    WheelForwarder::markTarget(child);
    // The wrapper has no parent yet, so the caller must give it one.
    return new WheelForwarder(child, int(std::lround(*cap)));
}

} // namespace quillmere

#include "moc_wheel_forwarder.cpp"
