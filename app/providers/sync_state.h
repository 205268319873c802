#pragma once

#include <QDateTime>

#include <optional>

namespace quillmere {

enum class SyncStatus { idle, syncing, success };

// What the sidebar's account row and the account screen show of the cloud sync: whether a run
// is going and when the last one ended. Immutable; any thread.
struct SyncState {
    SyncStatus status = SyncStatus::idle;
    std::optional<QDateTime> lastSyncAt;
    int pushedCount = 0;
    int pulledCount = 0;

    bool operator==(const SyncState&) const = default;
};

} // namespace quillmere
