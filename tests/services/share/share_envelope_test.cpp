/*
 * Checks how the JSON behind a share link becomes a ShareEnvelope, and how that JSON is fetched.
 * One group gives literal JSON to ShareEnvelope::read, which forgives wrong or absent members but
 * refuses a body that is not an object. pictureUrl is tested apart from any request, on a base
 * address, a code and a path. The fixture's tests run ShareEnvelopeClient against the harness's
 * fake server, where a fault set for the GET path decides the answer and the result carries either
 * an envelope or an error kind.
 */
#include "services/share/share_envelope.h"
#include "services/share/share_envelope_client.h"

#include "support/await_task.h"
#include "support/share_harness.h"

#include <gtest/gtest.h>

namespace quillmere {

using test::await;

namespace share_payload_test {

// EXPECT_TRUE records a failure and carries on, so a typo in a literal shows up with the parser's
// own message.
Json parsed(const char* text)
{
    const JsonParseResult result = parseJson(QByteArrayView(text));
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    return result.value;
}

// For documents that must be readable. If one is not, the test is marked failed and gets a default
// envelope, so the caller's checks never touch an empty optional.
ShareEnvelope read(const char* text)
{
    const std::optional<ShareEnvelope> envelope = ShareEnvelope::read(parsed(text));
    EXPECT_TRUE(envelope);
    return envelope.value_or(ShareEnvelope{});
}

class SharePayloadLoad : public ::testing::Test {
protected:
    SharePayloadLoad() : client(h.account.http, h.account.fake.baseUrl()) {}

    ShareLoadResult load(const QString& code) { return await(client.load(code)); }

    // Must stay above client, whose constructor takes the HTTP object and address from it: members
    // are built in the order they are declared.
    test::ShareHarness h;
    ShareEnvelopeClient client;
};

TEST(SharePayload, ARecipeMemberWinsOverRecipes)
{
    const ShareEnvelope envelope = read(R"({"recipe":{"title":"One"},"recipes":[{"title":"A"},{"title":"B"}]})");
    ASSERT_EQ(envelope.recipes.size(), 1);
    EXPECT_EQ(jsonString(envelope.recipes.constFirst(), "title"), "One");

    // A null recipe counts as absent, so the list is used. The 3 in it is no object and is
    // dropped, which moves B from index 2 to index 1.
    const ShareEnvelope cookbook = read(R"({"type":"cookbook","recipe":null,"recipes":[{"title":"A"},3,{"title":"B"}],
        "cookbook":{"name":"Sunday"}})");
    EXPECT_EQ(cookbook.type, ShareType::cookbook);
    ASSERT_EQ(cookbook.recipes.size(), 2);
    EXPECT_EQ(jsonString(cookbook.recipes.at(1), "title"), "B");
    EXPECT_EQ(cookbook.cookbookName, "Sunday");
}

TEST(SharePayload, ListItemsAreReadOnlyAtTheTopLevel)
{
    const ShareEnvelope top = read(R"({"type":"shopping_list","shoppingList":{"name":"Week","color":null},
        "items":[{"name":"milk"}]})");
    EXPECT_EQ(top.type, ShareType::shoppingList);
    EXPECT_EQ(top.listName, "Week");
    EXPECT_FALSE(top.listColor);
    EXPECT_EQ(top.items.size(), 1);

    // The same item one level down is ignored, so a sender that nests its items gives an empty
    // list and not an error.
    const ShareEnvelope inside = read(R"({"type":"shopping_list","shoppingList":{"name":"Week","items":[{"name":"milk"}]}})");
    EXPECT_TRUE(inside.items.isEmpty());
}

TEST(SharePayload, AnUnknownOrMissingTypeIsARecipeShare)
{
    // The number 4 is a value of the wrong kind, not an unknown word, yet it ends in the same
    // default.
    for (const char* text : {R"({"type":"video"})", R"({})", R"({"type":4})"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(read(text).type, ShareType::recipe);
    }
}

TEST(SharePayload, TheSharerIsReadLenientlyAndOnlyAnHttpsAvatarIsOffered)
{
    // The name is a number and is treated as absent, so sharerName() falls back to "Someone". The
    // bad member must not cost the id and the avatar beside it.
    const ShareEnvelope envelope = read(R"({"type":"cookbook","kind":"collab","expiresAt":"2030-05-01T10:00:00Z",
        "sharedBy":{"id":"u1","name":7,"avatarUrl":"https://cdn.example/a.png"}})");
    EXPECT_TRUE(envelope.isCollabCookbook());
    EXPECT_EQ(envelope.sharedBy.id, "u1");
    EXPECT_EQ(envelope.sharerName(), "Someone");
    EXPECT_EQ(envelope.sharedBy.avatarUrl, "https://cdn.example/a.png");
    ASSERT_TRUE(envelope.expiresAt);
    // Compared as milliseconds since the epoch, so it does not matter in which time zone form the
    // parsed date is held.
    EXPECT_EQ(envelope.expiresAt->toMSecsSinceEpoch(), QDateTime(QDate(2030, 5, 1), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch());

    // Plain http, a local file, a relative path and a script: none is an https address. Each loses
    // the avatar alone, while the name next to it is kept.
    for (const char* avatar : {"http://cdn.example/a.png", "file:///etc/passwd", "u1/avatar.jpg", "javascript:alert(1)"}) {
        SCOPED_TRACE(avatar);
        Json value = share_payload_test::parsed(R"({"sharedBy":{"name":"Ann"}})");
        value["sharedBy"]["avatarUrl"] = avatar;
        const std::optional<ShareEnvelope> envelope = ShareEnvelope::read(value);
        ASSERT_TRUE(envelope);
        EXPECT_FALSE(envelope->sharedBy.avatarUrl);
        EXPECT_EQ(envelope->sharerName(), "Ann");
    }
    // An unreadable date costs just that field, whereas a root that is not an object, as in the
    // next check, gives no envelope at all.
    EXPECT_FALSE(read(R"({"expiresAt":"next week"})").expiresAt);
    EXPECT_FALSE(ShareEnvelope::read(share_payload_test::parsed("[1]")));
}

TEST(SharePayload, PicturePathsAreEncodedSegmentBySegmentAndNeverClimb)
{
    const QUrl base(QStringLiteral("https://api.example/"));
    // "none" stands for an empty result, so refused and accepted paths can be compared as plain
    // strings.
    const auto url = [&](const char* code, const char* path) {
        const std::optional<QUrl> address = ShareEnvelopeClient::pictureUrl(base, QString::fromUtf8(code), QString::fromUtf8(path));
        return address ? address->toString(QUrl::FullyEncoded).toStdString() : std::string("none");
    };
    EXPECT_EQ(url("ab1", "u1/c12.jpg"), "https://api.example/v1/web/images/share/ab1/u1/c12.jpg");
    // The code is one segment, so its slash becomes %2F, while the slash in the path stays a
    // separator. Inside a segment # and ? must be encoded, or they would start a fragment or a
    // query and cut the path short.
    EXPECT_EQ(url("a/b", "u 1/p#q?.jpg"), "https://api.example/v1/web/images/share/a%2Fb/u%201/p%23q%3F.jpg");
    // A leading, doubled or trailing slash makes an empty segment, and "." or ".." would be
    // resolved away to another address. One such segment refuses the whole path; it is not
    // repaired.
    for (const char* path : {"", "/u1/a.jpg", "u1//a.jpg", "u1/./a.jpg", "u1/../../v1/share", "..", "u1/"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(url("ab1", path), "none");
    }
}

TEST_F(SharePayloadLoad, ALinkOpensWithoutSignInAndGivesItsEnvelope)
{
    // Signing in first gives the last check its meaning: a token exists and is still not sent with
    // the request.
    h.signIn();
    test::FakeShare share;
    share.snapshot = QJsonObject{{QStringLiteral("title"), QStringLiteral("Soup")}};
    share.sharedBy = QJsonObject{{QStringLiteral("name"), QStringLiteral("Ann")}};
    const QString code = h.account.fake.shares().add(share);

    const ShareLoadResult result = load(code);
    ASSERT_EQ(result.status, ShareLoadStatus::loaded);
    EXPECT_TRUE(result.errorKind().isEmpty());
    ASSERT_EQ(result.envelope->recipes.size(), 1);
    EXPECT_EQ(jsonString(result.envelope->recipes.constFirst(), "title"), "Soup");
    EXPECT_EQ(result.envelope->sharerName(), "Ann");
    const auto& sent = h.account.fake.requests().constLast();
    EXPECT_EQ(sent.path, QStringLiteral("/v1/share/") + code);
    EXPECT_TRUE(sent.header("Authorization").isEmpty());
}

TEST_F(SharePayloadLoad, EachAnswerGivesItsErrorKind)
{
    const QString code = h.account.fake.shares().add({});
    const QString path = QStringLiteral("/v1/share/") + code;
    // A 200 whose body is an array is valid JSON but no envelope, so it is reported like a broken
    // answer, not as a failure of the server.
    const QList<std::tuple<const char*, test::FakeFault, const char*>> cases = {
        {"unknown", {404, R"({"error":"Share link not found"})"}, "expired"},
        {"expired", {410, "{}"}, "expired"},
        {"server error", {500, "{}"}, "failed"},
        {"bad body", {0, {}, 0, true}, "no_connection"},
        {"array body", {200, "[1,2]"}, "no_connection"},
        {"dropped", {0, {}, 0, false, test::FakeFault::Drop::beforeProcessing}, "no_connection"},
    };
    int call = 0;
    for (const auto& [name, fault, kind] : cases) {
        SCOPED_TRACE(name);
        // A dropped connection is sent again once by the network layer, so the drop, last, faults every call.
        const bool drop = fault.drop != test::FakeFault::Drop::none;
        // Faults are numbered by call. The first five cases send one GET each, so they take calls
        // 1 to 5; a case that sent two would shift the faults of those after it.
        h.account.fake.addFault("GET", path, drop ? 0 : ++call, fault);
        const ShareLoadResult result = load(code);
        EXPECT_EQ(result.errorKind(), QString::fromUtf8(kind));
        EXPECT_FALSE(result.envelope);
    }
}

TEST_F(SharePayloadLoad, AServerThatStallsIsNoConnectionAfterTheTimeLimit)
{
    // Regression: the envelope GET had no limit, so a silent server left the viewer loading.
    const QString code = h.account.fake.shares().add({});
    // The server holds its answer for 3,000 ms, ten times the limit set on the next line, so the
    // limit has to end the wait. Call number 0 makes a repeated request stall as well.
    h.account.fake.addFault("GET", QStringLiteral("/v1/share/") + code, 0, {0, {}, 3'000});
    client.setLoadTimeout(std::chrono::milliseconds(300));
    EXPECT_EQ(load(code).status, ShareLoadStatus::noConnection);
    // The short limit above belongs to this client alone, so the default has to be checked by
    // itself.
    EXPECT_EQ(ShareEnvelopeClient::kLoadTimeout, std::chrono::seconds(15));
}

} // namespace share_payload_test

} // namespace quillmere
