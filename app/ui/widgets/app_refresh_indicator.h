#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>

class QAbstractScrollArea;

namespace quillmere {

// Pull-to-refresh for a desktop list: turning the wheel (or swiping up on a trackpad) further
// up while the list already shows its top pulls a spinner down; past the threshold the refresh
// runs and the spinner stays until it ends. Only the wrapped list's own scrolling counts, not
// that of lists nested in it. Owned by its parent; GUI thread.
class AppRefreshIndicator final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppRefreshIndicator)

public:
    // What the refresh needs of the account: whether a user is signed in with a token, and the
    // library sync. Absent parts count as signed out.
    struct Account {
        std::function<bool()> isSignedIn;
        std::function<QCoro::Task<void>()> sync;
    };
    using Action = std::function<QCoro::Task<void>()>;
    using Pause = std::function<QCoro::Task<void>(std::chrono::milliseconds)>;

    AppRefreshIndicator(QAbstractScrollArea* child, Action onRefresh = {}, Account account = {},
        QWidget* parent = nullptr);

    QAbstractScrollArea* child() const { return m_child; }
    bool isRefreshing() const { return m_refreshing; }
    double pullDistance() const { return m_pull; }
    // Replaces the plain pause that answers a pull with nothing to do.
    void setPause(Pause pause) { m_pause = std::move(pause); }

    // The steps of one completed pull; the spinner shows until they end.
    QCoro::Task<void> refresh();

    static constexpr double kTriggerDistance = 80;
    static constexpr std::chrono::milliseconds kIdlePause{400};

signals:
    void refreshFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void pullBy(double distance);

    QAbstractScrollArea* m_child = nullptr;
    Action m_onRefresh;
    Account m_account;
    Pause m_pause;
    QWidget* m_spinner = nullptr;
    double m_pull = 0;
    bool m_refreshing = false;
};

} // namespace quillmere
