#pragma once

#include "providers/observable.h"
#include "providers/sync_state.h"

namespace quillmere {

// Holds the sync state that the shell watches. It starts idle with no sync yet; the sync engine
// publishes into it. Owned by the application context; UI thread.
class SyncNotifier final {
public:
    SyncNotifier() = default;
    SyncNotifier(const SyncNotifier&) = delete;
    SyncNotifier& operator=(const SyncNotifier&) = delete;

    const SyncState& value() const { return m_state.value(); }
    const ValueSource<SyncState>& state() const { return m_state; }

    void publish(SyncState next) { m_state.set(std::move(next)); }

private:
    Observable<SyncState> m_state;
};

} // namespace quillmere
