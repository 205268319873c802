#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace quillmere {

// The time source of everything that stamps or compares times, so tests can set the time.
// Services take a Clock& from the application context; SystemClock is the real one.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the Unix epoch.
    virtual qint64 nowMs() const = 0;
    QDateTime nowUtc() const { return QDateTime::fromMSecsSinceEpoch(nowMs(), Qt::UTC); }
    QDateTime nowLocal() const { return QDateTime::fromMSecsSinceEpoch(nowMs()); }
};

class SystemClock final : public Clock {
public:
    qint64 nowMs() const override;
};

// A clock that stands still until told to move; thread-safe for reads from workers.
class ManualClock final : public Clock {
public:
    explicit ManualClock(qint64 startMs = 0) : m_ms(startMs) {}
    qint64 nowMs() const override { return m_ms.loadRelaxed(); }
    void setMs(qint64 ms) { m_ms.storeRelaxed(ms); }
    void advanceMs(qint64 deltaMs) { m_ms.fetchAndAddRelaxed(deltaMs); }

private:
    QAtomicInteger<qint64> m_ms;
};

} // namespace quillmere
