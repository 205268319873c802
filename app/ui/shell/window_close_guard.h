#pragma once

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

class QWidget;

namespace quillmere {

class NavigationGuard;

// Closing the window is one more way out of a page with unsaved changes: while the guard holds a
// question, a close waits for its answer and goes ahead only when the user may leave. Owned by
// the window it watches; UI thread.
class WindowCloseGuard final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowCloseGuard)

public:
    WindowCloseGuard(QWidget* window, NavigationGuard& guard);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> askThenClose();

    QPointer<QWidget> m_window;
    QPointer<NavigationGuard> m_guard;
    bool m_asking = false;
    bool m_closing = false;
};

} // namespace quillmere
