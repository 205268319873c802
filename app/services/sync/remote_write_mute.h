#pragma once

#include <QtGlobal>

#include <optional>

namespace quillmere {

class Clock;

// Keeps the table-change notices of remote writes (pulled pages, remote deletions, the shared
// lists' answers) out of the local-change stream. A depth counter rather than one shared instant:
// with an instant, the first of two overlapping remote writes to end would unmute the other.
// Notices are dropped while any remote write runs and for the tail (800 ms) after the last ends. A
// user edit inside the window starts no sync by itself; the next run finds it through its
// timestamps and the journal. Owned by SyncService; UI thread.
class RemoteWriteMute final {
public:
    static constexpr qint64 tailMs = 800;

    explicit RemoteWriteMute(const Clock& clock) : m_clock(clock) {}
    RemoteWriteMute(const RemoteWriteMute&) = delete;
    RemoteWriteMute& operator=(const RemoteWriteMute&) = delete;

    void begin() { ++m_depth; }
    void end();
    bool muted() const;

    // Brackets one remote write; the tail starts when it ends, however it ends.
    class Scope {
    public:
        explicit Scope(RemoteWriteMute& mute) : m_mute(mute) { m_mute.begin(); }
        ~Scope() { m_mute.end(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RemoteWriteMute& m_mute;
    };

private:
    const Clock& m_clock;
    int m_depth = 0;
    std::optional<qint64> m_quietFromMs;
};

} // namespace quillmere
