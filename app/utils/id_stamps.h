#pragma once

#include <QString>
#include <QtGlobal>

#include <mutex>

namespace quillmere {

class Clock;

// Millisecond stamps for ids of the form prefix + time ("item_1712345678901"): each stamp is the
// clock's time or one more than the stamp before, so ids made within one millisecond never
// collide. One per database (AppDatabase::idStamps), shared by every DAO over it; any thread.
class IdStamps {
public:
    explicit IdStamps(Clock& clock) : m_clock(clock) {}

    qint64 next();
    // The first of `count` stamps in a row, as `count` calls of next() would give them, with one
    // read of the clock: a paste of a long list takes hundreds at once.
    qint64 nextRun(qint64 count);
    QString nextId(const QString& prefix) { return prefix + QString::number(next()); }
    // Microsecond stamps by the same rule, for the ids written with the time in µs; the
    // clock counts milliseconds, so a stamp is its millisecond times 1000 or one more than the last.
    qint64 nextMicros();

private:
    Clock& m_clock;
    std::mutex m_mutex;
    qint64 m_last = 0;
    qint64 m_lastMicros = 0;
};

} // namespace quillmere
