#pragma once

#include "services/community/community_read.h"
#include "utils/json.h"

#include <QString>

#include <optional>

namespace quillmere {

// One tag the service suggests (trending or found by a search): the key a feed filters by, the
// name shown (the key when the server gives none), an emoji and how many items carry it (0 when
// not given). A plain value.
struct CommunityTagItem {
    QString tagName;
    QString displayName;
    std::optional<QString> emoji;
    qint64 useCount = 0;

    // "tagName" is required; "displayName", "emoji", "isCurated" and "useCount" are optional, and
    // any of them present with another kind fails the record.
    static CommunityRead<CommunityTagItem> fromJson(const Json& value);
    bool operator==(const CommunityTagItem&) const = default;
};

} // namespace quillmere
