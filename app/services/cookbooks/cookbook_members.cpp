/*
 * Builds the list of people per cookbook, either from the server's shares or from locally known
 * owners. Both builders feed one helper, which drops blank people and repeats. The order of their
 * calls is the order in which people are shown.
 */
#include "services/cookbooks/cookbook_members.h"

#include "services/collab/collab_owner.h"
#include "services/family/family_share_info.h"

namespace quillmere::cookbook_members {

namespace {

bool isBlank(const std::optional<QString>& text)
{
    // An empty string counts as absent, but one made of spaces does not.
    return !text || text->isEmpty();
}

// Adds the person under the cookbook unless they are blank or already listed there.
void addPerson(CookbookMembersMap& map, QHash<QString, QSet<QString>>& seen, const QString& cookbookId,
    CookbookMember person)
{
    if (isBlank(person.name) && isBlank(person.avatarUrl))
        return;
    // This creates the key set on first use; the result map gets its entry only at the append, so
    // a cookbook without people stays out of it.
    QSet<QString>& keys = seen[cookbookId];
    const QString key = person.key();
    if (keys.contains(key))
        return;
    keys.insert(key);
    map[cookbookId].append(std::move(person));
}

} // namespace

CookbookMembersMap fromShares(const FamilyShares& shares)
{
    CookbookMembersMap map;
    // One set serves both lists, so a person met under granted shares is not added again from
    // received ones.
    QHash<QString, QSet<QString>> seen;
    for (const QList<FamilyShareInfo>* list : {&shares.granted, &shares.received}) {
        for (const FamilyShareInfo& share : *list) {
            if (!share.isCookbook())
                continue;
            addPerson(map, seen, share.resourceId, {share.ownerName, share.ownerAvatarUrl});
            addPerson(map, seen, share.resourceId, {share.sharedWithName, share.sharedWithAvatarUrl});
        }
    }
    return map;
}

CookbookMembersMap fromDevice(const LocalKnowledge& known)
{
    CookbookMembersMap map;
    QHash<QString, QSet<QString>> seen;
    for (auto it = known.ownersByCookbook.cbegin(); it != known.ownersByCookbook.cend(); ++it) {
        addPerson(map, seen, it.key(), {it->name, it->avatarUrl});
        if (known.signedInUser)
            addPerson(map, seen, it.key(), *known.signedInUser);
    }
    return map;
}

} // namespace quillmere::cookbook_members
