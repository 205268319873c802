/*
 * Drives the share link calls of the family service against a fake server: creating a link and
 * joining one by its code. A test usually signs in through the harness, sets a fault or a stored
 * share on the fake, awaits the call and then checks the result, the request that was sent or the
 * log. Creating gives a link or nothing. Joining gives either the joined resource or an error
 * kind, at times with the server's own text, and the table of join answers shows how status and
 * body decide between them.
 */
#include "services/family/family_service.h"

#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/param_name.h"
#include "support/share_harness.h"

#include <gtest/gtest.h>

namespace quillmere {

using test::await;

namespace share_link_calls_test {

// Each test gets a harness of its own and starts signed out, so a test that needs a user has to
// call signIn first.
class ShareLinkCalls : public ::testing::Test {
protected:
    test::ShareHarness h;
};

// One answer of the join endpoint and its outcome. No error means that the join went through; no
// message means that the result carries no server text.
struct JoinCase {
    const char* name;
    int status;
    QByteArray body;
    std::optional<InviteErrorKind> error;
    std::optional<QString> message;
};

// TEST_P needs a TestWithParam base, so this fixture holds its own harness and does not share the
// one above.
class ShareLinkJoinAnswers : public ::testing::TestWithParam<JoinCase> {
protected:
    test::ShareHarness h;
};

TEST_F(ShareLinkCalls, CreatesALinkWithTheRequestKeysInOrderAndTheBearer)
{
    h.signIn();
    Json snapshot = Json::object();
    snapshot["title"] = "Soup";
    const std::optional<ShareLinkInfo> link =
        await(h.family.createShareLink(QStringLiteral("recipe"), QStringLiteral("recipe_1"), snapshot));

    ASSERT_TRUE(link);
    EXPECT_TRUE(link->url.startsWith(u"https://quillmere.example/s/c"));
    EXPECT_TRUE(link->expiresAt.isValid());
    const auto requests = h.account.fake.requests();
    // Searches by path, so other requests in the list do not matter.
    const auto sent = std::find_if(requests.cbegin(), requests.cend(), [](const auto& r) { return r.path == u"/v1/share"; });
    ASSERT_NE(sent, requests.cend());
    // Only the start of the token is compared: it names u1, the user that signIn takes when given
    // no id.
    EXPECT_TRUE(sent->header("Authorization").startsWith("Bearer fake-u1-"));
    // The body is compared as text, so the order of the keys is part of the check.
    EXPECT_EQ(sent->body, R"({"resourceType":"recipe","resourceId":"recipe_1","snapshot":{"title":"Soup"}})");
}

TEST_F(ShareLinkCalls, ALinkWithoutASnapshotSendsNoSnapshotKey)
{
    h.signIn();
    ASSERT_TRUE(await(h.family.createShareLink(QStringLiteral("cookbook"), QStringLiteral("cb_1"))));
    // The key has to be absent altogether; a null in its place would fail this comparison.
    EXPECT_EQ(h.account.fake.requests().constLast().body, R"({"resourceType":"cookbook","resourceId":"cb_1"})");
}

TEST_F(ShareLinkCalls, AnyAnswerButACompleteCreatedLinkGivesNoLink)
{
    h.signIn();
    // Only 201 counts as created, so a complete link under 200 is refused. Under 201 the code must
    // be there, the expiry must be a readable date, and a resourceId that is sent must be text.
    const QList<std::pair<const char*, test::FakeFault>> cases = {
        {"server error", {500, R"({"error":"boom"})"}},
        {"200 instead of 201", {200, R"({"code":"a","url":"https://x/s/a","expiresAt":"2030-01-01T00:00:00Z"})"}},
        {"no code", {201, R"({"url":"https://x/s/a","expiresAt":"2030-01-01T00:00:00Z"})"}},
        {"expiry not a date", {201, R"({"code":"a","url":"https://x/s/a","expiresAt":"soon"})"}},
        {"resource id not text", {201, R"({"code":"a","url":"https://x/s/a","expiresAt":"2030-01-01T00:00:00Z","resourceId":4})"}},
        {"not json", {201, "<html>"}},
    };
    // A fault is tied to the number of the call it answers, counted from 1. The counter therefore
    // has to rise once for each request; a second request in one round would shift the later cases
    // onto the wrong faults.
    int call = 0;
    for (const auto& [name, fault] : cases) {
        SCOPED_TRACE(name);
        h.account.fake.addFault("POST", QStringLiteral("/v1/share"), ++call, fault);
        EXPECT_FALSE(await(h.family.createShareLink(QStringLiteral("recipe"), QStringLiteral("r"))));
    }
    // Starts only after the table, so a log line from the earlier answers cannot satisfy the check
    // below.
    test::LogCapture log;
    // Every call from here: the network layer sends a request again once when the connection drops.
    h.account.fake.addFault("POST", QStringLiteral("/v1/share"), 0, {0, {}, 0, false, test::FakeFault::Drop::beforeProcessing});
    EXPECT_FALSE(await(h.family.createShareLink(QStringLiteral("recipe"), QStringLiteral("r"))));
    EXPECT_TRUE(log.contains(u"[Share] createLink: "));
}

TEST_F(ShareLinkCalls, JoiningSignedOutSendsNothing)
{
    const ShareJoinResult result = await(h.family.joinShareLink(QStringLiteral("abc")));
    EXPECT_EQ(result.error, InviteErrorKind::signedOut);
    // The empty list shows that the missing session is noticed before anything is sent, not
    // learned from a 401.
    EXPECT_TRUE(h.account.fake.requests().isEmpty());
}

TEST_F(ShareLinkCalls, JoinsALiveInviteWithTheCodeAsOneEncodedSegment)
{
    // The user who joins, u2, is not the owner of the share, u1, so isOwner has to come back
    // false.
    h.signIn(QStringLiteral("u2"));
    test::FakeShare share;
    share.resourceType = QStringLiteral("shopping_list");
    share.resourceId = QStringLiteral("list_9");
    share.kind = QStringLiteral("collab");
    share.permission = QStringLiteral("check");
    share.ownerId = QStringLiteral("u1");
    const QString code = h.account.fake.shares().add(share);

    const ShareJoinResult result = await(h.family.joinShareLink(code));
    ASSERT_TRUE(result.joined);
    EXPECT_EQ(result.joined->resourceId, "list_9");
    EXPECT_EQ(result.joined->permission, "check");
    EXPECT_FALSE(result.joined->isOwner);

    // The outcome is dropped because only the request counts. The code "a b/c" must travel as
    // a%20b%2Fc, or its slash would split it into two segments, and the body is an empty JSON
    // object, not an empty text.
    static_cast<void>(await(h.family.joinShareLink(QStringLiteral("a b/c"))));
    EXPECT_EQ(h.account.fake.requests().constLast().path, u"/v1/share/a%20b%2Fc/join");
    EXPECT_EQ(h.account.fake.requests().constLast().body, "{}");
}

TEST_P(ShareLinkJoinAnswers, AreReadAsTheirOutcome)
{
    const JoinCase& c = GetParam();
    h.signIn();
    // Number 0 sets the answer for every call, so a repeated request would meet the same status
    // and body.
    h.account.fake.addFault("POST", QStringLiteral("/v1/share/k/join"), 0, {c.status, c.body});
    const ShareJoinResult result = await(h.family.joinShareLink(QStringLiteral("k")));
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.message, c.message);
}

// Status 400 means notCollab even when the body says not_found, and 404 or 410 mean notFound with
// no usable body. For the 401, 403 and 500 rows a known body code decides first: 401 with
// not_collab is notCollab, not sessionExpired. The error text is passed on as the message, except
// for the 400. A 200 that lacks resourceId, or whose permission is not text, counts as a network
// failure, while a missing permission does not.
INSTANTIATE_TEST_SUITE_P(ShareLinkCalls, ShareLinkJoinAnswers,
    ::testing::Values(
        JoinCase{"OneTimeLinkWhateverTheBodyCode", 400, R"({"error":"nope","code":"not_found"})", InviteErrorKind::notCollab, std::nullopt},
        JoinCase{"SessionExpired", 401, R"({"error":"unauthorized"})", InviteErrorKind::sessionExpired, QStringLiteral("unauthorized")},
        JoinCase{"Forbidden", 403, R"({"error":"no"})", InviteErrorKind::other, QStringLiteral("no")},
        JoinCase{"Unknown", 404, "{}", InviteErrorKind::notFound, std::nullopt},
        JoinCase{"Expired", 410, "gone", InviteErrorKind::notFound, std::nullopt},
        JoinCase{"InvalidCodeBody", 500, R"({"code":"invalid_code"})", InviteErrorKind::notFound, std::nullopt},
        JoinCase{"NotFoundBody", 500, R"({"code":"not_found"})", InviteErrorKind::notFound, std::nullopt},
        JoinCase{"ResourceGoneBody", 403, R"({"code":"resource_gone"})", InviteErrorKind::notFound, std::nullopt},
        JoinCase{"NotCollabBody", 401, R"({"error":"copy","code":"not_collab"})", InviteErrorKind::notCollab, QStringLiteral("copy")},
        JoinCase{"FamilyFullBody", 500, R"({"code":"family_full"})", InviteErrorKind::familyFull, std::nullopt},
        JoinCase{"OtherWithItsText", 500, R"({"error":"Server is sad"})", InviteErrorKind::other, QStringLiteral("Server is sad")},
        JoinCase{"JoinedWithoutPermissionReadsRead", 200, R"({"resourceType":"cookbook","resourceId":"cb"})", std::nullopt, std::nullopt},
        JoinCase{"JoinedWithoutResourceIsUnreadable", 200, R"({"resourceType":"cookbook"})", InviteErrorKind::network, std::nullopt},
        JoinCase{"JoinedWithAPermissionOfTheWrongKind", 200, R"({"resourceType":"cookbook","resourceId":"cb","permission":3})", InviteErrorKind::network, std::nullopt}),
    test::ParamName());

TEST_F(ShareLinkCalls, OnlyTheJsonValueTrueIsOwnership)
{
    h.signIn();
    // These bytes are pasted into the body unquoted, so 1 arrives as a number and "\"true\"" as a
    // JSON string. An owner of the wrong type does not spoil the join, unlike such a permission;
    // it just reads as false.
    const QList<std::pair<QByteArray, bool>> cases = {{"true", true}, {"1", false}, {"\"true\"", false}, {"null", false}};
    int call = 0;
    for (const auto& [owner, expected] : cases) {
        SCOPED_TRACE(owner.toStdString());
        h.account.fake.addFault("POST", QStringLiteral("/v1/share/k/join"), ++call,
            {200, R"({"resourceType":"shopping_list","resourceId":"l","owner":)" + owner + "}"});
        const ShareJoinResult result = await(h.family.joinShareLink(QStringLiteral("k")));
        ASSERT_TRUE(result.joined);
        EXPECT_EQ(result.joined->isOwner, expected);
        // None of these answers carries a permission, so this also fixes the default, read.
        EXPECT_EQ(result.joined->permission, "read");
    }
}

TEST_F(ShareLinkCalls, AJoinWithoutAnAnswerIsANetworkFailure)
{
    h.signIn();
    h.account.fake.addFault("POST", QStringLiteral("/v1/share/k/join"), 0, {0, {}, 0, false, test::FakeFault::Drop::beforeProcessing});
    test::LogCapture log;
    // The failure reaches the caller as an ordinary result with its kind; the log gets the line
    // checked next.
    EXPECT_EQ(await(h.family.joinShareLink(QStringLiteral("k"))).error, InviteErrorKind::network);
    EXPECT_TRUE(log.contains(u"[Share] join: "));
}

} // namespace share_link_calls_test

} // namespace quillmere
