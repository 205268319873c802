#pragma once

#include <QString>

#include <optional>

#include "database/sync_journal.h"
#include "utils/json.h"

namespace quillmere {

// What the push's wire holds beside the table rows, whose objects are generated from the schema
// (services/sync/sync_wire_rows.h): the journal's deletions and the rule for a photo's path.
// Pure functions; any thread.
class PushRowFormat {
public:
    // The journal's parent id is not sent.
    static Json deletion(const JournalEntry& entry);

    // image_server_path when set, else image_path when it is a server path, else none.
    static std::optional<QString> serverImagePath(const std::optional<QString>& imagePath,
        const std::optional<QString>& imageServerPath);
};

} // namespace quillmere
