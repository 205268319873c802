/*
 * Checks how AuthUser is read from JSON, written back and shown by name. A table of documents runs
 * through fromJson, which answers with either a user or an error text, and the fields of each
 * parsed user are compared with its row. Two further tests cover the way out: toJson followed by
 * fromJson again, and displayName on users filled in by hand.
 */
#include "services/account/auth_user.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

namespace quillmere {

namespace {

// The defaults describe a user read from a bare id, so a row states just what differs from that.
// When parses is false, the fields after it are not looked at.
struct UserCase {
    const char* name;
    const char* json;
    bool parses;
    const char* expectedName = nullptr;   // nullptr: none
    const char* expectedAvatar = nullptr; // nullptr: none
    const char* expectedDiscord = nullptr;
    const char* role = "user";
    bool hasCreatedAt = false;
};

class AuthUserFromJson : public testing::TestWithParam<UserCase> {};

} // namespace

TEST_P(AuthUserFromJson, ReadsStrictly)
{
    const UserCase& c = GetParam();
    const AuthUserRead read = AuthUser::fromJson(Json::parse(c.json));
    // ASSERT ends the test on a mismatch, so the dereference of read.user below can't meet an
    // empty optional; rows that must fail return before it.
    ASSERT_EQ(read.user.has_value(), c.parses) << read.error.toStdString();
    if (!c.parses) {
        EXPECT_FALSE(read.error.isEmpty());
        return;
    }
    const AuthUser& user = *read.user;
    const auto expectOptional = [](const std::optional<QString>& value, const char* expected) {
        if (expected)
            EXPECT_EQ(value, std::optional<QString>(QString::fromUtf8(expected)));
        else
            EXPECT_FALSE(value.has_value());
    };
    expectOptional(user.name, c.expectedName);
    expectOptional(user.avatarUrl, c.expectedAvatar);
    expectOptional(user.discordId, c.expectedDiscord);
    EXPECT_EQ(user.role, QString::fromUtf8(c.role));
    EXPECT_EQ(user.createdAt.has_value(), c.hasCreatedAt);
}

// A wrong type fails the whole read, while null counts as absent, except for id, which has to be a
// string. createdAt shows both sides: the text "yesterday" gives a user without a date, the number
// 1700000000000 gives an error.
INSTANTIATE_TEST_SUITE_P(Cases, AuthUserFromJson, testing::Values(
    UserCase{"full", R"({"id":"u1","email":"a@b.c","name":"Ann","avatarUrl":"/a.jpg","role":"admin","discordId":"d1","createdAt":"2025-01-02T03:04:05Z"})",
             true, "Ann", "/a.jpg", "d1", "admin", true},
    UserCase{"bare_id", R"({"id":"u1"})", true},
    UserCase{"snake_case_aliases", R"({"id":"u1","avatar_url":"/s.jpg","discord_id":"d2"})", true, nullptr, "/s.jpg", "d2"},
    UserCase{"camel_case_null_falls_to_alias", R"({"id":"u1","avatarUrl":null,"avatar_url":"/s.jpg"})", true, nullptr, "/s.jpg"},
    UserCase{"camel_case_wins_over_alias", R"({"id":"u1","avatarUrl":"/c.jpg","avatar_url":"/s.jpg"})", true, nullptr, "/c.jpg"},
    UserCase{"nulls_read_as_defaults", R"({"id":"u1","email":null,"name":null,"role":null})", true},
    UserCase{"unparsable_created_at_is_none", R"({"id":"u1","createdAt":"yesterday"})", true},
    UserCase{"no_id", R"({"email":"a@b.c"})", false},
    UserCase{"null_id", R"({"id":null})", false},
    UserCase{"number_id", R"({"id":7})", false},
    UserCase{"number_email", R"({"id":"u1","email":7})", false},
    UserCase{"object_name", R"({"id":"u1","name":{}})", false},
    UserCase{"number_created_at", R"({"id":"u1","createdAt":1700000000000})", false},
    UserCase{"not_an_object", R"(["u1"])", false}),
    test::ParamName{});

TEST(AuthUser, WritesCamelCaseWithNullsAndNoRole)
{
    const AuthUser user = *AuthUser::fromJson(Json::parse(
        R"({"id":"u1","email":"a@b.c","role":"admin","avatar_url":"/s.jpg","discord_id":"d2","createdAt":"2025-01-02T03:04:05Z"})")).user;
    EXPECT_EQ(writeJsonText(user.toJson()),
              QStringLiteral(R"({"id":"u1","email":"a@b.c","name":null,"avatarUrl":"/s.jpg","discordId":"d2","createdAt":"2025-01-02T03:04:05.000Z"})"));
    // The admin role is not in the written text, so reading it back gives the default "user".
    const AuthUser back = *AuthUser::fromJson(user.toJson()).user;
    EXPECT_EQ(back.role, QStringLiteral("user"));
    EXPECT_EQ(back.avatarUrl, user.avatarUrl);
}

TEST(AuthUser, DisplayNameIsTheNameElseTheMailboxPart)
{
    // A name that is present but empty still counts as the name. Only std::nullopt falls back to
    // the email: the part before the @, or the whole text when there is no @.
    const struct {
        std::optional<QString> name;
        QString email;
        QString expected;
    } cases[] = {
        {QStringLiteral("Ann"), QStringLiteral("ann@example.org"), QStringLiteral("Ann")},
        {QString(), QStringLiteral("ann@example.org"), QString()},
        {std::nullopt, QStringLiteral("ann@example.org"), QStringLiteral("ann")},
        {std::nullopt, QStringLiteral("ann"), QStringLiteral("ann")},
        {std::nullopt, QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email.toStdString());
        AuthUser user;
        user.name = c.name;
        user.email = c.email;
        EXPECT_EQ(user.displayName(), c.expected);
    }
}

} // namespace quillmere
