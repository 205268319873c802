// CookbookDao over a real file: ordering, the updated_at rules of inserts and edits, and the
// deletion that trashes the cookbook's recipes, keeps its own courses and categories and is
// undone as a whole when it fails.
#include <gtest/gtest.h>

#include "database/cookbook_dao.h"
#include "database/recipe_dao.h"
#include "database/sync_journal.h"
#include "support/journal_rows.h"
#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// Checks CookbookDao by writing through it and reading back what is stored, against a database
// that SetUp opens for each test. Several tests seed or inspect rows with plain SQL through
// m_t.raw(), which also shows columns and tables that the DAO's own readers do not bring back.
// Time comes from the test database's clock, so expected stamps are worked out from nowSeconds()
// after a test has moved that clock. The deletion tests start from addCookbookWithContent() and
// then look at the recipes, the custom entries and the tombstones together, because one call
// touches them all.
class CookbookDaoTest : public ::testing::Test {
protected:
    void SetUp() override { m_t.open(); }
    // The clock counts milliseconds but stamps are compared in whole seconds, so the fraction is
    // dropped: 1999 ms gives 1.
    qint64 nowSeconds() { return m_t.clock().nowMs() / 1000; }
    void addCookbookWithContent()
    {
        // cb1 gets three live recipes and r4, which is already in the trash since 7; cb2 gets r5
        // as the bystander. The recipes all start with updated_at 5, so a freshly stamped row
        // stands out from an untouched one.
        m_t.raw().exec(QStringLiteral(
            "INSERT INTO cookbooks (id, name) VALUES ('cb1', 'Soups'), ('cb2', 'Cakes');"
            "INSERT INTO recipes (id, cookbook_id, title, updated_at) VALUES ('r1', 'cb1', 'a', 5), ('r2', 'cb1', 'b', 5),"
            " ('r3', 'cb1', 'c', 5), ('r5', 'cb2', 'e', 5);"
            "INSERT INTO recipes (id, cookbook_id, title, updated_at, deleted_at) VALUES ('r4', 'cb1', 'd', 5, 7);"
            "INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('r1_ing_0', 'r1', 0, 'salt');"
            "INSERT INTO custom_courses (id, cookbook_id, name, emoji) VALUES ('cc1', 'cb1', 'Starters', 'x'),"
            " ('cc2', 'cb2', 'Mains', 'x');"
            "INSERT INTO custom_categories (id, cookbook_id, name, emoji) VALUES ('cat1', 'cb1', 'Broths', 'x');"));
    }
    TestDatabase m_t;
    // Must stay below m_t, whose db() it takes while the fixture is being built. That happens
    // before SetUp runs, so the database is not open yet at this point.
    CookbookDao m_dao{m_t.db()};
};

TEST_F(CookbookDaoTest, CookbooksComeInBinaryNameOrder)
{
    for (const char* name : {"b", "A", "a"})
        await(m_dao.insertCookbook(CookbooksCompanion::insert(QStringLiteral("cb_") + name, QString::fromLatin1(name))));
    QStringList names;
    for (const Cookbook& cookbook : await(m_dao.getAllCookbooks()))
        names.append(cookbook.name);
    // "My Recipes" is not added here: a new database already holds it. Binary order puts capitals
    // before small letters, so it sorts between "A" and "a"; an order that ignores case would put
    // it last.
    EXPECT_EQ(names, (QStringList{"A", "My Recipes", "a", "b"}));
}

TEST_F(CookbookDaoTest, InsertSetsUpdatedAtOnlyWhenNoneIsGiven)
{
    const QDateTime given = QDateTime::fromSecsSinceEpoch(1000);
    struct Case {
        const char* id;
        // Two layers make three states: the column left out, the column set to NULL, and the
        // column set to a time. The first two must both end up with the current time.
        ColumnValue<std::optional<QDateTime>> updatedAt;
        qint64 expectedSeconds;
    };
    // The expected seconds are read before the inserts run, so the first two cases rely on the
    // clock standing still in between.
    const Case cases[] = {
        {"absent", {}, nowSeconds()},
        {"null", std::optional<QDateTime>(), nowSeconds()},
        {"given", std::optional(given), 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto row = CookbooksCompanion::insert(QString::fromLatin1(c.id), QStringLiteral("n"));
        row.updatedAt = c.updatedAt;
        await(m_dao.insertCookbook(row));
        const auto stored = await(m_dao.getCookbookById(QString::fromLatin1(c.id)));
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->updatedAt->toSecsSinceEpoch(), c.expectedSeconds);
    }
}

TEST_F(CookbookDaoTest, UpdateWithoutDescriptionOrImageClearsThemAndMovesUpdatedAt)
{
    auto row = CookbooksCompanion::insert(QStringLiteral("cb1"), QStringLiteral("Old"));
    row.description = std::optional(QStringLiteral("desc"));
    row.imagePath = std::optional(QStringLiteral("/pic.jpg"));
    await(m_dao.insertCookbook(row));
    // Moves the clock a minute past the insert, which stamped the row itself. Without this step an
    // update that forgot updated_at would still show the current second.
    m_t.clock().advanceMs(60000);
    // The two empty optionals mean "clear", not "leave alone". The result is the number of rows
    // changed.
    EXPECT_EQ(await(m_dao.updateCookbook(QStringLiteral("cb1"), QStringLiteral("New"), std::nullopt, std::nullopt)), 1);
    const Cookbook stored = *await(m_dao.getCookbookById(QStringLiteral("cb1")));
    EXPECT_EQ(stored.name, QStringLiteral("New"));
    EXPECT_FALSE(stored.description.has_value());
    EXPECT_FALSE(stored.imagePath.has_value());
    EXPECT_EQ(stored.updatedAt->toSecsSinceEpoch(), nowSeconds());
    EXPECT_FALSE(await(m_dao.getCookbookById(QStringLiteral("nope"))).has_value());
}

TEST_F(CookbookDaoTest, DeleteTrashesEveryRecipeWithOneFreshStampAndLeavesNoOrphans)
{
    addCookbookWithContent();
    m_t.clock().advanceMs(3600000);
    await(m_dao.deleteCookbook(QStringLiteral("cb1")));

    EXPECT_FALSE(await(m_dao.getCookbookById(QStringLiteral("cb1"))).has_value());
    const qint64 now = nowSeconds();
    // r4 was trashed at 7 and now carries the same stamp as the other three, so its earlier
    // deletion time is replaced. r5 belongs to cb2 and keeps its NULL and its 5.
    EXPECT_EQ(m_t.raw().rows(QStringLiteral("SELECT id, cookbook_id, deleted_at, updated_at FROM recipes ORDER BY id")),
        (QList<QVariantList>{{"r1", "cb1", now, now}, {"r2", "cb1", now, now}, {"r3", "cb1", now, now},
            {"r4", "cb1", now, now}, {"r5", "cb2", QVariant(), 5}}));
    // The trashed recipes keep their contents so they can be restored.
    EXPECT_EQ(m_t.raw().count(QStringLiteral("ingredients")), 1);
    // Trashing a recipe is an update of its row, so it leaves no tombstone; the cookbook row is
    // the one really deleted.
    EXPECT_EQ(tombstoneRows(m_t), (QList<QVariantList>{{"cookbooks", "cb1", QVariant()}}));
}

TEST_F(CookbookDaoTest, DeleteKeepsTheCookbooksCoursesAndCategoriesForItsRestoredRecipes)
{
    addCookbookWithContent();
    m_t.raw().exec(QStringLiteral("UPDATE recipes SET course_id = 'cc1', category_id = 'cat1' WHERE id = 'r1'"));
    await(m_dao.deleteCookbook(QStringLiteral("cb1")));

    EXPECT_EQ(m_t.raw().rows(QStringLiteral("SELECT id FROM custom_courses ORDER BY id")),
        (QList<QVariantList>{{"cc1"}, {"cc2"}}));
    EXPECT_EQ(m_t.raw().rows(QStringLiteral("SELECT id FROM custom_categories")), (QList<QVariantList>{{"cat1"}}));
    // Only the cookbook goes to the server as deleted.
    EXPECT_EQ(tombstoneRows(m_t), (QList<QVariantList>{{"cookbooks", "cb1", QVariant()}}));

    await(m_t.db().recipeDao().restoreRecipe(QStringLiteral("r1")));
    const std::optional<Recipe> restored = await(m_t.db().recipeDao().getRecipeById(QStringLiteral("r1")));
    ASSERT_TRUE(restored.has_value());
    // An equal id does not prove that the course exists, as a recipe could go on naming a deleted
    // one. The join below settles that.
    EXPECT_EQ(restored->courseId, QStringLiteral("cc1"));
    // The course the restored recipe names is still there to show.
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT custom_courses.name FROM recipes "
                                              "JOIN custom_courses ON custom_courses.id = recipes.course_id "
                                              "WHERE recipes.id = 'r1'")).toString(),
        QStringLiteral("Starters"));
}

TEST_F(CookbookDaoTest, DeleteThatFailsHalfWayLeavesEverythingAsItWas)
{
    addCookbookWithContent();
    // The cookbook's own row is what cannot be deleted, so recipes trashed earlier in the same
    // call have to be put back.
    failDeletesFrom(m_t, QStringLiteral("cookbooks"));
    EXPECT_TRUE(errorOf(m_dao.deleteCookbook(QStringLiteral("cb1"))).contains(QStringLiteral("disk refused")));
    EXPECT_TRUE(await(m_dao.getCookbookById(QStringLiteral("cb1"))).has_value());
    // The four are r1, r2, r3 and r5; r4 was in the trash from the start. Had the trashing of
    // cb1's recipes stayed, this would be 1.
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE deleted_at IS NULL")).toInt(), 4);
    EXPECT_EQ(m_t.raw().count(QStringLiteral("custom_courses")), 2);
    EXPECT_EQ(m_t.raw().count(QStringLiteral("custom_categories")), 1);
    EXPECT_TRUE(tombstoneRows(m_t).isEmpty());
}

TEST_F(CookbookDaoTest, DeleteWhileApplyingRemoteDataRecordsNoTombstone)
{
    addCookbookWithContent();
    // The context has to be handed on to the DAO, since it is what ties the deletion to the remote
    // run.
    await(SyncJournal::applyingRemote(
        [&](DbContext context) { return m_dao.deleteCookbook(QStringLiteral("cb1"), context); }));
    EXPECT_FALSE(await(m_dao.getCookbookById(QStringLiteral("cb1"))).has_value());
    EXPECT_TRUE(tombstoneRows(m_t).isEmpty());
}

TEST_F(CookbookDaoTest, WatchReEmitsAfterEachChange)
{
    // Declared before the stream and so destroyed after it, because the listener writes into this
    // list by reference.
    QList<qsizetype> sizes;
    auto stream = m_dao.watchAllCookbooks();
    stream->listen([&](const QList<Cookbook>& cookbooks) { sizes.append(cookbooks.size()); });
    // Each change waits for the emission before it, so two changes cannot be seen as one and every
    // size can be told apart.
    ASSERT_TRUE(waitUntil([&] { return sizes.size() == 1; }));
    await(m_dao.insertCookbook(CookbooksCompanion::insert(QStringLiteral("cb1"), QStringLiteral("New"))));
    ASSERT_TRUE(waitUntil([&] { return sizes.size() == 2; }));
    await(m_dao.deleteCookbook(QStringLiteral("cb1")));
    ASSERT_TRUE(waitUntil([&] { return sizes.size() == 3; }));
    // The first 1 is the cookbook a new database comes with; the insert makes it 2 and the
    // deletion brings it back to 1.
    EXPECT_EQ(sizes, (QList<qsizetype>{1, 2, 1}));
}

} // namespace
