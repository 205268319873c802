/*
 * Resizes a window from a 6 pixel band inside its border. An application-wide filter maps mouse
 * events from the window's widgets to window coordinates, and edgesAt names the edges in reach: a
 * press there starts the desktop's resize, while a move over the bare window picks the cursor.
 */
#include "ui/shell/window_edge_resizer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace quillmere {

WindowEdgeResizer::WindowEdgeResizer(QWidget* window) : QObject(window), m_window(window)
{
    // Without tracking, moves arrive only while a button is held and the cursor would not follow a
    // hover.
    m_window->setMouseTracking(true);
    // Children cover the window's edges, so watch presses anywhere in it.
    qApp->installEventFilter(this);
}

Qt::Edges WindowEdgeResizer::edgesAt(const QPoint& pos, const QSize& size)
{
    Qt::Edges edges;
    // In a window 800 wide, x from 0 to 5 is the left edge and x from 794 to 799 the right; near a
    // corner two edges are set.
    if (pos.x() < kGrip)
        edges |= Qt::LeftEdge;
    if (pos.x() >= size.width() - kGrip)
        edges |= Qt::RightEdge;
    if (pos.y() < kGrip)
        edges |= Qt::TopEdge;
    if (pos.y() >= size.height() - kGrip)
        edges |= Qt::BottomEdge;
    return edges;
}

bool WindowEdgeResizer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseMove)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_window || m_window->isMaximized() || m_window->isFullScreen())
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint pos = widget->mapTo(m_window, mouse->position().toPoint());
    if (event->type() == QEvent::MouseButtonPress) {
        const Qt::Edges edges = edgesAt(pos, m_window->size());
        // A resize that starts consumes the press, so the child under the pointer never sees it;
        // otherwise the press goes on as usual.
        if (mouse->button() == Qt::LeftButton && edges && m_window->windowHandle())
            return m_window->windowHandle()->startSystemResize(edges);
    } else if (widget == m_window) {
        const Qt::Edges edges = edgesAt(pos, m_window->size());
        if ((edges & Qt::LeftEdge && edges & Qt::TopEdge) || (edges & Qt::RightEdge && edges & Qt::BottomEdge))
            m_window->setCursor(Qt::SizeFDiagCursor);
        else if ((edges & Qt::RightEdge && edges & Qt::TopEdge) || (edges & Qt::LeftEdge && edges & Qt::BottomEdge))
            m_window->setCursor(Qt::SizeBDiagCursor);
        else if (edges & (Qt::LeftEdge | Qt::RightEdge))
            m_window->setCursor(Qt::SizeHorCursor);
        else if (edges & (Qt::TopEdge | Qt::BottomEdge))
            m_window->setCursor(Qt::SizeVerCursor);
        else
            m_window->unsetCursor();
    }
    return false;
}

} // namespace quillmere

#include "moc_window_edge_resizer.cpp"
