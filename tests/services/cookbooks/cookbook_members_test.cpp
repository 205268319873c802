/*
 * Builds the list of people shown for each cookbook, either from family shares or from what the
 * device has recorded. The tests fill in the input structures by hand, with no database or server,
 * and compare the members' keys, so both the people and their order are checked. A cookbook with
 * nobody to show has no entry in the resulting map.
 */
#include "services/cookbooks/cookbook_members.h"

#include "services/collab/collab_owner.h"
#include "services/family/family_share_info.h"

#include <gtest/gtest.h>

namespace quillmere {

namespace cookbook_members_test {

using Person = std::pair<std::optional<QString>, std::optional<QString>>; // name, avatar

// Builds a share from the four fields that decide its members. The id comes from the cookbook
// alone, so several shares in a test may have the same one.
FamilyShareInfo share(const QString& cookbookId, Person owner, Person sharedWith,
    const QString& type = QStringLiteral("cookbook"))
{
    FamilyShareInfo info;
    info.id = QStringLiteral("s_") + cookbookId;
    info.resourceType = type;
    info.resourceId = cookbookId;
    info.permission = QStringLiteral("edit");
    info.ownerName = owner.first;
    info.ownerAvatarUrl = owner.second;
    info.sharedWithName = sharedWith.first;
    info.sharedWithAvatarUrl = sharedWith.second;
    return info;
}

// Reduces members to their keys, which join name and picture with a bar. Ben without a picture
// becomes "Ben|".
QStringList keysOf(const QList<CookbookMember>& members)
{
    QStringList keys;
    for (const CookbookMember& member : members)
        keys.append(member.key());
    return keys;
}

const QString kAnnPicture = QStringLiteral("https://pics.example/ann.png");


// One share names two people, and the owner comes before the person it is shared with.
TEST(CookbookMembers, AnOwnerSharingWithOnePersonGivesTwoMembersOwnerFirst)
{
    FamilyShares shares;
    shares.granted = {share(QStringLiteral("cb"), {QStringLiteral("Ann"), kAnnPicture}, {QStringLiteral("Ben"), std::nullopt})};
    const CookbookMembersMap map = cookbook_members::fromShares(shares);
    EXPECT_EQ(keysOf(map.value(QStringLiteral("cb"))), (QStringList{QStringLiteral("Ann|") + kAnnPicture, QStringLiteral("Ben|")}));
}

// For "cb" the first share gives Ann and Ben, the second adds only Cleo, and the received share
// adds nobody new. Repeats are dropped per cookbook, so "other" starts afresh and lists its owner
// Ben before Ann.
TEST(CookbookMembers, WalksGrantedBeforeReceivedAndListsEachPersonOncePerCookbook)
{
    FamilyShares shares;
    shares.granted = {
        share(QStringLiteral("cb"), {QStringLiteral("Ann"), kAnnPicture}, {QStringLiteral("Ben"), std::nullopt}),
        share(QStringLiteral("cb"), {QStringLiteral("Ann"), kAnnPicture}, {QStringLiteral("Cleo"), std::nullopt}),
        // Another kind of resource never adds members, even under a cookbook's id.
        share(QStringLiteral("cb"), {QStringLiteral("Dan"), std::nullopt}, {QStringLiteral("Eve"), std::nullopt},
            QStringLiteral("shopping_list")),
    };
    // The same people met again in a received share of the same cookbook, and of another one.
    shares.received = {
        share(QStringLiteral("cb"), {QStringLiteral("Ben"), std::nullopt}, {QStringLiteral("Ann"), kAnnPicture}),
        share(QStringLiteral("other"), {QStringLiteral("Ben"), std::nullopt}, {QStringLiteral("Ann"), kAnnPicture}),
    };
    const CookbookMembersMap map = cookbook_members::fromShares(shares);
    EXPECT_EQ(keysOf(map.value(QStringLiteral("cb"))),
        (QStringList{QStringLiteral("Ann|") + kAnnPicture, QStringLiteral("Ben|"), QStringLiteral("Cleo|")}));
    EXPECT_EQ(keysOf(map.value(QStringLiteral("other"))), (QStringList{QStringLiteral("Ben|"), QStringLiteral("Ann|") + kAnnPicture}));
    // Just "cb" and "other", so the walk adds no stray entries.
    EXPECT_EQ(map.size(), 2);
}

TEST(CookbookMembers, APersonWithoutNameOrPictureIsLeftOutButABlankNameCounts)
{
    FamilyShares shares;
    // In "cb" the owner has neither name nor picture and is skipped, while a name of two spaces
    // still counts as a person. In "cb2" empty strings are treated like absent values, so nobody
    // is left.
    shares.granted = {share(QStringLiteral("cb"), {std::nullopt, std::nullopt}, {QStringLiteral("  "), std::nullopt}),
        share(QStringLiteral("cb2"), {QString(), QString()}, {std::nullopt, std::nullopt})};
    const CookbookMembersMap map = cookbook_members::fromShares(shares);
    ASSERT_EQ(map.value(QStringLiteral("cb")).size(), 1);
    // The blank name trims to nothing, so the initial falls back to a question mark.
    EXPECT_EQ(map.value(QStringLiteral("cb")).front().initial(), "?");
    EXPECT_FALSE(map.contains(QStringLiteral("cb2")));
}

TEST(CookbookMembers, InitialIsTheFirstCharacterOfTheTrimmedNameInUpperCase)
{
    // The emoji takes two UTF-16 units, so cutting off a single QChar would leave half a
    // character. The accented letter shows that upper-casing goes beyond ASCII.
    const QList<std::pair<std::optional<QString>, QString>> cases = {
        {QStringLiteral("ann"), QStringLiteral("A")},
        {QStringLiteral("  ben "), QStringLiteral("B")},
        {QStringLiteral("éva"), QStringLiteral("É")},
        {QStringLiteral("😀 smile"), QStringLiteral("😀")},
        {QStringLiteral("   "), QStringLiteral("?")},
        {std::nullopt, QStringLiteral("?")},
    };
    for (const auto& [name, initial] : cases) {
        SCOPED_TRACE(name.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ((CookbookMember{name, std::nullopt}).initial(), initial);
    }
}

// Without shares, the recorded owner comes first and the signed-in user second. In "mine" both are
// Ben without a picture, so they have the same key and merge into one member, although the owner
// record also holds a user id.
TEST(CookbookMembers, TheDeviceKnowsTheRecordedOwnerAndTheSignedInUser)
{
    cookbook_members::LocalKnowledge known;
    known.ownersByCookbook.insert(QStringLiteral("shared"), CollabOwner{QStringLiteral("u9"), QStringLiteral("Ann"), kAnnPicture});
    known.ownersByCookbook.insert(QStringLiteral("mine"), CollabOwner{QStringLiteral("u1"), QStringLiteral("Ben"), std::nullopt});
    // An owner record with no name or picture adds nobody, which leaves the signed-in user alone.
    known.ownersByCookbook.insert(QStringLiteral("unknown owner"), CollabOwner{});
    known.signedInUser = CookbookMember{QStringLiteral("Ben"), std::nullopt};

    const CookbookMembersMap map = cookbook_members::fromDevice(known);

    EXPECT_EQ(keysOf(map.value(QStringLiteral("shared"))), (QStringList{QStringLiteral("Ann|") + kAnnPicture, QStringLiteral("Ben|")}));
    EXPECT_EQ(keysOf(map.value(QStringLiteral("mine"))), QStringList{QStringLiteral("Ben|")});
    EXPECT_EQ(keysOf(map.value(QStringLiteral("unknown owner"))), QStringList{QStringLiteral("Ben|")});

    // With no user either, the cookbook has no members, and its entry disappears instead of
    // staying as an empty list.
    known.signedInUser.reset();
    EXPECT_FALSE(cookbook_members::fromDevice(known).contains(QStringLiteral("unknown owner")));
}

} // namespace cookbook_members_test

} // namespace quillmere
