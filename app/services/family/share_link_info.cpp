/*
 * Checks the whole answer to a link request before building a value from it; the code and the
 * resource fields are checked but not kept.
 */
#include "services/family/share_link_info.h"

#include "utils/iso8601.h"

namespace quillmere {

namespace {

bool isText(const Json& object, std::string_view key)
{
    const Json* value = jsonMember(object, key);
    return value && value->is_string();
}

bool absentOrText(const Json& object, std::string_view key)
{
    const Json* value = jsonMember(object, key);
    // A key that is there with null is not text, so it fails; only a missing key may pass.
    return !value || value->is_string();
}

} // namespace

std::optional<ShareLinkInfo> ShareLinkInfo::fromAnswer(const Json& answer)
{
    if (!answer.is_object() || !isText(answer, "code") || !isText(answer, "url") || !isText(answer, "expiresAt")
        || !absentOrText(answer, "resourceType") || !absentOrText(answer, "resourceId"))
        return std::nullopt;
    const std::optional<QDateTime> expires = parseIso8601(jsonString(answer, "expiresAt"));
    // Text that does not parse as a date rejects the link.
    if (!expires)
        return std::nullopt;
    return ShareLinkInfo{jsonString(answer, "url"), *expires};
}

} // namespace quillmere
