/*
 * Reads one suggested tag from JSON through a field reader, checking the reader once after all
 * fields, so a partly filled item is never returned.
 */
#include "services/community/community_tag_item.h"

#include "services/community/community_field_reader.h"

namespace quillmere {

CommunityRead<CommunityTagItem> CommunityTagItem::fromJson(const Json& value)
{
    CommunityFieldReader read(value, QStringLiteral("tag"));
    CommunityTagItem item;
    read.requiredText("tagName", item.tagName);
    std::optional<QString> displayName;
    read.optionalText("displayName", displayName);
    read.optionalText("emoji", item.emoji);
    read.checkFlag("isCurated");
    read.integer("useCount", item.useCount);
    if (!read.ok())
        return CommunityRead<CommunityTagItem>::failed(read.error());
    // A record with only the tagName "vegan" is therefore shown as "vegan".
    item.displayName = displayName.value_or(item.tagName);
    return {std::move(item), {}};
}

} // namespace quillmere
