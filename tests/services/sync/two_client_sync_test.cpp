/*
 * Runs two sync devices against one fake server, all on a clock that moves only when a test moves
 * it. A test writes rows with raw SQL stamped from that clock, runs the devices in a chosen order,
 * then compares what each database and the server hold. The clock steps on before each run, so the
 * order of edits and runs decides which edit is newer. The shared-cookbook tests sign the second
 * device in to another account, which brings a queue of edited recipes, a family pull and stored
 * instants into what is checked.
 */
#include "services/sync/sync_service.h"

#include "support/await_task.h"
#include "database/recipe_dao.h"
#include "support/sync_device.h"

#include <QSignalSpy>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace quillmere {

namespace two_client_sync_test {


// Two devices of one account (or of two accounts) on one fake server, on one clock.
class TwoClientSyncTest : public ::testing::Test {
protected:
    // The library seeds its defaults with the real time, so each test's clock starts there.
    const qint64 m_startMs = QDateTime::currentMSecsSinceEpoch() / 1000 * 1000;
    // The lambda reads m_nowMs at each call, so moving that one number moves the server's time
    // too.
    void SetUp() override { m_server.setClock([this] { return m_nowMs; }); }
    // The lambda holds a pointer to this fixture, so it is taken out while the fixture is still
    // whole.
    void TearDown() override { m_server.setClock({}); }

    // The server follows m_nowMs by itself, but each device has a clock of its own that must be
    // set, or it would work at an older time than the rows around it. Steps are whole seconds
    // because rows keep seconds: from a start cut to a whole second, m_nowMs / 1000 loses nothing.
    void advance(qint64 ms)
    {
        m_nowMs += ms;
        for (test::SyncDevice* device : {&m_a, &m_b})
            device->clock().setMs(m_nowMs);
    }
    // The five seconds put a run later than the edits before it. A failed run is reported with its
    // error text but does not stop the test, since a helper that returns a value cannot use
    // ASSERT. A test that expects a failure calls advance() and runSync() itself.
    SyncResult sync(test::SyncDevice& device)
    {
        advance(5'000);
        const SyncResult result = device.runSync();
        EXPECT_TRUE(result.success) << result.error.value_or(QString()).toStdString();
        return result;
    }
    static QVariant value(test::SyncDevice& device, const QString& sql) { return device.raw().scalar(sql); }
    static void sql(test::SyncDevice& device, const QString& statements) { device.raw().exec(statements); }
    // The recipe goes into the seeded "starter" cookbook with one ingredient whose id is built
    // from its own: "r_a" gives "r_a_ing_0". The texts are pasted between single quotes, so they
    // must not contain one.
    void addRecipe(test::SyncDevice& device, const QString& id, const QString& title)
    {
        sql(device, QStringLiteral("INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES ('%1', 'starter', '%2', %3, %3);"
                                   "INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('%1_ing_0', '%1', 0, 'Leek');")
                        .arg(id, title).arg(m_nowMs / 1000));
    }
    // The new updated_at is what makes the edit count as the later one. Callers let the clock move
    // first, by advance() or a sync, or the row would carry the same second as the version it
    // replaces.
    void retitle(test::SyncDevice& device, const QString& id, const QString& title)
    {
        sql(device, QStringLiteral("UPDATE recipes SET title = '%2', updated_at = %3 WHERE id = '%1'").arg(id, title).arg(m_nowMs / 1000));
    }

    // Members are built in the order they are declared: m_startMs stands at the top of the class
    // and is set before this line and the devices use it. The server comes before the devices that
    // are given it, and so also outlives them.
    qint64 m_nowMs = m_startMs;
    test::FakeServiceServer m_server;
    test::SyncDevice m_a{m_server, QStringLiteral("u1"), m_startMs};
    test::SyncDevice m_b{m_server, QStringLiteral("u1"), m_startMs};
};

} // namespace two_client_sync_test

using two_client_sync_test::TwoClientSyncTest;

TEST_F(TwoClientSyncTest, ChangesTravelBothWaysAndTwoRoundsLeaveNothingToSend)
{
    sync(m_a);
    sync(m_b);
    addRecipe(m_a, QStringLiteral("r_a"), QStringLiteral("Leek soup"));
    sync(m_a);
    sync(m_b);
    EXPECT_EQ(value(m_b, QStringLiteral("SELECT title FROM recipes WHERE id = 'r_a'")).toString(), QStringLiteral("Leek soup"));
    EXPECT_EQ(value(m_b, QStringLiteral("SELECT name FROM ingredients WHERE recipe_id = 'r_a'")).toString(), QStringLiteral("Leek"));

    advance(2'000);
    retitle(m_b, QStringLiteral("r_a"), QStringLiteral("Leek and potato soup"));
    sync(m_b);
    sync(m_a);
    EXPECT_EQ(value(m_a, QStringLiteral("SELECT title FROM recipes WHERE id = 'r_a'")).toString(),
        QStringLiteral("Leek and potato soup"));

    // One more run each lets both devices take in what the earlier runs left. Only the round after
    // that must be quiet: a row that kept going back and forth would show in its counts.
    sync(m_b);
    sync(m_a);
    const SyncResult quietB = sync(m_b);
    const SyncResult quietA = sync(m_a);
    EXPECT_EQ(quietA.pushed + quietA.pulled + quietB.pushed + quietB.pulled, 0);
}

// A title holding lone surrogates (pasted from a broken page, say) is saved, never refused, with
// each one as U+FFFD; the push and the other device's pull carry exactly that, and nothing
// bounces back.
TEST_F(TwoClientSyncTest, ATitleWithLoneSurrogatesIsStoredPushedAndPulledWithEachAsAReplacementCharacter)
{
    // 0xD83D is the first half of a surrogate pair and 0xDE00 a second half, but a word stands
    // between them, so neither has its partner. Side by side they would be U+1F600, which is at
    // the end as a proper pair and must come through unchanged.
    const QString typed = QStringLiteral("Soup ") + QChar(0xD83D) + QStringLiteral(" and ") + QChar(0xDE00)
        + QStringLiteral(" with ") + QString::fromUcs4(U"\U0001F600");
    const QString stored = QStringLiteral("Soup \uFFFD and \uFFFD with ") + QString::fromUcs4(U"\U0001F600");
    sync(m_a);
    sync(m_b);
    // Saved through the database's own insert, not the raw SQL of addRecipe(), because the
    // replacement is expected at saving: the title is read back below before a sync has touched
    // the row.
    auto recipe = RecipesCompanion::insert(QStringLiteral("r_s"), QStringLiteral("starter"), typed);
    recipe.updatedAt = QDateTime::fromSecsSinceEpoch(m_nowMs / 1000);
    test::await(m_a.db().insert(recipe));
    const std::optional<Recipe> saved = test::await(m_a.db().recipeDao().getRecipeById(QStringLiteral("r_s")));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->title, stored);

    sync(m_a);
    const std::optional<QJsonObject> onServer = m_server.syncRow(QStringLiteral("u1"), QStringLiteral("recipes"), QStringLiteral("r_s"));
    ASSERT_TRUE(onServer.has_value());
    EXPECT_EQ(onServer->value("title").toString(), stored);
    sync(m_b);
    EXPECT_EQ(value(m_b, QStringLiteral("SELECT title FROM recipes WHERE id = 'r_s'")).toString(), stored);

    sync(m_a);
    sync(m_b);
    const SyncResult quietA = sync(m_a);
    const SyncResult quietB = sync(m_b);
    EXPECT_EQ(quietA.pushed + quietA.pulled + quietB.pushed + quietB.pulled, 0);
    EXPECT_EQ(value(m_a, QStringLiteral("SELECT title FROM recipes WHERE id = 'r_s'")).toString(), stored);
}

TEST_F(TwoClientSyncTest, ConcurrentEditsEndWithTheLaterEditOnBothWhicheverSyncsFirst)
{
    addRecipe(m_a, QStringLiteral("r_1"), QStringLiteral("Soup"));
    addRecipe(m_a, QStringLiteral("r_2"), QStringLiteral("Stew"));
    sync(m_a);
    sync(m_b);

    // r_1: the later edit syncs first; r_2: the later edit syncs last.
    advance(1'000);
    retitle(m_b, QStringLiteral("r_2"), QStringLiteral("Stew (B, earlier)"));
    retitle(m_a, QStringLiteral("r_1"), QStringLiteral("Soup (A, earlier)"));
    advance(3'000);
    retitle(m_a, QStringLiteral("r_2"), QStringLiteral("Stew (A, later)"));
    retitle(m_b, QStringLiteral("r_1"), QStringLiteral("Soup (B, later)"));
    // With T as the clock after the first two runs, the earlier edits carry T+1 s and the later
    // ones T+4 s. B runs at T+9 s with the later r_1 and the earlier r_2. A follows at T+14 s,
    // where its r_1 must lose and its r_2 must replace what B sent. The last run, at T+19 s,
    // brings A's r_2 to B.
    sync(m_b);
    sync(m_a);
    sync(m_b);

    for (test::SyncDevice* device : {&m_a, &m_b}) {
        EXPECT_EQ(value(*device, QStringLiteral("SELECT title FROM recipes WHERE id = 'r_1'")).toString(), QStringLiteral("Soup (B, later)"));
        EXPECT_EQ(value(*device, QStringLiteral("SELECT title FROM recipes WHERE id = 'r_2'")).toString(), QStringLiteral("Stew (A, later)"));
    }
    EXPECT_EQ(m_server.syncRow(QStringLiteral("u1"), QStringLiteral("recipes"), QStringLiteral("r_2"))->value("title").toString(),
        QStringLiteral("Stew (A, later)"));
}

TEST_F(TwoClientSyncTest, AFailedChunkOrPageIsMadeUpByTheNextRun)
{
    for (int i = 0; i < 150; ++i)
        addRecipe(m_a, QStringLiteral("r_%1").arg(i), QStringLiteral("Recipe %1").arg(i));
    m_server.addFault("POST", QStringLiteral("/v1/sync/push"), 2, {500, R"({"error":"Busy"})"});
    // Not sync(), which would count the expected failure against the test. The error is a fixed
    // prefix followed by the server's own "error" text.
    advance(5'000);
    EXPECT_EQ(m_a.runSync().error, QStringLiteral("Sync failed: Busy"));
    sync(m_a);
    // Fewer than 150 would mean that the failed run had taken rows as sent which the server never
    // got.
    EXPECT_EQ(m_server.syncRows(QStringLiteral("u1"), QStringLiteral("recipes")).size(), 150);

    // At 40 to a page, 150 recipes need at least four pages, so the pull must carry on from page
    // to page.
    m_server.setSyncPageSize(40);
    m_server.addFault("GET", QStringLiteral("/v1/sync/pull"), 1, {500, R"({"error":"Busy"})"});
    advance(5'000);
    EXPECT_EQ(m_b.runSync().error, QStringLiteral("Sync failed: Busy"));
    sync(m_b);
    // In LIKE a bare underscore matches any character. Escaped, it counts only ids that really
    // begin with "r_".
    EXPECT_EQ(value(m_b, QStringLiteral("SELECT COUNT(*) FROM recipes WHERE id LIKE 'r\\_%' ESCAPE '\\'")).toInt(), 150);
}

TEST_F(TwoClientSyncTest, AnIdTakenByAnotherAccountIsReKeyedAndPushedAgain)
{
    // A goes first so that "starter" belongs to u1 on the server. B's library has a cookbook with
    // the same id, which u2 then cannot have.
    sync(m_a);
    m_b.signIn(QStringLiteral("u2"));
    addRecipe(m_b, QStringLiteral("r_b"), QStringLiteral("Ben bread"));
    // A spy records only what is emitted after it is made, so it must stand before the run.
    QSignalSpy rekeys(&m_b.sync(), &SyncService::rekeys);

    const SyncResult result = sync(m_b);

    const QString starter = QStringLiteral("starter~") + SyncService::suffixFor(QStringLiteral("u2"));
    bool cookbookMoved = false;
    // Other seeded rows may clash and be re-keyed as well, so the test looks for this one event
    // and does not count them.
    for (const QList<QVariant>& event : rekeys)
        cookbookMoved |= event[0].value<SyncRekey>() == SyncRekey{QStringLiteral("cookbooks"), QStringLiteral("starter"), starter};
    EXPECT_TRUE(cookbookMoved);
    // The recipe must follow its cookbook to the new id, or it would point at a row that u2 does
    // not own. Its own id was free and stays "r_b".
    EXPECT_EQ(value(m_b, QStringLiteral("SELECT cookbook_id FROM recipes WHERE id = 'r_b'")).toString(), starter);
    EXPECT_TRUE(m_server.syncRow(QStringLiteral("u2"), QStringLiteral("cookbooks"), starter));
    EXPECT_TRUE(m_server.syncRow(QStringLiteral("u2"), QStringLiteral("recipes"), QStringLiteral("r_b")));
    EXPECT_EQ(m_server.syncOwner(QStringLiteral("starter")), QStringLiteral("u1"));
    EXPECT_GT(result.pushed, 0);
}

namespace two_client_sync_test {

// Ann (u1) owns the cookbook "Family dinners" and shares it with Ben (u2), who may edit it.
class SharedCookbookTest : public TwoClientSyncTest {
protected:
    // The order matters: Ann's rows must be on the server before they can be shared, and the share
    // must be recorded there and marked on Ben's device before his pull. A failed ASSERT in
    // SetUp() keeps the test body from running on a half-made share.
    void SetUp() override
    {
        TwoClientSyncTest::SetUp();
        m_b.signIn(QStringLiteral("u2"));
        sql(m_a, QStringLiteral("INSERT INTO cookbooks (id, name, created_at, updated_at) VALUES ('cb_family', 'Family dinners', %1, %1)")
                     .arg(m_nowMs / 1000));
        sql(m_a, QStringLiteral("INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES ('r_f', 'cb_family', 'Stew', %1, %1)")
                     .arg(m_nowMs / 1000));
        sync(m_a);
        m_server.families().recordShare(QStringLiteral("cookbook"), QStringLiteral("cb_family"), QStringLiteral("edit"),
            QJsonObject{{"id", "u1"}, {"name", "Ann"}}, m_server.person(QStringLiteral("u2")));
        ASSERT_TRUE(m_b.collab().markCollabCookbook(QStringLiteral("cb_family"), QStringLiteral("edit")).ok);
        test::await(m_b.shared().pullSharedNow());
        ASSERT_EQ(value(m_b, QStringLiteral("SELECT title FROM recipes WHERE id = 'r_f'")).toString(), QStringLiteral("Stew"));
    }
    // The raw update changes only the row, so the recipe is put in the push queue by hand. A
    // failed ASSERT here leaves this helper, not the test that called it.
    void editShared(const QString& title)
    {
        advance(2'000);
        retitle(m_b, QStringLiteral("r_f"), title);
        ASSERT_TRUE(m_b.collab().markRecipeDirty(QStringLiteral("r_f")).ok);
    }
    // Goes through all recorded requests and keeps the last match. With no match, or a body that
    // is no JSON object, the result is empty, and a list read from it has size 0.
    QJsonObject lastBody(const QString& path) const
    {
        QJsonObject body;
        for (const test::HttpRequest& request : m_server.requests())
            if (request.path == path)
                body = QJsonDocument::fromJson(request.body).object();
        return body;
    }
};

} // namespace two_client_sync_test

using two_client_sync_test::SharedCookbookTest;

TEST_F(SharedCookbookTest, AnEditWaitsInTheQueueThroughAFamilyPullAndReachesTheOwnerWithTheNextPush)
{
    editShared(QStringLiteral("Stew (Ben)"));
    m_server.addFault("POST", QStringLiteral("/v1/collab/cookbook-push"), 1, {500, R"({"error":"Busy"})"});
    // sync() expects success, so a failed cookbook push must not fail the whole run; the edit just
    // stays queued.
    sync(m_b);
    // The family pull of that run did not put the owner's older copy over the waiting edit.
    EXPECT_EQ(value(m_b, QStringLiteral("SELECT title FROM recipes WHERE id = 'r_f'")).toString(), QStringLiteral("Stew (Ben)"));
    EXPECT_EQ(m_b.collab().dirtyCookbookRecipeIds(), QStringList{QStringLiteral("r_f")});

    sync(m_b);
    EXPECT_TRUE(m_b.collab().dirtyCookbookRecipeIds().isEmpty());
    // The edit lands in the rows of u1, the owner, which is why A gets it from an ordinary sync.
    EXPECT_EQ(m_server.syncRow(QStringLiteral("u1"), QStringLiteral("recipes"), QStringLiteral("r_f"))->value("title").toString(),
        QStringLiteral("Stew (Ben)"));
    sync(m_a);
    EXPECT_EQ(value(m_a, QStringLiteral("SELECT title FROM recipes WHERE id = 'r_f'")).toString(), QStringLiteral("Stew (Ben)"));
    // Ben's own cloud data never carried the owner's recipe.
    EXPECT_FALSE(m_server.syncRow(QStringLiteral("u2"), QStringLiteral("recipes"), QStringLiteral("r_f")));
}

TEST_F(SharedCookbookTest, ARefusedOrNoLongerEditableRecipeIsHandledByThePushRules)
{
    editShared(QStringLiteral("Refused"));
    m_server.addFault("POST", QStringLiteral("/v1/collab/cookbook-push"), 0, {403, R"({"error":"You may not edit this cookbook"})"});
    sync(m_b);
    // A 403 does not empty the queue either: as long as the cookbook is marked "edit" here, the
    // recipe waits.
    EXPECT_EQ(m_b.collab().dirtyCookbookRecipeIds(), QStringList{QStringLiteral("r_f")});
    m_server.clearFaults();

    // Lowered to "read": dropped from the queue and not sent.
    ASSERT_TRUE(m_b.collab().markCollabCookbook(QStringLiteral("cb_family"), QStringLiteral("read")).ok);
    const int pushes = m_server.callCount("POST", QStringLiteral("/v1/collab/cookbook-push"));
    const std::optional<qint64> mark = m_b.sync().readInstant(SyncService::collabCookbookMarkKey);
    // The instant is in microseconds, hence the second factor of 1000, and lies one second past
    // the test clock. Had the push stored it, the mark would differ from the one read above.
    EXPECT_EQ(test::await(m_b.shared().pushDirtyCookbookRecipes(QStringLiteral("u2"), (m_nowMs + 1'000) * 1000)), QString());
    EXPECT_TRUE(m_b.collab().dirtyCookbookRecipeIds().isEmpty());
    EXPECT_EQ(m_server.callCount("POST", QStringLiteral("/v1/collab/cookbook-push")), pushes);
    EXPECT_EQ(m_b.sync().readInstant(SyncService::collabCookbookMarkKey), mark);
}

// Local paths from other accounts: a pulled picture path outside this device's images folder is
// not kept, and the cookbook push sends server picture paths only.
TEST_F(SharedCookbookTest, PicturePathsOfOtherDevicesStayOutBothWays)
{
    QJsonObject row = *m_server.syncRow(QStringLiteral("u1"), QStringLiteral("recipes"), QStringLiteral("r_f"));
    row.insert(QStringLiteral("imagePath"), QStringLiteral("/home/ann/.local/share/quillmere/images/stew.jpg"));
    m_server.putSyncRow(QStringLiteral("u1"), QStringLiteral("recipes"), row);
    test::await(m_b.shared().pullSharedNow());
    EXPECT_TRUE(value(m_b, QStringLiteral("SELECT image_path FROM recipes WHERE id = 'r_f'")).isNull());

    editShared(QStringLiteral("Stew with a photo"));
    const QString local = m_b.picturesDir() + QStringLiteral("/mine.jpg");
    // With no server path beside the local one, the push has nothing it may send, even though the
    // file path is valid on this device.
    sql(m_b, QStringLiteral("UPDATE recipes SET image_path = '%1', image_server_path = NULL WHERE id = 'r_f'").arg(local));
    sync(m_b);
    const QJsonArray recipes = lastBody(QStringLiteral("/v1/collab/cookbook-push")).value("recipes").toArray();
    ASSERT_EQ(recipes.size(), 1);
    // isNull() is false for a missing member, so the push must name "imagePath" and give it as
    // null.
    EXPECT_TRUE(recipes[0].toObject().value("imagePath").isNull());
}

// The family answer is one unpaged body; it used to meet the 4 MiB cap of API answers. Past its
// own 32 MiB it is refused whole: nothing written and the cursor kept.
TEST_F(SharedCookbookTest, AFamilyAnswerPastItsCapIsRefusedWithNothingWrittenAndTheCursorKept)
{
    // 5 MiB lies between the two limits: over the 4 MiB of other answers, under the 32 MiB of this
    // one. The run must accept it and leave a cursor, which the second half compares against.
    m_server.addFault("GET", QStringLiteral("/v1/family/shared"), 0, {.hugeBodyBytes = 5 * 1024 * 1024});
    sync(m_b);
    EXPECT_GT(m_server.callCount("GET", QStringLiteral("/v1/family/shared")), 0);
    const std::optional<qint64> cursor = m_b.sync().readInstant(SyncService::familyCursorKey);
    ASSERT_TRUE(cursor.has_value());

    m_server.clearFaults();
    // No advance() is needed, as the runs since SetUp() wrote the row have moved the clock on.
    retitle(m_a, QStringLiteral("r_f"), QStringLiteral("Stew (Ann)"));
    sync(m_a);
    m_server.addFault("GET", QStringLiteral("/v1/family/shared"), 0, {.hugeBodyBytes = 33 * 1024 * 1024});
    sync(m_b);
    EXPECT_EQ(value(m_b, QStringLiteral("SELECT title FROM recipes WHERE id = 'r_f'")).toString(), QStringLiteral("Stew"));
    // Had the cursor moved on with the refused answer, Ann's edit would lie behind it and the next
    // pull could pass over it. Kept, it lets the last run below fetch the edit.
    EXPECT_EQ(m_b.sync().readInstant(SyncService::familyCursorKey), cursor);
    m_server.clearFaults();
    sync(m_b);
    EXPECT_EQ(value(m_b, QStringLiteral("SELECT title FROM recipes WHERE id = 'r_f'")).toString(), QStringLiteral("Stew (Ann)"));
}

} // namespace quillmere
