/*
 * Drives the moderation calls of AdminService against a fake server, through a real sign-in. Two
 * tables, one of queue reads and one of decisions, let a single test body cover the calls of the
 * same shape. Reads are checked for their request, their entries and whether a failure is logged;
 * decisions for their path, their body and what remains in the server's queue. Each test signs in
 * first, and faults are added afterwards so that they meet the call under test.
 */
#include "services/community/admin_service.h"

#include "support/account_harness.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "utils/json_reader.h"

#include <gtest/gtest.h>

#include <functional>

namespace quillmere {

using test::AccountHarness;
using test::await;
using test::FakeFault;
using Queue = test::FakeModerationStore::Queue;

namespace admin_moderation_service_test {

// The moderation client over the fake service with the administrator signed in.
struct ModerationOverFake {
    // The outcome is kept in signedIn because googletest's ASSERT macros cannot be used in a
    // constructor. Each test therefore asserts signedIn before anything else.
    explicit ModerationOverFake(const char* userId = "admin")
    {
        auto restoring = account.auth->restoreFromTransfer(Secret(account.fake.mintToken(QString::fromLatin1(userId))));
        signedIn = await(std::move(restoring)).isSignedIn();
    }

    // Declared before admin, which is built from its auth object and must not outlive it.
    AccountHarness account;
    // The limit of 400 ms is short so that the faults with a delay of 900 run into it without
    // slowing the tests much.
    AdminService admin{*account.auth, std::chrono::milliseconds(400)};
    bool signedIn = false;
};

// Ties a method to the path it must request and to the fake's queue behind it. The service is
// passed to read as an argument, so one row can be used with a new service in every round.
struct QueueRead {
    const char* name;
    const char* path;
    Queue queue;
    std::function<QCoro::Task<std::optional<AdminService::QueueEntries>>(const AdminService&)> read;
};

// Shared by the limit test and the failure test. The names also appear in the expected log lines,
// so they must match the method names exactly.
const QueueRead kQueueReads[] = {
    {"getPendingPublications", "/v1/admin/publications", Queue::publications,
        [](const AdminService& a) { return a.getPendingPublications(); }},
    {"getPendingFlags", "/v1/admin/flags", Queue::flags, [](const AdminService& a) { return a.getPendingFlags(); }},
    {"getPendingReports", "/v1/admin/reports", Queue::reports, [](const AdminService& a) { return a.getPendingReports(); }},
    {"getPendingAccountReports", "/v1/admin/account-reports", Queue::accountReports,
        [](const AdminService& a) { return a.getPendingAccountReports(); }},
};

} // namespace admin_moderation_service_test

using namespace admin_moderation_service_test;

TEST(AdminModeration, EachQueueReadsAtMostFiftyPendingEntriesAsSent)
{
    ModerationOverFake s;
    ASSERT_TRUE(s.signedIn);
    // Sixty entries in each queue exceed the limit, so a result of 50 shows the limit at work.
    s.account.fake.moderation().seed(60, 1'765'800'000'000);
    for (const QueueRead& read : kQueueReads) {
        SCOPED_TRACE(read.name);
        const std::optional<AdminService::QueueEntries> entries = await(read.read(s.admin));
        ASSERT_TRUE(entries);
        EXPECT_EQ(entries->size(), 50);
        // The first entry read must be the first one in the server's queue, which shows that the
        // order is kept.
        const QJsonObject first = s.account.fake.moderation().queue(read.queue).first();
        EXPECT_EQ(readJsonText(entries->first(), "id").value, first.value(u"id").toString());
        const test::HttpRequest& request = s.account.fake.requests().last();
        EXPECT_EQ(request.path, QString::fromLatin1(read.path));
        // Publications wait under the status pending_review, the other three queues under pending.
        EXPECT_EQ(request.query, read.queue == Queue::publications ? QStringLiteral("status=pending_review&limit=50")
                                                                     : QStringLiteral("status=pending&limit=50"));
    }
}

// A queue that could not be read once came back empty, so every failure read "All clear!".
TEST(AdminModeration, AQueueThatCannotBeReadIsNoneNeverEmpty)
{
    // An answer with a refusing status gives none without a log line, whether 403 or 500. An
    // answer that cannot be used, or that does not come in time, is logged. The body of the "no
    // array" case contains no array at all, so one text serves all four reads.
    const struct {
        const char* name;
        const char* user;
        std::optional<FakeFault> fault;
        bool logged;
    } cases[] = {
        {"not an administrator", "u1", std::nullopt, false},
        {"a refusal", "admin", FakeFault{500, R"({"error":"boom"})"}, false},
        {"no JSON", "admin", FakeFault{0, {}, 0, true}, true},
        {"no array", "admin", FakeFault{200, R"({"publications":{},"flags":3,"reports":null})"}, true},
        {"no answer in time", "admin", FakeFault{0, {}, 900}, true},
    };
    for (const auto& c : cases) {
        for (const QueueRead& read : kQueueReads) {
            SCOPED_TRACE(std::string(c.name) + ", " + read.name);
            // A new service and server for each pair, so a fault added for one read cannot affect
            // the next.
            ModerationOverFake s(c.user);
            ASSERT_TRUE(s.signedIn);
            if (c.fault)
                s.account.fake.addFault("GET", QString::fromLatin1(read.path), 0, *c.fault);
            // Capturing starts after the sign-in, so only lines logged during the read are
            // examined.
            test::LogCapture log;
            EXPECT_FALSE(await(read.read(s.admin)));
            EXPECT_EQ(log.contains(QStringLiteral("[Admin] %1: ").arg(QLatin1String(read.name))), c.logged);
        }
    }
}

TEST(AdminModeration, AnEntryWithoutAnIdIsLeftOutAndTheRestKept)
{
    ModerationOverFake s;
    ASSERT_TRUE(s.signedIn);
    // Of the four entries, one object has no id and one is a bare string. Those two are dropped,
    // and f1 and f2 remain in their order.
    s.account.fake.addFault("GET", QStringLiteral("/v1/admin/flags"), 0,
        FakeFault{200, R"({"flags":[{"id":"f1"},{"reason":"spam"},"x",{"id":"f2","extra":[1,2]}]})"});
    test::LogCapture log;
    const std::optional<AdminService::QueueEntries> flags = await(s.admin.getPendingFlags());
    ASSERT_TRUE(flags);
    ASSERT_EQ(flags->size(), 2);
    // Fields the client does not know come through unchanged, here an array of two numbers.
    EXPECT_EQ((*flags)[1]["extra"].size(), 2u);
    // The read succeeds, yet leaving entries out is still logged.
    EXPECT_TRUE(log.contains(u"[Admin] getPendingFlags: "));
}

TEST(AdminModeration, EachDecisionPostsItsPathAndBodyAndIsTrueExactlyOn200)
{
    const struct {
        const char* name;
        // The id is an argument because each decision is tried on two different entries.
        std::function<QCoro::Task<bool>(const AdminService&, QString)> decide;
        const char* path;
        const char* body;
        Queue queue;
    } decisions[] = {
        {"approvePublication", [](const AdminService& a, QString id) { return a.approvePublication(id); },
            "/v1/admin/publications/pp1/approve", "{}", Queue::publications},
        {"removePublication", [](const AdminService& a, QString id) { return a.removePublication(id); },
            "/v1/admin/publications/pp1/remove", "{}", Queue::publications},
        {"approveFlag", [](const AdminService& a, QString id) { return a.approveFlag(id); }, "/v1/admin/flags/pf1/approve", "{}",
            Queue::flags},
        {"rejectFlag", [](const AdminService& a, QString id) { return a.rejectFlag(id); }, "/v1/admin/flags/pf1/reject", "{}", Queue::flags},
        {"resolveReport remove", [](const AdminService& a, QString id) { return a.resolveReport(id, QStringLiteral("remove")); },
            "/v1/admin/reports/pr1/resolve", R"({"action":"remove"})", Queue::reports},
        {"resolveAccountReport resolve",
            [](const AdminService& a, QString id) { return a.resolveAccountReport(id, QStringLiteral("resolve")); },
            "/v1/admin/account-reports/pa1/resolve", R"({"action":"resolve"})", Queue::accountReports},
    };
    for (const auto& d : decisions) {
        SCOPED_TRACE(d.name);
        ModerationOverFake s;
        ASSERT_TRUE(s.signedIn);
        // Two entries per queue: the first is decided and the second is left for the time-out. The
        // ids in the table, such as pp1, are those of the first seeded entries.
        s.account.fake.moderation().seed(2, 1'765'800'000'000);
        const QString id = s.account.fake.moderation().queue(d.queue).first().value(u"id").toString();
        EXPECT_TRUE(await(d.decide(s.admin, id)));
        EXPECT_EQ(s.account.fake.requests().last().path, QString::fromLatin1(d.path));
        EXPECT_EQ(s.account.fake.requests().last().body, QByteArray(d.body));
        // One of the two entries has left the queue, so the decision took effect on the server
        // too.
        EXPECT_EQ(s.account.fake.moderation().queue(d.queue).size(), 1);
        // The same entry again: the server no longer holds it.
        EXPECT_FALSE(await(d.decide(s.admin, id)));
        // The fault is registered for the route with ":id" in place of the id, for example
        // /v1/admin/flags/:id/approve, so it also applies to the second entry, whose id differs
        // from the one in the table.
        s.account.fake.addFault("POST", QString::fromLatin1(d.path).replace(id, QStringLiteral(":id")), 0, FakeFault{0, {}, 900});
        const QString second = s.account.fake.moderation().queue(d.queue).first().value(u"id").toString();
        EXPECT_FALSE(await(d.decide(s.admin, second))); // no answer in time
    }
}

TEST(AdminModeration, AnIdGoesIntoThePathAsOneEncodedSegment)
{
    ModerationOverFake s;
    ASSERT_TRUE(s.signedIn);
    // The slash becomes %2F and the question mark %3F, so neither can split the path or begin a
    // query. The result is false because no such entry exists.
    EXPECT_FALSE(await(s.admin.approvePublication(QStringLiteral("a/b?c"))));
    EXPECT_EQ(s.account.fake.requests().last().path, QStringLiteral("/v1/admin/publications/a%2Fb%3Fc/approve"));
    const qsizetype before = s.account.fake.requests().size();
    // Encoding leaves dots as they are, so ".." would still mean the parent path, and an empty id
    // would leave a gap in it. Both are turned down before a request is made, which the unchanged
    // count shows.
    EXPECT_FALSE(await(s.admin.rejectFlag(QStringLiteral(".."))));
    EXPECT_FALSE(await(s.admin.resolveReport(QString(), QStringLiteral("dismiss"))));
    EXPECT_EQ(s.account.fake.requests().size(), before);
}

} // namespace quillmere
