/*
 * Turns a left-button press, the moves after it and its release into three signals, with m_down
 * marking the time between press and release.
 */
#include "ui/widgets/recipe_edit_instructions/step_drag_handle.h"

#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"

#include <QMouseEvent>
#include <QPainter>

namespace quillmere {

StepDragHandle::StepDragHandle(QWidget* parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
    setCursor(Qt::OpenHandCursor);
}

void StepDragHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintIcon(painter, this, rect(), QStringLiteral(":/icons/drag_indicator.svg"), 20, appColors(this).inkMuted);
}

void StepDragHandle::mousePressEvent(QMouseEvent* event)
{
    // The base class ignores the event, so a press of another button travels on to the parent
    // widget.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_down = true;
    setCursor(Qt::ClosedHandCursor);
    emit pressed(mapToGlobal(event->position()));
}

void StepDragHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (m_down)
        emit moved(mapToGlobal(event->position()));
}

void StepDragHandle::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go of another button while the left one is still held must not end the drag.
    if (!m_down || event->button() != Qt::LeftButton)
        return;
    m_down = false;
    setCursor(Qt::OpenHandCursor);
    emit released(mapToGlobal(event->position()));
}

} // namespace quillmere

#include "moc_step_drag_handle.cpp"
