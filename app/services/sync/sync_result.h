#pragma once

#include <QString>

#include <optional>

namespace quillmere {

// The outcome of one sync run: what it sent and wrote, the server cursor it saved, or the text a
// user sees when it failed. A plain value.
struct SyncResult {
    bool success = false;
    int pushed = 0;
    int pulled = 0;
    std::optional<qint64> lastSyncAtMicros;
    std::optional<QString> error;

    static SyncResult failure(QString text) { return SyncResult{false, 0, 0, std::nullopt, std::move(text)}; }
    bool operator==(const SyncResult&) const = default;
};

} // namespace quillmere
