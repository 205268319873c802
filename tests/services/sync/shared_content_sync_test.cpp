/*
 * Checks how one account pulls the content others share with it and how it moves its cursor. The
 * fixture joins a fake server to one device, both on a settable clock, and each test pulls, then
 * inspects the query sent, the stored cursor or the rows and access marks written. Where a test
 * needs a particular body it plants the answer before it pulls. Cursors are stored in microseconds
 * while the clocks run in milliseconds, so the helpers convert between the two.
 */
#include "services/sync/shared_content_sync_service.h"

#include "support/await_task.h"
#include "support/sync_device.h"
#include "utils/iso8601.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace quillmere {

namespace shared_content_sync_test {

constexpr qint64 kNoonMs = 1'800'014'400'000; // 2027-01-15T12:00:00Z

// Ben (u2) pulls what is shared with him; the server answers from a fixed clock, or with a body
// the case gives.
class SharedContentPullTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_server.setClock([] { return kNoonMs; });
        m_ben.clock().setMs(kNoonMs);
    }
    void TearDown() override { m_server.setClock({}); }

    // The pull takes its current time in microseconds, hence the factor of 1000.
    SharedContentSync::PullOutcome pull() { return test::await(m_ben.shared().pullFamilyShared(QStringLiteral("u2"), kNoonMs * 1000)); }
    void answer(const char* body) { m_server.addFault("GET", QStringLiteral("/v1/family/shared"), 0, {200, body}); }
    // Empty when no cursor has been stored yet, which the tests keep apart from a cursor at zero.
    std::optional<qint64> cursorMs()
    {
        const std::optional<qint64> micros = m_ben.sync().readInstant(SyncService::familyCursorKey, QStringLiteral("u2"));
        return micros ? std::optional<qint64>(*micros / 1000) : std::nullopt;
    }
    // Goes through all requests so far and keeps the last match. The result is empty both when
    // that request had no query and when there was no such request.
    QString lastQuery() const
    {
        QString query;
        for (const test::HttpRequest& request : m_server.requests())
            if (request.path == u"/v1/family/shared")
                query = request.query;
        return query;
    }

    test::FakeServiceServer m_server;
    // Declared after the server it refers to, so it is built later and destroyed first.
    test::SyncDevice m_ben{m_server, QStringLiteral("u2"), kNoonMs};
};

} // namespace shared_content_sync_test

using shared_content_sync_test::SharedContentPullTest;
using shared_content_sync_test::kNoonMs;

TEST_F(SharedContentPullTest, TheFirstPullAsksForEverythingAndTheNextTwoMinutesBeforeItsCursor)
{
    EXPECT_TRUE(pull().error.isEmpty());
    EXPECT_EQ(lastQuery(), QString());
    EXPECT_EQ(cursorMs(), kNoonMs);

    m_ben.clock().setMs(kNoonMs + 60'000);
    pull();
    // The two minutes are taken off the stored cursor of 12:00, which gives 11:58. Taken off the
    // device's clock, which now shows 12:01, they would give 11:59.
    EXPECT_EQ(lastQuery(), QStringLiteral("since=2027-01-15T11:58:00.000Z"));
}

TEST_F(SharedContentPullTest, AnAnswerWithoutServerTimeKeepsTheTimeTakenBeforeTheRequest)
{
    answer(R"({"shares":[]})");
    // The server's clock runs an hour ahead of the device, so a cursor at noon can only have come
    // from the device's own time.
    m_server.setClock([] { return kNoonMs + 3'600'000; });
    EXPECT_TRUE(pull().error.isEmpty());
    EXPECT_EQ(cursorMs(), kNoonMs);
}

TEST_F(SharedContentPullTest, SharesSetCookbookAccessAndMarkSharedListsAsAnotherAccountsOnce)
{
    // The cookbook share names no permission, and the recipe share must not turn up among the
    // collaborative cookbooks.
    answer(R"({"serverTime":"2027-01-15T12:00:00.000Z","shares":[
        {"resourceType":"cookbook","resourceId":"cb_shared","owner":{"id":"u1","name":"Ann","avatarUrl":null}},
        {"resourceType":"shopping_list","resourceId":"list_shared","permission":"full","owner":{"id":"u1"}},
        {"resourceType":"recipe","resourceId":"r_other"}]})");
    EXPECT_TRUE(pull().error.isEmpty());
    EXPECT_EQ(m_ben.collab().collabCookbookIds(), QSet<QString>{QStringLiteral("cb_shared")});
    EXPECT_FALSE(m_ben.collab().canEditCookbook(QStringLiteral("cb_shared"))); // no permission reads as "read"
    EXPECT_EQ(m_ben.collab().cookbookOwner(QStringLiteral("cb_shared"))->name, QStringLiteral("Ann"));
    // The second pull meets the shared list again; its id must still be stored only once.
    pull();
    EXPECT_EQ(m_ben.sync().foreignIds(QStringLiteral("u2"))[QStringLiteral("shoppingLists")], QStringList{QStringLiteral("list_shared")});
}

TEST_F(SharedContentPullTest, SharesThatAreNotAListFailThePullBeforeAnythingIsWritten)
{
    // Both bodies also carry a well-formed shopping list. It would be written if the shares were
    // checked only after the rows had been applied.
    const struct {
        const char* name;
        const char* body;
    } cases[] = {
        {"shares of another kind", R"({"serverTime":"2027-01-15T12:00:00.000Z","shares":{"a":1},
            "shoppingLists":[{"id":"list_x","name":"Sneaked","updatedAt":"2027-01-15T11:00:00.000Z"}]})"},
        {"a share that is no object", R"({"serverTime":"2027-01-15T12:00:00.000Z","shares":[7],
            "shoppingLists":[{"id":"list_x","name":"Sneaked","updatedAt":"2027-01-15T11:00:00.000Z"}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answer(c.body);
        EXPECT_FALSE(pull().error.isEmpty());
        // Drops this case's answer so that the next one starts with its own.
        m_server.clearFaults();
        EXPECT_EQ(m_ben.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM shopping_lists WHERE id = 'list_x'")).toInt(), 0);
        EXPECT_EQ(cursorMs(), std::nullopt);
    }
}

TEST_F(SharedContentPullTest, ThePullAfterAJoinLeavesTheFamilyCursorWhereItWas)
{
    pull();
    m_ben.clock().setMs(kNoonMs + 600'000);
    m_server.setClock([] { return kNoonMs + 600'000; });
    test::await(m_ben.shared().pullSharedNow());
    // The pull after a join asks without a since, although the first pull has already stored a
    // cursor.
    EXPECT_EQ(lastQuery(), QString());
    EXPECT_EQ(cursorMs(), kNoonMs);
    // The cookbook mark does move to the new time, ten minutes on, while the family cursor stays
    // at noon.
    EXPECT_EQ(m_ben.sync().readInstant(SyncService::collabCookbookMarkKey, QStringLiteral("u2")), (kNoonMs + 600'000) * 1000);
}

} // namespace quillmere
