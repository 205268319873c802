/*
 * Exercises joining a shared list or cookbook, from sign-in through the server's answer to the
 * local records. ShareJoinFlow works with the account, the family service, CollabService and the
 * follow-ups; each join also gets a Session, two callbacks through which the flow asks for a
 * sign-in or signs out. Before a request goes out, the follow-up must be available and the user
 * signed in; after a successful join the item is recorded in CollabService and the matching
 * follow-up runs once. The fixture counts callbacks and follow-ups, so tests can check the steps
 * taken as well as the outcome.
 */
#include "services/share/share_join_flow.h"

#include "platform/preference_store.h"
#include "services/family/join_follow_ups.h"
#include "services/collab/collab_service.h"
#include "support/await_task.h"
#include "support/share_harness.h"

#include <gtest/gtest.h>

namespace quillmere {

using test::await;

namespace share_join_flow_test {

// Follow-ups that are there, counting their runs.
class CountingFollowUps final : public JoinFollowUps {
public:
    // nullopt lets the join go ahead. A text here would end it as unavailable before any request,
    // as MissingFollowUps shows further down.
    std::optional<QString> listJoinUnavailable() const override { return std::nullopt; }
    std::optional<QString> cookbookJoinUnavailable() const override { return std::nullopt; }
    // The co_return makes this a coroutine although it waits for nothing, so the count is up by
    // the time an awaiting flow goes on.
    QCoro::Task<void> syncAfterJoin() override
    {
        ++listSyncs;
        co_return;
    }
    QCoro::Task<void> pullSharedNow() override
    {
        ++sharedPulls;
        co_return;
    }
    int listSyncs = 0;
    int sharedPulls = 0;
};

class ShareJoin : public ::testing::Test {
protected:
    ShareJoin() : flow(*h.account.auth, h.family, collab, followUps) {}

    // The owner defaults to u1 and session() signs in as u2, so a plain call gives something that
    // belongs to someone else. The result is the share code to join with.
    QString invite(const QString& type, const QString& id, const QString& owner = QStringLiteral("u1"))
    {
        test::FakeShare share;
        share.resourceType = type;
        share.resourceId = id;
        share.kind = QStringLiteral("collab");
        share.permission = QStringLiteral("edit");
        share.ownerId = owner;
        return h.account.fake.shares().add(share);
    }

    // Signs in as `user` when asked, `answers` times at most.
    ShareJoinFlow::Session session(const QString& user = QStringLiteral("u2"), int answers = 1)
    {
        // Both lambdas are coroutines, and their captures live in the lambda object, not in the
        // coroutine frame. The Session must therefore outlive every task it starts; a temporary
        // passed inside await(...) does, since it lasts until the whole expression ends.
        return {[this, user, answers]() -> QCoro::Task<bool> {
                    // The counter belongs to the fixture, not to the session, and refusals raise
                    // it too. With answers at 0 the first ask already gives 1 > 0 and declines.
                    if (++asked > answers)
                        co_return false;
                    auto restoring = h.account.auth->restoreFromTransfer(Secret(h.account.fake.mintToken(user)));
                    const AuthState state = co_await std::move(restoring);
                    co_return state.isSignedIn();
                },
            [this]() -> QCoro::Task<void> {
                ++signOuts;
                auto signingOut = h.account.auth->signOut();
                co_await std::move(signingOut);
            }};
    }

    test::ShareHarness h;
    PreferenceStore preferences{h.db.dir().filePath(QStringLiteral("preferences.ini"))};
    CollabService collab{preferences};
    CountingFollowUps followUps;
    // Declared after collab and followUps because its constructor takes them, and members are
    // built in declaration order. In the same way preferences must come before collab.
    ShareJoinFlow flow;
    int asked = 0;
    int signOuts = 0;
};

TEST_F(ShareJoin, AListJoinSignsInMarksTheListAndPullsIt)
{
    const QString code = invite(QStringLiteral("shopping_list"), QStringLiteral("list_7"));
    // Nobody is signed in yet, so the flow has to ask once before it can send the join.
    const ShareJoinFlowResult result = await(flow.joinList(code, session()));
    ASSERT_EQ(result.outcome, ShareJoinOutcome::joined);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(collab.isCollab(QStringLiteral("list_7")));
    EXPECT_EQ(collab.permissionFor(QStringLiteral("list_7")), "edit");
    EXPECT_EQ(followUps.listSyncs, 1);
}

TEST_F(ShareJoin, ACookbookJoinRecordsTheSharerAsOwnerAndPullsSharedContent)
{
    h.signIn(QStringLiteral("u2"));
    const QString code = invite(QStringLiteral("cookbook"), QStringLiteral("cb_3"));
    // The sharer is handed in by the caller, and the join must leave an owner stored for the
    // cookbook. As u2 is signed in already, the session is not asked.
    const ShareJoinFlowResult result = await(flow.joinCookbook(code,
        ShareSharer{QStringLiteral("u1"), QStringLiteral("Ann"), std::nullopt}, session()));
    ASSERT_EQ(result.outcome, ShareJoinOutcome::joined);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(collab.isCollabCookbook(QStringLiteral("cb_3")));
    ASSERT_TRUE(collab.cookbookOwner(QStringLiteral("cb_3")));
    EXPECT_EQ(followUps.sharedPulls, 1);
}

TEST_F(ShareJoin, JoiningWhatOneOwnsRegistersNothing)
{
    // u1 is the owner invite() uses by default, so this user is joining their own list. That is an
    // outcome of its own, with no mark in CollabService and no sync.
    h.signIn(QStringLiteral("u1"));
    const QString code = invite(QStringLiteral("shopping_list"), QStringLiteral("list_7"));
    EXPECT_EQ(await(flow.joinList(code, session())).outcome, ShareJoinOutcome::ownItem);
    EXPECT_FALSE(collab.isCollab(QStringLiteral("list_7")));
    EXPECT_EQ(followUps.listSyncs, 0);
}

TEST_F(ShareJoin, DecliningTheSignInEndsQuietlyWithoutARequest)
{
    const QString code = invite(QStringLiteral("shopping_list"), QStringLiteral("list_7"));
    // With 0 answers the first ask is refused. The outcome is separate from failed, and the join
    // path must not have been called.
    EXPECT_EQ(await(flow.joinList(code, session(QStringLiteral("u2"), 0))).outcome, ShareJoinOutcome::signInDeclined);
    EXPECT_EQ(h.account.fake.callCount("POST", QStringLiteral("/v1/share/") + code + QStringLiteral("/join")), 0);
}

TEST_F(ShareJoin, AnExpiredSessionSignsOutAsksAgainAndRetriesOnce)
{
    h.signIn(QStringLiteral("u2"));
    const QString code = invite(QStringLiteral("shopping_list"), QStringLiteral("list_7"));
    const QString join = QStringLiteral("/v1/share/") + code + QStringLiteral("/join");
    // Just the first join is answered with 401. The flow signs out, asks again and sends call 2,
    // which succeeds; sessionExpired still tells the caller that this happened on the way.
    h.account.fake.addFault("POST", join, 1, {401, R"({"error":"unauthorized"})"});
    const ShareJoinFlowResult result = await(flow.joinList(code, session()));
    EXPECT_EQ(result.outcome, ShareJoinOutcome::joined);
    EXPECT_TRUE(result.sessionExpired);
    EXPECT_EQ(signOuts, 1);
    EXPECT_EQ(asked, 1);

    // From now on every join gets 401. This second run makes calls 3 and 4 and then gives up,
    // which is where the total of 4 comes from.
    h.account.fake.addFault("POST", join, 0, {401, R"({"error":"unauthorized"})"});
    // The first run left asked at 1, so a limit of 1 would refuse the new sign-in. With 5 there is
    // room for several more, and a flow that retried more than once would show in the call count.
    const ShareJoinFlowResult twice = await(flow.joinList(code, session(QStringLiteral("u2"), 5)));
    EXPECT_EQ(twice.outcome, ShareJoinOutcome::failed);
    EXPECT_EQ(twice.message, "unauthorized");
    EXPECT_EQ(h.account.fake.callCount("POST", join), 4);
}

TEST_F(ShareJoin, RefusalsComeBackAsTheViewersOutcomes)
{
    h.signIn(QStringLiteral("u2"));
    // The code in the body can outweigh the status: a 500 with not_found counts as expired, not as
    // failed. A message is passed on where the server sent an error text; "oops" is not JSON and
    // leaves it empty.
    const QList<std::tuple<const char*, test::FakeFault, ShareJoinOutcome, const char*>> cases = {
        {"one-time copy", {400, "{}"}, ShareJoinOutcome::notCollab, ""},
        {"gone", {410, "{}"}, ShareJoinOutcome::expired, ""},
        {"code not found", {500, R"({"code":"not_found"})"}, ShareJoinOutcome::expired, ""},
        {"full family", {409, R"({"error":"Family is full","code":"family_full"})"}, ShareJoinOutcome::failed, "Family is full"},
        {"no text", {500, "oops"}, ShareJoinOutcome::failed, ""},
        {"no answer", {0, {}, 0, false, test::FakeFault::Drop::beforeProcessing}, ShareJoinOutcome::noConnection, ""},
    };
    int call = 0;
    for (const auto& [name, fault, outcome, message] : cases) {
        SCOPED_TRACE(name);
        // A dropped connection is sent again once by the network layer, so the drop, last, faults every call.
        const bool drop = fault.drop != test::FakeFault::Drop::none;
        // The faults take calls 1 to 5 in the order of the cases, which holds because each of
        // those cases sends the join once.
        h.account.fake.addFault("POST", QStringLiteral("/v1/share/k/join"), drop ? 0 : ++call, fault);
        const ShareJoinFlowResult result = await(flow.joinList(QStringLiteral("k"), session()));
        EXPECT_EQ(result.outcome, outcome);
        EXPECT_EQ(result.message, QString::fromUtf8(message));
    }
    // Checked after all the cases: a refusal of any kind must not leave a list marked as shared.
    EXPECT_TRUE(collab.collabListIds().isEmpty());
}

// Follow-ups whose sync side is missing: both joins answer why.
class MissingFollowUps final : public JoinFollowUps {
public:
    std::optional<QString> listJoinUnavailable() const override { return QStringLiteral("Lists cannot be joined here."); }
    std::optional<QString> cookbookJoinUnavailable() const override { return QStringLiteral("Cookbooks cannot be joined here."); }
    QCoro::Task<void> syncAfterJoin() override { co_return; }
    QCoro::Task<void> pullSharedNow() override { co_return; }
};

// The user is signed in, so nothing but the follow-up can stop the join. The count of 0 at the end
// shows that availability is asked before the request, so the server does not register a join the
// app could not follow up.
TEST(ShareJoinUnbuilt, AJoinWhoseFollowUpIsMissingAnswersUnavailableAndSendsNothing)
{
    test::ShareHarness h;
    h.signIn(QStringLiteral("u2"));
    PreferenceStore preferences{h.db.dir().filePath(QStringLiteral("preferences.ini"))};
    CollabService collab{preferences};
    MissingFollowUps followUps;
    const ShareJoinFlow flow(*h.account.auth, h.family, collab, followUps);
    const ShareJoinFlow::Session never{[]() -> QCoro::Task<bool> { co_return false; }, []() -> QCoro::Task<void> { co_return; }};

    const ShareJoinFlowResult list = await(flow.joinList(QStringLiteral("k"), never));
    EXPECT_EQ(list.outcome, ShareJoinOutcome::unavailable);
    EXPECT_FALSE(list.message.isEmpty());
    EXPECT_EQ(await(flow.joinCookbook(QStringLiteral("k"), {}, never)).outcome, ShareJoinOutcome::unavailable);
    EXPECT_EQ(h.account.fake.callCount("POST", QStringLiteral("/v1/share/k/join")), 0);
}

} // namespace share_join_flow_test

} // namespace quillmere
