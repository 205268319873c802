/*
 * Runs a countdown that works out the remaining time from the wall clock at each tick instead of
 * counting ticks, so late or lost ticks do not add up to an error. Starting records the time and
 * total, ticks update the remainder and emit signals, and stopping clears it.
 */
#include "services/cooking/cooking_timer.h"

#include "services/cooking/tick_source.h"
#include "utils/clock.h"
#include "utils/js_number.h"

#include <algorithm>

namespace quillmere {
namespace {

constexpr int kUrgentSeconds = 10;

QString twoDigits(qint64 value)
{
    const QString text = jsNumberToString(double(value));
    return text.size() < 2 ? u'0' + text : text;
}

} // namespace

CookingTimer::CookingTimer(TickSource& ticks, const Clock& clock, QObject* parent)
    : QObject(parent), m_ticks(ticks), m_clock(clock)
{
}

CookingTimer::~CookingTimer()
{
    // The tick callback holds a raw this, so it must not outlive the timer.
    if (m_running)
        m_ticks.stop();
}

void CookingTimer::start(int seconds)
{
    // A restart first ends the earlier ticking.
    m_ticks.stop();
    m_total = seconds;
    m_remaining = seconds;
    m_running = true;
    m_startedAtMs = m_clock.nowMs();
    m_ticks.start(std::chrono::seconds(1), [this] { onTick(); });
    emit changed();
}

void CookingTimer::stop()
{
    m_ticks.stop();
    // Stopping an idle timer emits nothing.
    if (!m_running && m_remaining == 0)
        return;
    m_running = false;
    m_remaining = 0;
    emit changed();
}

void CookingTimer::onTick()
{
    if (!m_running)
        return;
    // Wall time on purpose: the monotonic clock stands still while the machine is suspended.
    const qint64 elapsed = std::max<qint64>(0, (m_clock.nowMs() - m_startedAtMs) / 1000);
    // With a total of 5, second 5 shows 0 and the timer still runs; it finishes once 6 have
    // elapsed.
    if (elapsed > m_total) {
        m_ticks.stop();
        m_running = false;
        m_remaining = 0;
        emit changed();
        emit finished();
        return;
    }
    const int previous = m_remaining;
    const int next = int(m_total - elapsed);
    if (next == previous)
        return;
    m_remaining = next;
    emit changed();
    // Testing the crossing, not the exact value, catches a jump from 12 to 9. A timer started at
    // 10 or less does not emit this.
    if (previous > kUrgentSeconds && next <= kUrgentSeconds)
        emit urgencyReached();
}

QString formatCountdown(int seconds)
{
    const int clamped = std::max(0, seconds);
    // Minutes are not wrapped into hours: 75 gives "01:15" and 3600 gives "60:00".
    return twoDigits(clamped / 60) + u':' + twoDigits(clamped % 60);
}

double countdownProgress(int remainingSeconds, int totalSeconds)
{
    return totalSeconds < 1 ? 0.0 : double(remainingSeconds) / double(totalSeconds);
}

bool isCountdownUrgent(int remainingSeconds)
{
    return remainingSeconds <= kUrgentSeconds;
}

} // namespace quillmere

#include "moc_cooking_timer.cpp"
