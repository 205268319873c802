#pragma once

#include <QString>

#include <optional>

namespace quillmere {

// How a restore ended: the summary or the error, as the user reads it, and the cookbook the
// last imported recipes went into (none when no cookbook was imported). A plain value.
struct ImportResult {
    bool success = false;
    QString message;
    std::optional<QString> cookbookId;

    bool operator==(const ImportResult&) const = default;
};

} // namespace quillmere
