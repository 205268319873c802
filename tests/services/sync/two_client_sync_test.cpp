#include "services/sync/sync_service.h"

#include "support/await_task.h"
#include "database/recipe_dao.h"
#include "support/sync_device.h"

#include <QSignalSpy>

#include <QDateTime>

#include <gtest/gtest.h>

namespace quillmere {

namespace two_client_sync_test {


// Two devices of one account (or of two accounts) on one fake server, on one clock.
class TwoClientSyncTest : public ::testing::Test {
protected:
    // The library seeds its defaults with the real time, so each test's clock starts there.
    const qint64 m_startMs = QDateTime::currentMSecsSinceEpoch() / 1000 * 1000;
    void SetUp() override { m_server.setClock([this] { return m_nowMs; }); }
    void TearDown() override { m_server.setClock({}); }

    void advance(qint64 ms)
    {
        m_nowMs += ms;
        for (test::SyncDevice* device : {&m_a, &m_b})
            device->clock().setMs(m_nowMs);
    }
    SyncResult sync(test::SyncDevice& device)
    {
        advance(5'000);
        const SyncResult result = device.runSync();
        EXPECT_TRUE(result.success) << result.error.value_or(QString()).toStdString();
        return result;
    }
    static QVariant value(test::SyncDevice& device, const QString& sql) { return device.raw().scalar(sql); }
    static void sql(test::SyncDevice& device, const QString& statements) { device.raw().exec(statements); }
    void addRecipe(test::SyncDevice& device, const QString& id, const QString& title)
    {
        sql(device, QStringLiteral("INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES ('%1', 'starter', '%2', %3, %3);"
                                   "INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('%1_ing_0', '%1', 0, 'Leek');")
                        .arg(id, title).arg(m_nowMs / 1000));
    }
    void retitle(test::SyncDevice& device, const QString& id, const QString& title)
    {
        sql(device, QStringLiteral("UPDATE recipes SET title = '%2', updated_at = %3 WHERE id = '%1'").arg(id, title).arg(m_nowMs / 1000));
    }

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
    const QString typed = QStringLiteral("Soup ") + QChar(0xD83D) + QStringLiteral(" and ") + QChar(0xDE00)
        + QStringLiteral(" with ") + QString::fromUcs4(U"\U0001F600");
    const QString stored = QStringLiteral("Soup \uFFFD and \uFFFD with ") + QString::fromUcs4(U"\U0001F600");
    sync(m_a);
    sync(m_b);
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
    advance(5'000);
    EXPECT_EQ(m_a.runSync().error, QStringLiteral("Sync failed: Busy"));
    sync(m_a);
    EXPECT_EQ(m_server.syncRows(QStringLiteral("u1"), QStringLiteral("recipes")).size(), 150);

    m_server.setSyncPageSize(40);
    m_server.addFault("GET", QStringLiteral("/v1/sync/pull"), 1, {500, R"({"error":"Busy"})"});
    advance(5'000);
    EXPECT_EQ(m_b.runSync().error, QStringLiteral("Sync failed: Busy"));
    sync(m_b);
    EXPECT_EQ(value(m_b, QStringLiteral("SELECT COUNT(*) FROM recipes WHERE id LIKE 'r\\_%' ESCAPE '\\'")).toInt(), 150);
}

TEST_F(TwoClientSyncTest, AnIdTakenByAnotherAccountIsReKeyedAndPushedAgain)
{
    sync(m_a);
    m_b.signIn(QStringLiteral("u2"));
    addRecipe(m_b, QStringLiteral("r_b"), QStringLiteral("Ben bread"));
    QSignalSpy rekeys(&m_b.sync(), &SyncService::rekeys);

    const SyncResult result = sync(m_b);

    const QString starter = QStringLiteral("starter~") + SyncService::suffixFor(QStringLiteral("u2"));
    bool cookbookMoved = false;
    for (const QList<QVariant>& event : rekeys)
        cookbookMoved |= event[0].value<SyncRekey>() == SyncRekey{QStringLiteral("cookbooks"), QStringLiteral("starter"), starter};
    EXPECT_TRUE(cookbookMoved);
    EXPECT_EQ(value(m_b, QStringLiteral("SELECT cookbook_id FROM recipes WHERE id = 'r_b'")).toString(), starter);
    EXPECT_TRUE(m_server.syncRow(QStringLiteral("u2"), QStringLiteral("cookbooks"), starter));
    EXPECT_TRUE(m_server.syncRow(QStringLiteral("u2"), QStringLiteral("recipes"), QStringLiteral("r_b")));
    EXPECT_EQ(m_server.syncOwner(QStringLiteral("starter")), QStringLiteral("u1"));
    EXPECT_GT(result.pushed, 0);
}

} // namespace quillmere
