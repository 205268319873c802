/*
 * Checks who counts as administrator and how AdminService reads the pending counts from the stats
 * route. Tests sign a user in on the fake server, fill it with waiting entries or add a fault, and
 * compare the complete set of four counts. A failed or unusable answer gives zeros, and the log
 * tells which kinds of failure are reported. Signing in comes before adding the fault or starting
 * the log capture.
 */
#include "services/community/admin_service.h"

#include "support/account_harness.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace quillmere {

using test::AccountHarness;
using test::await;
using test::FakeFault;

namespace admin_service_test {

// The moderation client over the fake service, signed out until a test signs someone in.
struct AdminOverFake {
    // Returns the outcome so that the test can assert it. It may be called again on the same
    // object to change the user, as the first test does.
    bool signIn(const char* userId)
    {
        auto restoring = account.auth->restoreFromTransfer(Secret(account.fake.mintToken(QString::fromLatin1(userId))));
        return await(std::move(restoring)).isSignedIn();
    }

    AdminService::PendingCounts counts()
    {
        auto counting = admin.getPendingCounts();
        return await(std::move(counting));
    }

    // Must come before admin, which is built from its auth object.
    AccountHarness account;
    AdminService admin{*account.auth, std::chrono::milliseconds(2'000)};
};

// Builds all four entries, zeros included, so a comparison also fails when the service leaves a
// key out.
AdminService::PendingCounts countsOf(qint64 review, qint64 flags, qint64 reports, qint64 accountReports)
{
    return {{AdminService::kPendingReview, review}, {AdminService::kPendingFlags, flags},
        {AdminService::kPendingReports, reports}, {AdminService::kPendingAccountReports, accountReports}};
}

// One answer of the stats route, with the counts it must give and whether a log line is expected.
// The name becomes the suffix of the test name.
struct StatsCase {
    const char* name;
    FakeFault fault;
    AdminService::PendingCounts expected;
    bool logged;
};

class AdminStatsAnswer : public testing::TestWithParam<StatsCase> {};

} // namespace admin_service_test

using namespace admin_service_test;

TEST(AdminService, IsAdminExactlyForTheSignedInAdministrator)
{
    AdminOverFake s;
    EXPECT_FALSE(s.admin.isAdmin()); // signed out
    ASSERT_TRUE(s.signIn("u1"));
    // An ordinary user is signed in here, so being signed in is not enough.
    EXPECT_FALSE(s.admin.isAdmin());
    ASSERT_TRUE(s.signIn("admin"));
    EXPECT_TRUE(s.admin.isAdmin());
    auto leaving = s.account.auth->signOut();
    await(std::move(leaving));
    // The right ends with the session.
    EXPECT_FALSE(s.admin.isAdmin());
}

TEST(AdminService, CountsWhatWaitsForTheModeratorOnTheServer)
{
    AdminOverFake s;
    ASSERT_TRUE(s.signIn("admin"));
    test::FakePublication waiting;
    waiting.title = QStringLiteral("Soups");
    waiting.status = QStringLiteral("pending_review");
    s.account.fake.community().add(waiting);
    s.account.fake.community().add(waiting);
    // This publication is not given the status pending_review, so it must not be counted.
    s.account.fake.community().add(test::FakePublication{.title = QStringLiteral("Bakes")});
    s.account.fake.communityAdmin().addFlag(QJsonObject{{QStringLiteral("id"), QStringLiteral("f1")}});
    s.account.fake.communityAdmin().addReport(QJsonObject{{QStringLiteral("id"), QStringLiteral("r1")}});
    s.account.fake.communityAdmin().addReport(
        QJsonObject{{QStringLiteral("id"), QStringLiteral("r2")}, {QStringLiteral("status"), QStringLiteral("resolved")}});
    // Two publications wait, one flag, and one report, since r2 is already resolved. Nobody
    // reported an account.
    EXPECT_EQ(s.counts(), countsOf(2, 1, 1, 0));
    auto counting = s.admin.getPendingCount();
    // The single count covers the publications awaiting review and not the sum, which would be 4.
    EXPECT_EQ(await(std::move(counting)), 2);
    const QList<test::HttpRequest> requests = s.account.fake.requests();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_EQ(requests.last().path, QStringLiteral("/v1/admin/stats"));
    EXPECT_TRUE(requests.last().header("Authorization").startsWith("Bearer "));
}

TEST(AdminService, AnOrdinaryUserIsRefusedByTheServerAndGetsZerosWithoutALogLine)
{
    AdminOverFake s;
    ASSERT_TRUE(s.signIn("u1"));
    test::FakePublication waiting;
    waiting.status = QStringLiteral("pending_review");
    // Something is waiting on the server, so the zeros below come from the refusal and not from an
    // empty queue.
    s.account.fake.community().add(waiting);
    test::LogCapture log;
    EXPECT_EQ(s.counts(), AdminService::zeroCounts());
    auto counting = s.admin.getPendingCount();
    EXPECT_EQ(await(std::move(counting)), 0);
    EXPECT_EQ(s.account.fake.callCount("GET", u"/v1/admin/stats"), 2); // answered 403 both times
    EXPECT_FALSE(log.contains(u"[Admin]"));
}

TEST_P(AdminStatsAnswer, ReadsTheFourCountsOrFallsBackToZeros)
{
    const StatsCase& c = GetParam();
    AdminOverFake s;
    ASSERT_TRUE(s.signIn("admin"));
    // Added after the sign-in, so the first stats request is the one that meets the fault.
    s.account.fake.addFault("GET", QStringLiteral("/v1/admin/stats"), 0, c.fault);
    test::LogCapture log;
    EXPECT_EQ(s.counts(), c.expected);
    EXPECT_EQ(log.contains(u"[Admin] getPendingCounts: "), c.logged);
}

// A missing or null count is 0 and leaves the others alone: null with 5 flags gives 0, 5, 0, 0. A
// count of the wrong type discards the whole answer, so "3" with 5 flags gives four zeros and a
// log line. A refusing status gives zeros silently, while a body that cannot be read, or no
// answer, is logged.
INSTANTIATE_TEST_SUITE_P(Answers, AdminStatsAnswer,
    testing::Values(
        StatsCase{"ReviewCountOnly", FakeFault{200, R"({"pendingReviewCount":3})"}, countsOf(3, 0, 0, 0), false},
        StatsCase{"ReviewUnderTheQueueNameIsNotRead", FakeFault{200, R"({"pendingReview":3})"}, countsOf(0, 0, 0, 0), false},
        StatsCase{"AllFour", FakeFault{200, R"({"pendingReviewCount":1,"pendingFlags":2,"pendingReports":3,"pendingAccountReports":4})"},
            countsOf(1, 2, 3, 4), false},
        StatsCase{"NullsAreZero", FakeFault{200, R"({"pendingReviewCount":null,"pendingFlags":5})"}, countsOf(0, 5, 0, 0), false},
        StatsCase{"ACountThatIsNoInteger", FakeFault{200, R"({"pendingReviewCount":"3","pendingFlags":5})"}, countsOf(0, 0, 0, 0), true},
        StatsCase{"AFractionalCount", FakeFault{200, R"({"pendingReviewCount":2.5})"}, countsOf(0, 0, 0, 0), true},
        StatsCase{"NoJson", FakeFault{.badBody = true}, countsOf(0, 0, 0, 0), true},
        StatsCase{"AnArray", FakeFault{200, R"([1,2])"}, countsOf(0, 0, 0, 0), true},
        StatsCase{"Forbidden", FakeFault{403, R"({"error":"forbidden"})"}, countsOf(0, 0, 0, 0), false},
        StatsCase{"ServerError", FakeFault{500, R"({"error":"boom"})"}, countsOf(0, 0, 0, 0), false},
        StatsCase{"NoAnswer", FakeFault{.drop = FakeFault::Drop::beforeProcessing}, countsOf(0, 0, 0, 0), true}),
    test::ParamName());

} // namespace quillmere
