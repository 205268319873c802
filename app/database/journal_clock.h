#pragma once

#include <QtGlobal>

#include <limits>
#include <mutex>

namespace quillmere {

class Clock;

// Stamps sync-journal entries so that acknowledging can never drop an entry it did not see:
// every stamp handed out after a mark is later than that mark, even within the same
// millisecond of the device clock. Owned by AppDatabase; stamps are taken on the worker,
// marks on the caller's thread, hence the mutex.
class JournalClock {
public:
    explicit JournalClock(Clock& clock) : m_clock(clock) {}

    // Milliseconds since the epoch for an entry being written now.
    qint64 stamp();
    // A time at or after every stamp given so far and before every later one.
    qint64 mark();
    qint64 nowMs() const;

private:
    Clock& m_clock;
    std::mutex m_mutex;
    qint64 m_lastStamp = std::numeric_limits<qint64>::min();
    qint64 m_mark = std::numeric_limits<qint64>::min();
};

} // namespace quillmere
