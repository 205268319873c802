#pragma once

#include "services/collab/collab_owner.h"
#include "services/cookbooks/cookbook_member.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace quillmere {

struct FamilyShares;

// Cookbook id -> its people in order; a cookbook nobody shares has no entry.
using CookbookMembersMap = QHash<QString, QList<CookbookMember>>;

// The people of each shared cookbook, from the server's shares or from what this device knows.
// Pure functions; any thread.
namespace cookbook_members {

// Granted cookbook shares first, then received ones; per share its owner, then the person it
// is shared with. A person with neither name nor picture is left out, and each person (by
// CookbookMember::key) is listed once per cookbook.
CookbookMembersMap fromShares(const FamilyShares& shares);

// What the device knows without the server: for each shared cookbook the owner the
// collaboration state recorded, then the signed-in user, by the same rules.
struct LocalKnowledge {
    QHash<QString, CollabOwner> ownersByCookbook; // every shared cookbook, with what is known of its owner
    std::optional<CookbookMember> signedInUser;
};
CookbookMembersMap fromDevice(const LocalKnowledge& known);

} // namespace cookbook_members

} // namespace quillmere
