/*
 * Turns a paint callback and an action callback into a widget. Hover and keyboard focus each keep
 * their own flag and ask for a repaint, and paintEvent() passes the two combined to the painter.
 * Either callback may be empty.
 */
#include "ui/widgets/clickable.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace quillmere {

Clickable::Clickable(Painter painter, std::function<void()> action, const QString& semanticLabel,
    QWidget* parent)
    : QWidget(parent)
    , m_painter(std::move(painter))
    , m_action(std::move(action))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    if (!semanticLabel.isEmpty())
        setAccessibleName(semanticLabel);
}

void Clickable::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_painter)
        m_painter(p, rect(), isHighlighted());
}

void Clickable::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void Clickable::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void Clickable::focusInEvent(QFocusEvent* event)
{
    // Only keyboard focus shows the highlight; a click that focuses it does not.
    const Qt::FocusReason reason = event->reason();
    // Focus that comes back for another reason, such as the window being activated again, leaves
    // the highlight off.
    m_focusHighlighted = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::ShortcutFocusReason;
    update();
    QWidget::focusInEvent(event);
}

void Clickable::focusOutEvent(QFocusEvent* event)
{
    m_focusHighlighted = false;
    update();
    QWidget::focusOutEvent(event);
}

// Accepting the press makes this widget receive the matching release; an ignored press would go on
// to the parent.
void Clickable::mousePressEvent(QMouseEvent* event)
{
    event->accept(); // the whole area, transparent parts too
}

void Clickable::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the widget before the release runs nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
        && m_action)
        m_action();
}

void Clickable::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_action)
            m_action();
        // Skipping the base class leaves the event accepted, so the key does not also reach the
        // parent.
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace quillmere

#include "moc_clickable.cpp"
