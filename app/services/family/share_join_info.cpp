/*
 * Checks the answer to a join field by field and keeps the id, permission and ownership; the
 * resource type must be text but is not kept.
 */
#include "services/family/share_join_info.h"

namespace quillmere {

std::optional<ShareJoinInfo> ShareJoinInfo::fromAnswer(const Json& answer)
{
    if (!answer.is_object())
        return std::nullopt;
    const Json* type = jsonMember(answer, "resourceType");
    const Json* id = jsonMember(answer, "resourceId");
    if (!type || !type->is_string() || !id || !id->is_string())
        return std::nullopt;
    ShareJoinInfo info;
    info.resourceId = jsonStringValue(*id);
    // A null permission counts as absent and leaves the default "read".
    if (const Json* permission = jsonMember(answer, "permission"); permission && !permission->is_null()) {
        if (!permission->is_string())
            return std::nullopt;
        info.permission = jsonStringValue(*permission);
    }
    const Json* owner = jsonMember(answer, "owner");
    // An "owner" of 1 or "true" does not fail the answer; it reads as not owning.
    info.isOwner = owner && owner->is_boolean() && owner->get<bool>();
    return info;
}

} // namespace quillmere
