/*
 * Decides from a role word and a family's data which actions are offered and how full the family
 * is. allows() looks up the role table, and canRemove() adds checks about the particular member on
 * top of it. Nothing here keeps state.
 */
#include "ui/screens/family/family_role_rules.h"

#include <algorithm>

namespace quillmere {

namespace {

struct RoleRow {
    FamilyAction action;
    bool owner;
    bool admin;
    bool member;
};

// One row per action, with columns in the order owner, admin, member. Leaving is the one action an
// owner lacks and the others have.
constexpr RoleRow kRoleTable[] = {
    {FamilyAction::see, true, true, true},
    {FamilyAction::invite, true, true, true},
    {FamilyAction::regenerateCode, true, false, false},
    {FamilyAction::removeMember, true, true, false},
    {FamilyAction::rename, true, false, false},
    {FamilyAction::deleteFamily, true, false, false},
    {FamilyAction::leave, false, true, true},
};

} // namespace

bool FamilyRoleRules::allows(const QString& role, FamilyAction action)
{
    for (const RoleRow& row : kRoleTable) {
        if (row.action != action)
            continue;
        if (role == u"owner")
            return row.owner;
        if (role == u"admin")
            return row.admin;
        // Any other word the server sends is read as a plain member.
        return row.member;
    }
    // An action without a row is refused for all roles.
    return false;
}

bool FamilyRoleRules::canRemove(const FamilyInfo& family, const FamilyMemberInfo& member,
    const std::optional<QString>& viewerId, const std::optional<QString>& lastReadOwnerId)
{
    // Both the family's own admin check and the table must agree.
    if (!family.isAdmin() || !allows(family.myRole, FamilyAction::removeMember))
        return false;
    if (member.isOwner())
        return false;
    if (viewerId && member.userId == *viewerId)
        return false;
    return !(lastReadOwnerId && member.userId == *lastReadOwnerId);
}

QString FamilyRoleRules::initial(const FamilyMemberInfo& member)
{
    const QString name = member.displayName();
    return name.isEmpty() ? QString() : name.left(1).toUpper();
}

double FamilyRoleRules::fill(const FamilyInfo& family)
{
    if (family.maxMembers < 1)
        return 1.0;
    // 3 members of 6 give 0.5; 7 of 6 would give 1.17 and is cut to 1.
    return std::clamp(double(family.members.size()) / family.maxMembers, 0.0, 1.0);
}

bool FamilyRoleRules::isFull(const FamilyInfo& family)
{
    return family.members.size() >= family.maxMembers;
}

} // namespace quillmere
