#pragma once

#include "services/family/family_info.h"

#include <QString>

#include <optional>

namespace quillmere {

// What the family page offers, one row of the role table each.
enum class FamilyAction { see, invite, regenerateCode, removeMember, rename, deleteFamily, leave };

// The one table of who may do what on the family page: owner, admin, member. The server checks
// every request again; the page only leaves out what a role cannot do. Pure.
class FamilyRoleRules final {
public:
    FamilyRoleRules() = delete;

    static bool allows(const QString& role, FamilyAction action);
    // The remove button of a member's row: for an owner or admin viewer only, and never on an
    // owner's row, the viewer's own row or the row of the owner the service last read.
    static bool canRemove(const FamilyInfo& family, const FamilyMemberInfo& member, const std::optional<QString>& viewerId,
        const std::optional<QString>& lastReadOwnerId);
    // The letter of a member's avatar: the display name's first character in capitals (the
    // e-mail's before its "@", else "U" of "Unknown"); empty for an empty name.
    static QString initial(const FamilyMemberInfo& member);
    // The share of the member limit taken, kept between 0 and 1; full when the limit is below 1.
    static double fill(const FamilyInfo& family);
    static bool isFull(const FamilyInfo& family);
};

} // namespace quillmere
