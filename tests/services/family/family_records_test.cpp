/*
 * Checks how family records are read from JSON: a whole family with its members, the preview of an
 * invite, the join link and the list of other members. The two table tests parse the text of each
 * case, hand it to the type's fromJson and flatten the result into one line, so a single string
 * comparison covers several fields. A null summary marks input that has to be refused as a whole.
 * The other two tests call one method on a family that is filled by hand or read from JSON.
 */
#include "services/family/family_info.h"

#include <gtest/gtest.h>

namespace quillmere {

namespace family_records_test {

// Takes only the value of the parse result, so malformed text is not reported here. Keep the JSON
// of the cases well formed, or a case that expects a refusal may pass for another reason than the
// one it names.
Json json(const char* text)
{
    return parseJson(QByteArrayView(text)).value;
}

// One row for both table tests: the label shown in a failure, the JSON text and the line it should
// flatten to.
struct RecordCase {
    const char* name;
    const char* object;
    const char* summary; // what reads, or null for an unreadable object
};

QString familyLine(const FamilyInfo& f)
{
    QStringList members;
    for (const FamilyMemberInfo& m : f.members)
        members.append(m.userId + u':' + m.role + u':' + m.displayName());
    // The four texts go in with one arg call, so a %2 inside the name is not taken for a marker.
    // The later calls fill the lowest marker left, %5 to %9, so their order matters. Booleans read
    // 1 or 0.
    return QStringLiteral("%1 %2 %3 %4 max=%5 role=%6 owner=%7 admin=%8 [%9]")
        .arg(f.id, f.name, f.ownerId, f.inviteCode)
        .arg(f.maxMembers)
        .arg(f.myRole)
        .arg(f.isOwner())
        .arg(f.isAdmin())
        .arg(members.join(u','));
}

TEST(FamilyRecords, AFamilyReadsAsTabledAndAWrongTypeSpoilsTheWhole)
{
    // In the full case a member without a name shows the e-mail up to the @ (ben), an empty name
    // stays empty, and no name with a null e-mail gives Unknown; a missing role reads as member.
    // Owner and admin follow myRole, not ownerId, and an owner counts as admin too. The limit must
    // be written as an integer: 5.0 is refused just like 5.5.
    const RecordCase cases[] = {
        {"full", R"({"id":"f","name":"Home","ownerId":"u1","inviteCode":"ab12cd34","maxMembers":6,"myRole":"owner",
            "createdAt":"2025-01-01T00:00:00Z","members":[{"userId":"u1","name":"Ann","role":"owner","joinedAt":"x"},
            {"userId":"u2","email":"ben@example.org"},{"userId":"u3","name":""},{"userId":"u4","email":null}]})",
            "f Home u1 ab12cd34 max=6 role=owner owner=1 admin=1 [u1:owner:Ann,u2:member:ben,u3:member:,u4:member:Unknown]"},
        {"defaults", R"({"id":"f","name":"Home","ownerId":"u1","inviteCode":"c"})",
            "f Home u1 c max=5 role=member owner=0 admin=0 []"},
        {"admin", R"({"id":"f","name":"Home","ownerId":"u1","inviteCode":"c","myRole":"admin"})",
            "f Home u1 c max=5 role=admin owner=0 admin=1 []"},
        {"nulls are absent", R"({"id":"f","name":"Home","ownerId":"u1","inviteCode":"c","maxMembers":null,"members":null})",
            "f Home u1 c max=5 role=member owner=0 admin=0 []"},
        {"no id", R"({"name":"Home","ownerId":"u1","inviteCode":"c"})", nullptr},
        {"numeric name", R"({"id":"f","name":7,"ownerId":"u1","inviteCode":"c"})", nullptr},
        {"limit not an integer", R"({"id":"f","name":"H","ownerId":"u1","inviteCode":"c","maxMembers":5.5})", nullptr},
        {"limit as 5.0", R"({"id":"f","name":"H","ownerId":"u1","inviteCode":"c","maxMembers":5.0})", nullptr},
        {"limit as text", R"({"id":"f","name":"H","ownerId":"u1","inviteCode":"c","maxMembers":"5"})", nullptr},
        {"role not text", R"({"id":"f","name":"H","ownerId":"u1","inviteCode":"c","myRole":true})", nullptr},
        {"members not a list", R"({"id":"f","name":"H","ownerId":"u1","inviteCode":"c","members":{}})", nullptr},
        {"member without id", R"({"id":"f","name":"H","ownerId":"u1","inviteCode":"c","members":[{"name":"A"}]})", nullptr},
        {"member e-mail a number", R"({"id":"f","name":"H","ownerId":"u1","inviteCode":"c","members":[{"userId":"a","email":1}]})",
            nullptr},
        {"not an object", R"(["f"])", nullptr},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const std::optional<FamilyInfo> family = FamilyInfo::fromJson(json(c.object), &error);
        if (!c.summary) {
            EXPECT_FALSE(family);
            // Only the presence of a reason is checked, so its wording may change without touching
            // the table.
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        // Fatal, because the next line dereferences the optional. It ends the whole test, so the
        // rows after a wrongly refused one do not run.
        ASSERT_TRUE(family) << error.toStdString();
        EXPECT_EQ(familyLine(*family), QString::fromUtf8(c.summary));
    }
}

TEST(FamilyRecords, APreviewTakesAnyNumberAndWorksOutWhetherItIsFull)
{
    // No key is required: an empty object reads as 0 of 5. Without isFull the numbers decide, so 5
    // of 5 is full and 4 of 5 is not; with it the numbers are ignored, as 1 of 5 with true shows.
    // Reals lose their fraction (4.9 gives 4), and 1e300 is held at 2147483647, the largest int. A
    // value of the wrong type still refuses the whole preview.
    const RecordCase cases[] = {
        {"empty", "{}", "'' 0/5 full=0 member=0 owner=- current=-"},
        {"five of five is full", R"({"familyName":"Home","memberCount":5})", "'Home' 5/5 full=1 member=0 owner=- current=-"},
        {"four of five is not", R"({"familyName":"Home","memberCount":4})", "'Home' 4/5 full=0 member=0 owner=- current=-"},
        {"reals are truncated", R"({"memberCount":3.0,"maxMembers":4.9})", "'' 3/4 full=0 member=0 owner=- current=-"},
        {"the server's word on fullness wins", R"({"memberCount":1,"maxMembers":5,"isFull":true})",
            "'' 1/5 full=1 member=0 owner=- current=-"},
        {"everything", R"({"familyName":"Home","ownerName":"Ann","ownerAvatarUrl":"a.png","memberCount":2,"maxMembers":6,
            "isFull":false,"alreadyMember":true,"currentFamilyName":"Cabin"})",
            "'Home' 2/6 full=0 member=1 owner=Ann current=Cabin"},
        {"a huge count stays inside", R"({"memberCount":1e300})", "'' 2147483647/5 full=1 member=0 owner=- current=-"},
        {"count as text", R"({"memberCount":"3"})", nullptr},
        {"fullness as text", R"({"isFull":"yes"})", nullptr},
        {"name a number", R"({"familyName":3})", nullptr},
        {"owner a list", R"({"ownerName":[]})", nullptr},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<FamilyInvitePreview> preview = FamilyInvitePreview::fromJson(json(c.object));
        if (!c.summary) {
            EXPECT_FALSE(preview);
            continue;
        }
        ASSERT_TRUE(preview);
        // A dash stands for an absent name, which keeps it apart from one that is present but
        // empty.
        const QString line = QStringLiteral("'%1' %2/%3 full=%4 member=%5 owner=%6 current=%7")
                                 .arg(preview->familyName)
                                 .arg(preview->memberCount)
                                 .arg(preview->maxMembers)
                                 .arg(preview->isFull)
                                 .arg(preview->alreadyMember)
                                 .arg(preview->ownerName.value_or(QStringLiteral("-")),
                                     preview->currentFamilyName.value_or(QStringLiteral("-")));
        EXPECT_EQ(line, QString::fromUtf8(c.summary));
    }
}

// A slash, question mark or hash in the code is percent-encoded, since it would otherwise begin a
// new segment, a query or a fragment. Dots are not changed by such encoding, so ".." would climb a
// level in the path and gives no link, as does an empty code. The base ends in a slash, and the
// link must not double it.
TEST(FamilyRecords, TheJoinLinkCarriesTheCodeAsOneSegment)
{
    FamilyInfo family;
    const struct {
        const char* code;
        const char* link;
    } cases[] = {{"ab12cd34", "https://quillmere.app/family/join/ab12cd34"},
        {"a/b?c#d", "https://quillmere.app/family/join/a%2Fb%3Fc%23d"}, {"..", nullptr}, {"", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        family.inviteCode = QString::fromLatin1(c.code);
        const std::optional<QString> link = family.shareLink(QStringLiteral("https://quillmere.app/"));
        // Compares optionals, so a null link in the table asks for no link at all, not for an
        // empty text.
        EXPECT_EQ(link, c.link ? std::optional(QString::fromLatin1(c.link)) : std::nullopt);
    }
}

TEST(FamilyRecords, OtherMembersLeaveOutTheGivenUserInServerOrder)
{
    // The ids arrive as u3, u1, u2, so a result sorted by id (u2, u3) would fail.
    const std::optional<FamilyInfo> family = FamilyInfo::fromJson(json(
        R"({"id":"f","name":"H","ownerId":"u1","inviteCode":"c","members":[{"userId":"u3"},{"userId":"u1"},{"userId":"u2"}]})"));
    ASSERT_TRUE(family);
    QStringList others;
    for (const FamilyMemberInfo& member : family->otherMembers(QStringLiteral("u1")))
        others.append(member.userId);
    EXPECT_EQ(others, (QStringList{"u3", "u2"}));
}

} // namespace family_records_test

} // namespace quillmere
