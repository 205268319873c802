/*
 * Checks what a device does when the server reports that ids it pushed are already taken. The
 * tests put rows straight into the device's database, hand the resolver a set of conflicting ids
 * per entity and then read the tables, the journal, the stored foreign ids and the rekey signals.
 * Colliding rows of the account itself move to an id with the account's suffix, and what points at
 * them follows. Rows that belong to others keep their ids and are remembered as foreign, and tags
 * stay as they are.
 */
#include "services/sync/sync_conflict_resolver.h"

#include "database/sync_journal.h"
#include "support/await_task.h"
#include "support/sync_device.h"

#include <QSignalSpy>

#include <QDateTime>

#include <gtest/gtest.h>

namespace quillmere {

using test::await;

namespace sync_conflict_resolver_test {


// The members depend on each other in the order they are declared: the device takes its start time
// and the server, and the spy listens to the device's sync service. Moving one of them up would
// use a member that is not built yet.
class ConflictResolverTest : public ::testing::Test {
protected:
    // The library seeds its defaults with the real time, so each test's clock starts there.
    const qint64 m_startMs = QDateTime::currentMSecsSinceEpoch() / 1000 * 1000;
    void sql(const QString& statements) { m_device.raw().exec(statements); }
    QVariant value(const QString& sql) { return m_device.raw().scalar(sql); }
    // Returns the resolver's count, which the tests expect to be 1 for a moved row and 0 for a
    // foreign, already suffixed or taxonomy id. The temporary resolver lives until await returns,
    // because both stand in one full expression.
    int resolve(std::map<QString, QSet<QString>> conflicts)
    {
        return await(SyncConflictResolver(m_device.sync(), m_device.collab()).resolve(QStringLiteral("u1"), std::move(conflicts), m_foreign));
    }
    // Builds the id a row of u1 is expected to move to: the old id, a tilde and the account's
    // suffix.
    static QString suffixed(const QString& id) { return id + u'~' + SyncService::suffixFor(QStringLiteral("u1")); }

    test::FakeServiceServer m_server;
    test::SyncDevice m_device{m_server, QStringLiteral("u1"), m_startMs};
    ForeignIds m_foreign;
    QSignalSpy m_rekeys{&m_device.sync(), &SyncService::rekeys};
};

} // namespace sync_conflict_resolver_test

using namespace sync_conflict_resolver_test;

TEST_F(ConflictResolverTest, ACollidingRecipeAndEverythingThatPointsAtItMoveToTheSuffixedId)
{
    // One recipe with a row in each table that refers to it, and a second recipe, r_user, that
    // links to it. The stamps of 10 lie far in the past, so a renewed updated_at stands out.
    sql(QStringLiteral(R"(
INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES ('recipe_1700000000000', 'starter', 'Soup', 10, 10);
INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES ('r_user', 'starter', 'Bowl', 10, 10);
INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('recipe_1700000000000_ing_0', 'recipe_1700000000000', 0, 'Leek');
INSERT INTO steps (id, recipe_id, sort_order, instruction) VALUES ('recipe_1700000000000_step_0', 'recipe_1700000000000', 0, 'Chop');
INSERT INTO recipe_tags (recipe_id, tag_id) VALUES ('recipe_1700000000000', 'tag_x');
INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id) VALUES ('r_user', 'r_user_ing', 'recipe_1700000000000');
INSERT INTO meal_plans (id, date, recipe_id, updated_at) VALUES ('m1', 0, 'recipe_1700000000000', 10);
)"));
    // Puts a deletion for the old id in the journal, to see that the entry is moved to the new id
    // as well.
    await(SyncJournal::recordDeletion(m_device.db(), SyncJournal::recipes, QStringLiteral("recipe_1700000000000")));

    EXPECT_EQ(resolve({{QStringLiteral("recipes"), {QStringLiteral("recipe_1700000000000")}}}), 1);

    const QString id = suffixed(QStringLiteral("recipe_1700000000000"));
    // Stamps are whole seconds, and the expected one lies a second past the device's clock: a
    // start of 1,800,000,000,000 ms would give 1,800,000,001.
    const qint64 stamp = m_startMs / 1000 + 1;
    EXPECT_EQ(value(QStringLiteral("SELECT updated_at FROM recipes WHERE id = '%1'").arg(id)).toLongLong(), stamp);
    // The lines of the recipe get suffixed ids of their own, besides pointing at the new recipe
    // id.
    EXPECT_EQ(value(QStringLiteral("SELECT recipe_id FROM ingredients WHERE id = '%1'").arg(suffixed(QStringLiteral("recipe_1700000000000_ing_0")))).toString(), id);
    EXPECT_EQ(value(QStringLiteral("SELECT recipe_id FROM steps WHERE id = '%1'").arg(suffixed(QStringLiteral("recipe_1700000000000_step_0")))).toString(), id);
    EXPECT_EQ(value(QStringLiteral("SELECT recipe_id FROM recipe_tags WHERE tag_id = 'tag_x'")).toString(), id);
    EXPECT_EQ(value(QStringLiteral("SELECT linked_recipe_id FROM recipe_links")).toString(), id);
    EXPECT_EQ(value(QStringLiteral("SELECT recipe_id FROM meal_plans WHERE id = 'm1'")).toString(), id);
    // r_user keeps its id but is stamped too, since one of its links now names another recipe.
    EXPECT_EQ(value(QStringLiteral("SELECT updated_at FROM recipes WHERE id = 'r_user'")).toLongLong(), stamp);
    const QList<JournalEntry> tombstones = await(SyncJournal::pendingDeletions(m_device.db()));
    ASSERT_EQ(tombstones.size(), 1);
    EXPECT_EQ(tombstones[0].entityId, id);
    // One signal is expected for the recipe; the ingredient and the step that got new ids are not
    // announced.
    ASSERT_EQ(m_rekeys.size(), 1);
    EXPECT_EQ(m_rekeys[0][0].value<SyncRekey>(), (SyncRekey{QStringLiteral("recipes"), QStringLiteral("recipe_1700000000000"), id}));
}

TEST_F(ConflictResolverTest, AnIdThatAlreadyCarriesTheSuffixIsNeverSuffixedTwice)
{
    // Stands for a row that was moved in an earlier run and is reported as a conflict again. It
    // must stay as it is, and the count must stay 0.
    const QString id = suffixed(QStringLiteral("r1"));
    sql(QStringLiteral("INSERT INTO recipes (id, cookbook_id, title) VALUES ('%1', 'starter', 'Soup')").arg(id));

    EXPECT_EQ(resolve({{QStringLiteral("recipes"), {id}}}), 0);
    EXPECT_EQ(m_device.raw().count(QStringLiteral("recipes")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT id FROM recipes")).toString(), id);
}

TEST_F(ConflictResolverTest, RowsOfOtherAccountsBecomeForeignIdsAndKeepTheirIds)
{
    // Two ways of belonging to others are covered: an owner id in the cookbook's own row, and the
    // collaboration marks set below for rows without one.
    sql(QStringLiteral("INSERT INTO cookbooks (id, name, shared_owner_id) VALUES ('cb_shared', 'Theirs', 'u9');"
                       "INSERT INTO cookbooks (id, name) VALUES ('cb_collab', 'Ours together');"
                       "INSERT INTO shopping_lists (id, name) VALUES ('l_collab', 'Together');"));
    ASSERT_TRUE(m_device.collab().markCollabCookbook(QStringLiteral("cb_collab"), QStringLiteral("edit")).ok);
    ASSERT_TRUE(m_device.collab().markCollab(QStringLiteral("l_collab"), QStringLiteral("full")).ok);

    EXPECT_EQ(resolve({{QStringLiteral("cookbooks"), {QStringLiteral("cb_shared"), QStringLiteral("cb_collab")}},
                  {QStringLiteral("shoppingLists"), {QStringLiteral("l_collab")}}}),
        0);

    EXPECT_EQ(m_rekeys.size(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM cookbooks WHERE id IN ('cb_shared', 'cb_collab')")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM shopping_lists WHERE id = 'l_collab'")).toInt(), 1);
    const ForeignIds saved = m_device.sync().foreignIds(QStringLiteral("u1"));
    // The conflicts go in as a set, which has no order, yet the stored list is expected in sorted
    // order: cb_collab before cb_shared.
    EXPECT_EQ(saved.at(QStringLiteral("cookbooks")), (QStringList{QStringLiteral("cb_collab"), QStringLiteral("cb_shared")}));
    EXPECT_EQ(saved.at(QStringLiteral("shoppingLists")), QStringList{QStringLiteral("l_collab")});
}

TEST_F(ConflictResolverTest, ACookbookWhoseNewIdExistsGoesAndItsRowsMoveToTheExistingOne)
{
    const QString kept = suffixed(QStringLiteral("cb_1"));
    // Both the old and the suffixed cookbook exist before the resolver runs, so a plain change of
    // the id would break the primary key. The three child rows all hang on the old one.
    sql(QStringLiteral("INSERT INTO cookbooks (id, name) VALUES ('cb_1', 'Old'), ('%1', 'Kept');"
                       "INSERT INTO recipes (id, cookbook_id, title) VALUES ('r1', 'cb_1', 'Soup');"
                       "INSERT INTO custom_categories (id, cookbook_id, name) VALUES ('cc1', 'cb_1', 'Soups');"
                       "INSERT INTO custom_courses (id, cookbook_id, name) VALUES ('co1', 'cb_1', 'Starters');")
            .arg(kept));

    // The conflict counts as resolved although no row was renamed.
    EXPECT_EQ(resolve({{QStringLiteral("cookbooks"), {QStringLiteral("cb_1")}}}), 1);

    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM cookbooks WHERE id = 'cb_1'")).toInt(), 0);
    // The row that was already there keeps its own name; the old row's values are not copied over
    // it.
    EXPECT_EQ(value(QStringLiteral("SELECT name FROM cookbooks WHERE id = '%1'").arg(kept)).toString(), QStringLiteral("Kept"));
    for (const char* table : {"recipes", "custom_categories", "custom_courses"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(value(QStringLiteral("SELECT cookbook_id FROM %1").arg(QLatin1String(table))).toString(), kept);
    }
}

TEST_F(ConflictResolverTest, ARecipeWhoseNewIdExistsIsRemovedAsARemoteDeletionAndStillAnnounced)
{
    const QString kept = suffixed(QStringLiteral("r1"));
    // Only the old recipe has an ingredient, so the test can tell whether lines are dropped or
    // carried over.
    sql(QStringLiteral("INSERT INTO recipes (id, cookbook_id, title) VALUES ('r1', 'starter', 'Old'), ('%1', 'starter', 'Kept');"
                       "INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('r1_i', 'r1', 0, 'Salt');")
            .arg(kept));

    EXPECT_EQ(resolve({{QStringLiteral("recipes"), {QStringLiteral("r1")}}}), 1);

    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE id = 'r1'")).toInt(), 0);
    // Unlike the rows of a cookbook, the old recipe's ingredients go with it and do not move to
    // the kept recipe.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ingredients WHERE recipe_id = 'r1'")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT title FROM recipes WHERE id = '%1'").arg(kept)).toString(), QStringLiteral("Kept"));
    // The change of id is still signalled, so that a listener holding the old id can switch to the
    // kept one.
    EXPECT_EQ(m_rekeys.size(), 1);
}

// Regression: moving an item or a meal plan onto an id that already existed failed the
// transaction, so every later run failed the same way.
TEST_F(ConflictResolverTest, AnItemOrMealPlanWhoseNewIdExistsLeavesTheOldRowBehind)
{
    // The insert statement holds %1 for the id, so one text creates both the old row and the one
    // that occupies the new id.
    struct Case {
        const char* key;
        const char* table;
        const char* insert;
    };
    const Case cases[] = {
        {"shoppingListItems", "shopping_list_items", "INSERT INTO shopping_list_items (id, list_id, name) VALUES ('%1', 'l1', 'Eggs')"},
        {"mealPlans", "meal_plans", "INSERT INTO meal_plans (id, date) VALUES ('%1', 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QString kept = suffixed(QStringLiteral("x1"));
        sql(QString::fromLatin1(c.insert).arg(QStringLiteral("x1")) + u';' + QString::fromLatin1(c.insert).arg(kept));

        EXPECT_EQ(resolve({{QString::fromLatin1(c.key), {QStringLiteral("x1")}}}), 1);

        // group_concat joins the ids of all rows in the table, so equality with one id also proves
        // that x1 is gone and that no third row exists.
        EXPECT_EQ(value(QStringLiteral("SELECT group_concat(id) FROM %1").arg(QLatin1String(c.table))).toString(), kept);
    }
}

// Regression: a taxonomy collision moved the row's journal entry to an id no row has, so the
// edit it recorded was never pushed.
TEST_F(ConflictResolverTest, ATaxonomyCollisionLeavesItsJournalEntryWithItsRow)
{
    sql(QStringLiteral("INSERT INTO tags (id, name) VALUES ('tag_1', 'Quick')"));
    await(SyncJournal::touch(m_device.db(), SyncJournal::tags, QStringLiteral("tag_1")));

    // A tag is not given a new id: the count is 0 although the id was reported as a conflict.
    EXPECT_EQ(resolve({{QStringLiteral("tags"), {QStringLiteral("tag_1")}}}), 0);

    const QHash<QString, QDateTime> touched = await(SyncJournal::touched(m_device.db(), SyncJournal::tags));
    // The entry must still be found under the id the row has, and the size check below rules out a
    // second entry under a suffixed id.
    EXPECT_TRUE(touched.contains(QStringLiteral("tag_1")));
    EXPECT_EQ(touched.size(), 1);
}

} // namespace quillmere
