/*
 * Turns wheel movement at the top of a list into a pull distance and runs a refresh once that
 * distance reaches the threshold. The event filter on the list's viewport feeds pullBy(), which
 * starts refresh(); that awaits the given action, then the account sync. The spinner overlay holds
 * no pull state: it reads pullDistance() and isRefreshing() when it paints, so a change to either
 * needs an update() on it.
 */
#include "ui/widgets/app_refresh_indicator.h"

#include "theme/theme_context.h"

#include <QAbstractScrollArea>
#include <QCoro/QCoroTimer>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace quillmere {

namespace {

QCoro::Task<void> plainPause(std::chrono::milliseconds duration)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(duration);
    co_await timer;
}

// The ring drawn over the top of the list, stroke 2.5: it grows with the pull and spins while
// the refresh runs.
class RefreshSpinner final : public QWidget {
public:
    explicit RefreshSpinner(AppRefreshIndicator* owner)
        : QWidget(owner), m_owner(owner)
    {
        // The overlay covers the whole list, so clicks must pass through it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* spin = new QTimer(this);
        // The timer ticks for the widget's whole life, but repaints are asked for only during a
        // refresh.
        connect(spin, &QTimer::timeout, this, [this] {
            m_angle = (m_angle + 30) % 360;
            if (m_owner->isRefreshing())
                update();
        });
        spin->start(80);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const double share = m_owner->isRefreshing()
            ? 1.0
            : m_owner->pullDistance() / AppRefreshIndicator::kTriggerDistance;
        if (share <= 0)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColors colors = appColors(this);
        // The disc sinks with the pull: at 40 of 80 px the share is 0.5, so its top is at 20 and
        // the arc spans 150 degrees; at full pull they are 32 and 300.
        const QRectF disc(width() / 2.0 - 18, 8 + 24 * share, 36, 36);
        p.setPen(Qt::NoPen);
        p.setBrush(colors.surfaceHigh);
        p.drawEllipse(disc);
        p.setPen(QPen(colors.accent, 2.5, Qt::SolidLine, Qt::RoundCap));
        const int start = m_owner->isRefreshing() ? -m_angle * 16 : 90 * 16;
        p.drawArc(disc.adjusted(9, 9, -9, -9), start, int(-300 * 16 * std::min(1.0, share)));
    }

private:
    AppRefreshIndicator* m_owner = nullptr;
    int m_angle = 0;
};

} // namespace

AppRefreshIndicator::AppRefreshIndicator(QAbstractScrollArea* child, Action onRefresh,
    Account account, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
    , m_onRefresh(std::move(onRefresh))
    , m_account(std::move(account))
    , m_pause(plainPause)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(child);
    // Wheel events of the list arrive at its viewport; nested lists have viewports of their own.
    child->viewport()->installEventFilter(this);
    m_spinner = new RefreshSpinner(this);
    m_spinner->raise();
}

bool AppRefreshIndicator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_child->viewport() && event->type() == QEvent::Wheel && !m_refreshing) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const bool atTop = m_child->verticalScrollBar()->value()
            == m_child->verticalScrollBar()->minimum();
        // Trackpads report pixels; a wheel notch is 120 units, counted as 40 px of pull.
        const double up = !wheel->pixelDelta().isNull() ? wheel->pixelDelta().y()
                                                        : wheel->angleDelta().y() / 3.0;
        // Consuming the event keeps the list still while the pull grows. At 40 px a notch, two
        // notches reach the threshold.
        if (atTop && up > 0) {
            pullBy(up);
            return true;
        }
        // Scrolling back down first undoes the pull, and the list moves again once it is back at
        // 0.
        if (m_pull > 0 && up < 0) {
            m_pull = std::max(0.0, m_pull + up);
            m_spinner->update();
            return true;
        }
        if (wheel->phase() == Qt::ScrollEnd && m_pull < kTriggerDistance) {
            m_pull = 0;
            m_spinner->update();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AppRefreshIndicator::pullBy(double distance)
{
    m_pull = std::min(kTriggerDistance, m_pull + distance);
    m_spinner->update();
    if (m_pull >= kTriggerDistance) {
        // The pointer is a parameter, not a capture, so it is kept in the coroutine's frame after
        // the temporary lambda is gone.
        [](QPointer<AppRefreshIndicator> self) -> QCoro::Task<void> {
            if (self)
                co_await self->refresh();
        }(QPointer<AppRefreshIndicator>(this));
    }
}

QCoro::Task<void> AppRefreshIndicator::refresh()
{
    if (m_refreshing)
        co_return;
    QPointer<AppRefreshIndicator> self(this);
    // Set before the first co_await, so a second call during the refresh returns at once and the
    // filter ignores the wheel.
    m_refreshing = true;
    m_spinner->update();
    // Copied to locals because the widget may be destroyed during an await; after one, members are
    // out of bounds until self is checked.
    const Action onRefresh = m_onRefresh;
    const Account account = m_account;
    const Pause pause = m_pause;
    if (onRefresh)
        co_await onRefresh();
    if (account.isSignedIn && account.sync && account.isSignedIn()) {
        try {
            co_await account.sync();
        } catch (...) {
            // A failed sync ends the pull like a good one; the sync reports its own errors.
        }
    } else if (!onRefresh) {
        co_await pause(kIdlePause);
    }
    if (!self)
        co_return;
    m_refreshing = false;
    // Without this reset the spinner would still be drawn, at the full pull.
    m_pull = 0;
    m_spinner->update();
    emit refreshFinished();
}

void AppRefreshIndicator::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The spinner is in no layout, so it has to follow the size by hand.
    m_spinner->setGeometry(rect());
    m_spinner->raise();
}

} // namespace quillmere

#include "moc_app_refresh_indicator.cpp"
