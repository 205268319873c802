/*
 * Checks following, unfollowing and reporting a creator through the community client over the fake
 * service. FollowOverFake signs u1 in and gives u2 his follower count; a test may then add a
 * fault, and it compares both the client's result and the request the fake recorded. A failed
 * follow or unfollow must give no figures at all, while a failed report gives a result that may
 * carry an error text. The order of calls matters where figures or earlier reports build on each
 * other.
 */
#include "services/community/community_service.h"

#include "support/account_harness.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "utils/clock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quillmere {

using test::AccountHarness;
using test::await;
using test::FakeFault;

namespace creator_follow_test {

// The community client over the fake service with Ann (u1) signed in; Ben (u2) has 9 followers.
struct FollowOverFake {
    // The timeout goes to the community client alone, so a test can shorten it without touching
    // the sign-in. The client is listed here but built in declaration order, after the account,
    // clock, directory and preferences it takes.
    explicit FollowOverFake(std::chrono::milliseconds timeout = std::chrono::seconds(15))
        : community(*account.auth, clock, preferences, timeout)
    {
        auto restoring = account.auth->restoreFromTransfer(Secret(account.fake.mintToken(QStringLiteral("u1"))));
        signedIn = await(std::move(restoring)).isSignedIn();
        account.fake.setFollowCounts(QStringLiteral("u2"), 9, 0);
    }

    AccountHarness account;
    ManualClock clock{1'765'800'000'000};
    QTemporaryDir dir;
    PreferenceStore preferences{dir.filePath(QStringLiteral("preferences.ini"))};
    CommunityService community;
    // Kept as a field because a fatal gtest assertion cannot stand in a constructor; each test
    // asserts it before going on.
    bool signedIn = false;
};

// Puts count and state into one text, so that a single comparison covers both and "none" cannot be
// mistaken for zero followers.
QString shown(const std::optional<CreatorFollow>& follow)
{
    return follow ? QStringLiteral("%1 %2").arg(follow->followerCount).arg(follow->following ? "following" : "not following")
                  : QStringLiteral("none");
}

} // namespace creator_follow_test

using namespace creator_follow_test;

TEST(CreatorFollow, FollowAndUnfollowGiveTheServersFigures)
{
    FollowOverFake s;
    ASSERT_TRUE(s.signedIn);
    // The second call builds on the first: 9 followers become 10, and the unfollow brings them
    // back to 9. Both figures come from the answers.
    EXPECT_EQ(shown(await(s.community.followCreator(QStringLiteral("u2")))), QStringLiteral("10 following"));
    EXPECT_EQ(shown(await(s.community.unfollowCreator(QStringLiteral("u2")))), QStringLiteral("9 not following"));
    const QList<test::HttpRequest> requests = s.account.fake.requests();
    ASSERT_GE(requests.size(), 2);
    // Counted from the end because signing in may have left requests in front. The follow sends an
    // empty JSON object, the unfollow no body at all.
    EXPECT_EQ(requests[requests.size() - 2].method, "POST");
    EXPECT_EQ(requests[requests.size() - 2].body, "{}");
    EXPECT_EQ(requests.last().method, "DELETE");
    EXPECT_TRUE(requests.last().body.isEmpty());
}

// A failed unfollow once answered 0 followers and "not following", which read as a success.
TEST(CreatorFollow, AFailureGivesNoneRatherThanFiguresThatLookReal)
{
    // The fake answers after 800 ms, well past the 250 ms the client is given below, so the call
    // has to end by its own timeout.
    FakeFault timeout;
    timeout.delayMs = 800;
    const struct {
        const char* name;
        FakeFault fault;
        bool logged;
    } cases[] = {
        {"a refusal", FakeFault{500, R"({"error":"boom"})"}, false},
        {"an answer without the figures", FakeFault{200, R"({"ok":true})"}, true},
        {"a count of the wrong kind", FakeFault{200, R"({"followerCount":"9","following":false})"}, true},
        {"no answer in time", timeout, true},
    };
    for (const auto& c : cases) {
        // Both directions run against every fault with a fresh fixture, and each must log under
        // its own name. An error status stays quiet; an unusable or late answer is logged.
        for (const bool unfollow : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (unfollow ? ", unfollow" : ", follow"));
            FollowOverFake s(std::chrono::milliseconds(250));
            ASSERT_TRUE(s.signedIn);
            s.account.fake.addFault(unfollow ? "DELETE" : "POST", QStringLiteral("/v1/community/creator/u2/follow"), 0, c.fault);
            test::LogCapture log;
            auto asking = unfollow ? s.community.unfollowCreator(QStringLiteral("u2")) : s.community.followCreator(QStringLiteral("u2"));
            EXPECT_EQ(shown(await(std::move(asking))), QStringLiteral("none"));
            EXPECT_EQ(log.contains(unfollow ? u"[Community] unfollow: " : u"[Community] follow: "), c.logged);
        }
    }
}

TEST(CreatorFollow, TheUserIdIsOneEncodedSegment)
{
    FollowOverFake s;
    ASSERT_TRUE(s.signedIn);
    // The slash and the question mark must arrive as %2F and %3F. Sent raw, the first would split
    // the segment and the second would start a query, so another route would be asked.
    EXPECT_EQ(shown(await(s.community.followCreator(QStringLiteral("a/b?c")))), QStringLiteral("none"));
    EXPECT_EQ(s.account.fake.requests().last().path, QStringLiteral("/v1/community/creator/a%2Fb%3Fc/follow"));
    // Percent-encoding leaves dots as they are, and ".." as a path segment means the parent. Such
    // an id is therefore refused before sending, which the unchanged request count proves for both
    // follow and report.
    const qsizetype before = s.account.fake.requests().size();
    EXPECT_EQ(shown(await(s.community.followCreator(QStringLiteral("..")))), QStringLiteral("none"));
    AccountReportResult refused = await(s.community.reportAccount(QStringLiteral(".."), QStringLiteral("spam")));
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(s.account.fake.requests().size(), before);
}

TEST(CreatorFollow, AReportGivesTheServersOwnErrorText)
{
    FakeFault drop;
    drop.drop = FakeFault::Drop::beforeProcessing;
    // A text in "error" is passed on as it stands, and an answer without that key gives no text.
    // An "error" of another kind, or a body that is no JSON, gives "Request failed".
    const struct {
        const char* name;
        std::optional<FakeFault> fault;
        bool success;
        std::optional<QString> error;
    } cases[] = {
        {"accepted", std::nullopt, true, std::nullopt},
        {"refused with a text", FakeFault{429, R"({"error":"Already reported recently"})"}, false, QStringLiteral("Already reported recently")},
        {"refused without a text", FakeFault{500, R"({"message":"x"})"}, false, std::nullopt},
        {"an error that is no text", FakeFault{400, R"({"error":42})"}, false, QStringLiteral("Request failed")},
        {"a body that is no JSON", FakeFault{502, "<html>bad gateway</html>"}, false, QStringLiteral("Request failed")},
        {"no connection", drop, false, QStringLiteral("Connection error")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FollowOverFake s;
        ASSERT_TRUE(s.signedIn);
        if (c.fault)
            s.account.fake.addFault("POST", QStringLiteral("/v1/community/creator/u2/report"), 0, *c.fault);
        const AccountReportResult result = await(s.community.reportAccount(QStringLiteral("u2"), QStringLiteral("spam")));
        EXPECT_EQ(result.success, c.success);
        EXPECT_EQ(result.error, c.error);
        // Holds for the dropped connection too: the fake records the request before it drops it.
        EXPECT_EQ(s.account.fake.requests().last().body, R"({"reason":"spam"})");
    }
}

TEST(CreatorFollow, TheFakeRefusesASecondReportAndOneOfOneself)
{
    FollowOverFake s;
    ASSERT_TRUE(s.signedIn);
    EXPECT_TRUE(await(s.community.reportAccount(QStringLiteral("u2"), QStringLiteral("spam"))).success);
    // The second report is refused although its reason differs, so the reason does not make it a
    // new one. Neither this nor the self-report reaches the queue, which keeps the first entry
    // with "spam".
    EXPECT_EQ(await(s.community.reportAccount(QStringLiteral("u2"), QStringLiteral("other"))).error,
        QStringLiteral("Already reported recently"));
    EXPECT_EQ(await(s.community.reportAccount(QStringLiteral("u1"), QStringLiteral("spam"))).error,
        QStringLiteral("Cannot report yourself"));
    const QList<QJsonObject> queued = s.account.fake.moderation().queue(test::FakeModerationStore::Queue::accountReports);
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(queued[0].value(u"reported").toObject().value(u"email").toString(), QStringLiteral("ben@example.org"));
    EXPECT_EQ(queued[0].value(u"reason").toString(), QStringLiteral("spam"));
}

} // namespace quillmere
