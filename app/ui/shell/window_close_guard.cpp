/*
 * Turns a window's close event into a question when the navigation guard holds one, and closes the
 * window from code after a yes. The event filter swallows the close and starts the coroutine;
 * m_asking stops a second question while one is open.
 */
#include "ui/shell/window_close_guard.h"

#include "router/navigation_guard.h"

#include <QCloseEvent>
#include <QWidget>

namespace quillmere {

WindowCloseGuard::WindowCloseGuard(QWidget* window, NavigationGuard& guard)
    : QObject(window)
    , m_window(window)
    , m_guard(&guard)
{
    if (window)
        window->installEventFilter(this);
}

bool WindowCloseGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || event->type() != QEvent::Close || m_closing || !m_guard || !m_guard->hasGuard())
        return QObject::eventFilter(watched, event);
    event->ignore();
    if (!m_asking)
        askThenClose();
    return true;
}

QCoro::Task<> WindowCloseGuard::askThenClose()
{
    QPointer<WindowCloseGuard> alive(this);
    m_asking = true;
    const bool mayLeave = co_await m_guard->confirmDiscardBeforeLeaving();
    if (!alive)
        co_return;
    alive->m_asking = false;
    if (!mayLeave || !alive->m_window)
        co_return;
    // Lets the close() below pass the filter, which would otherwise ask again.
    alive->m_closing = true;
    alive->m_window->close();
    if (alive)
        alive->m_closing = false;
}

} // namespace quillmere

#include "moc_window_close_guard.cpp"
