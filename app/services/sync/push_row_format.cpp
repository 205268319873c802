/*
 * Builds the wire object of a journal deletion and picks the image path a row may send.
 */
#include "services/sync/push_row_format.h"

#include "services/images/image_paths.h"
#include "services/sync/wire_object_fields.h"

namespace quillmere {

std::optional<QString> PushRowFormat::serverImagePath(const std::optional<QString>& imagePath,
    const std::optional<QString>& imageServerPath)
{
    // An empty server path counts as unset and falls through to the image path.
    if (imageServerPath && !imageServerPath->isEmpty())
        return imageServerPath;
    // A path that is no server path is not sent.
    if (imagePath && isServerPath(*imagePath))
        return imagePath;
    return std::nullopt;
}

Json PushRowFormat::deletion(const JournalEntry& entry)
{
    WireObjectFields o(3);
    o.text("entity", entry.entity);
    o.text("id", entry.entityId);
    o.time("deletedAt", entry.deletedAt);
    return o.take();
}

} // namespace quillmere
