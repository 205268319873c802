// Upgrades of real files of every earlier schema version, built by the scripts in fixtures/,
// and what happens when an upgrade cannot finish or the file is newer than this build.
#include <gtest/gtest.h>

#include <QSet>

#include "database/recipe_dao_fixture.h"
#include "database/recipe_summary.h"
#include "database/schema_migrator.h"
#include "support/data_paths.h"
#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

QSet<QString> columnsOf(RawSqlite& raw, const QString& table)
{
    const QStringList names = raw.columnNames(table);
    return QSet<QString>(names.begin(), names.end());
}

// The eleven of the version-5 step, the two of the version-11 step, the course index of the
// version-12 step and the list's index, which every opening adds.
const QStringList k_olderIndexes = {"idx_ingredients_recipe", "idx_meal_plans_date", "idx_recipe_links_linked",
    "idx_recipe_links_source", "idx_recipe_tags_recipe", "idx_recipes_cookbook_course", "idx_recipes_cookbook_deleted",
    "idx_recipes_cookbook_title",
    "idx_recipes_deleted_at", "idx_recipes_favorite", "idx_recipes_pinned", "idx_recipes_recently_viewed",
    "idx_recipes_updated", "idx_shopping_items_list", "idx_steps_recipe"};

// Made on every opening, so even a file created by an earlier build of version 10 gets them.
const QStringList k_readIndexes = {"idx_ingredients_recipe", "idx_recipe_links_linked", "idx_recipe_links_source",
    "idx_recipes_cookbook_title", "idx_steps_recipe"};
// What a new file or one of version 5 or later holds: the read indexes and the version-11 and
// version-12 steps'.
const QStringList k_currentIndexes = {"idx_ingredients_recipe", "idx_recipe_links_linked", "idx_recipe_links_source",
    "idx_recipes_cookbook_course", "idx_recipes_cookbook_title", "idx_recipes_pinned", "idx_recipes_recently_viewed", "idx_steps_recipe"};

QStringList appIndexes(RawSqlite& raw)
{
    QStringList indexes;
    for (const QString& name : raw.names(QStringLiteral("index"))) {
        if (name.startsWith(QStringLiteral("idx_")))
            indexes.append(name);
    }
    return indexes;
}

QString queryPlan(RawSqlite& raw, const QString& sql)
{
    QStringList plan;
    for (const QVariantList& row : raw.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
        plan.append(row.last().toString());
    return plan.join(u'\n');
}

class UpgradeFrom : public ::testing::TestWithParam<int> {};

TEST_P(UpgradeFrom, ReachesTheCurrentSchemaAndKeepsTheUsersRows)
{
    TestDatabase fresh;
    fresh.open();
    RawSqlite reference = fresh.raw();

    TempDir dir;
    const int version = GetParam();
    TestDatabase t(buildSchemaFixture(dir, version));
    t.open();
    RawSqlite raw = t.raw();
    EXPECT_EQ(raw.userVersion(), SchemaMigrator::currentVersion);
    for (const QString& table : reference.names(QStringLiteral("table"))) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(columnsOf(raw, table), columnsOf(reference, table));
    }
    EXPECT_EQ(appIndexes(raw), version < 5 ? k_olderIndexes : k_currentIndexes);
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT title FROM recipes WHERE id = 'recipe_1'")).toString(),
        QStringLiteral("Grandma's Soup"));
    EXPECT_EQ(raw.count(QStringLiteral("ingredients")), 1);
    EXPECT_EQ(raw.count(QStringLiteral("steps")), 1);
    // An upgrade is no new file: nothing is seeded.
    EXPECT_EQ(raw.count(QStringLiteral("tags")), 0);
    EXPECT_EQ(raw.count(QStringLiteral("shopping_lists")), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryOlderVersion, UpgradeFrom, ::testing::Range(1, SchemaMigrator::currentVersion),
    [](const auto& info) { return "Version" + std::to_string(info.param); });

struct IndexCase {
    const char* name;
    int version; // 0: a new file
    bool dropReadIndexes; // as a current file made before they existed
    QStringList expected;
};

class ReadIndexesOn : public ::testing::TestWithParam<IndexCase> {};

TEST_P(ReadIndexesOn, OpeningLeavesTheReadIndexesAndKeepsTheVersion)
{
    const IndexCase& c = GetParam();
    TempDir dir;
    QString path;
    if (c.version == 0) {
        path = dir.filePath(QStringLiteral("new.sqlite"));
    } else if (c.version == SchemaMigrator::currentVersion) {
        TestDatabase made(dir.filePath(QStringLiteral("current.sqlite")));
        made.open();
        path = made.filePath();
    } else {
        path = buildSchemaFixture(dir, c.version);
    }
    if (c.dropReadIndexes) {
        RawSqlite raw(path);
        for (const QString& index : k_readIndexes)
            raw.exec(QStringLiteral("DROP INDEX ") + index);
        ASSERT_EQ(appIndexes(raw).size(), k_currentIndexes.size() - k_readIndexes.size());
    }
    {
        TestDatabase t(path);
        t.open();
        RawSqlite raw = t.raw();
        EXPECT_EQ(appIndexes(raw), c.expected);
        EXPECT_EQ(raw.userVersion(), SchemaMigrator::currentVersion);
    }
    // A second opening finds them in place and changes nothing.
    TestDatabase again(path);
    again.open();
    RawSqlite raw = again.raw();
    EXPECT_EQ(appIndexes(raw), c.expected);
    EXPECT_EQ(raw.userVersion(), SchemaMigrator::currentVersion);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfFile, ReadIndexesOn,
    ::testing::Values(IndexCase{"NewFile", 0, false, k_currentIndexes}, IndexCase{"Version1", 1, false, k_olderIndexes},
        IndexCase{"Version4KeepsItsOwn", 4, false, k_olderIndexes}, IndexCase{"Version9", 9, false, k_currentIndexes},
        IndexCase{"Version10", 10, false, k_currentIndexes}, IndexCase{"Version11", 11, false, k_currentIndexes},
        IndexCase{"CurrentWithoutTheReadIndexes", SchemaMigrator::currentVersion, true, k_currentIndexes}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SchemaUpgrade, OpeningARecipeSearchesItsRowsThroughTheIndexes)
{
    // The statements that open a recipe: its ingredients, its steps, its links and the recipes
    // that link to it.
    struct PlanCase {
        const char* sql;
        const char* index;
    };
    const PlanCase cases[] = {
        {"SELECT * FROM ingredients WHERE recipe_id = ? ORDER BY sort_order ASC", "idx_ingredients_recipe"},
        {"SELECT * FROM steps WHERE recipe_id = ? ORDER BY sort_order ASC", "idx_steps_recipe"},
        {"SELECT recipes.*, recipe_links.ingredient_id, recipe_links.scale FROM recipe_links "
         "INNER JOIN recipes ON recipes.id = recipe_links.linked_recipe_id "
         "WHERE recipe_links.source_recipe_id = ? AND recipes.deleted_at IS NULL ORDER BY recipe_links.sort_order ASC",
            "idx_recipe_links_source"},
        {"SELECT DISTINCT recipes.id FROM recipe_links INNER JOIN recipes ON recipes.id = recipe_links.source_recipe_id "
         "WHERE recipe_links.linked_recipe_id = ? AND recipes.deleted_at IS NULL",
            "idx_recipe_links_linked"},
    };
    TestDatabase t;
    t.open();
    RawSqlite raw = t.raw();
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.index);
        const QString plan = queryPlan(raw, QString::fromUtf8(c.sql));
        EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX ") + QString::fromUtf8(c.index))) << plan.toStdString();
    }
}

TEST(SchemaUpgrade, ACookbooksListReadsItsRecipesInTitleOrderWithoutASort)
{
    // The list's reads, whole rows and card rows, with and without a course or category filter;
    // a version-4 file also holds the older index on cookbook and deletion alone, which sorts.
    const QString inCookbook = QStringLiteral(" FROM recipes WHERE cookbook_id = ? AND deleted_at IS NULL");
    const QString byTitle = QStringLiteral(" ORDER BY title ASC");
    const QStringList queries = {
        QStringLiteral("SELECT *") + inCookbook + byTitle,
        QStringLiteral("SELECT ") + RecipeSummary::selectList() + inCookbook + byTitle,
        QStringLiteral("SELECT ") + RecipeSummary::selectList() + inCookbook
            + QStringLiteral(" AND lower(course_id) = lower(?)") + byTitle,
        QStringLiteral("SELECT *") + inCookbook
            + QStringLiteral(" AND instr(',' || lower(category_id) || ',', ',' || lower(?) || ',') > 0") + byTitle,
    };
    TempDir dir;
    for (const int version : {0, 4}) {
        const QString path = version == 0 ? dir.filePath(QStringLiteral("new.sqlite")) : buildSchemaFixture(dir, version);
        TestDatabase t(path);
        t.open();
        RawSqlite raw = t.raw();
        for (const QString& sql : queries) {
            SCOPED_TRACE(QStringLiteral("version %1: %2").arg(version).arg(sql).toStdString());
            const QString plan = queryPlan(raw, sql);
            EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX idx_recipes_cookbook_title"))) << plan.toStdString();
            EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE"))) << plan.toStdString();
        }
    }
}

// Scenario: a version-10 library whose viewed recipes share view times and whose pinned ones were
// stored out of id order. After the step the home's recently viewed and the pinned reads walk
// the new indexes without a sort, and every read lists what the table scan listed before:
// newest first, ties and pins in storage order.
TEST(SchemaUpgrade, TheIndexedReadsWalkTheirIndexesAndTheQuickAccessOnesKeepTheOrderOfTheScansBefore)
{
    TempDir dir;
    const QString path = buildSchemaFixture(dir, 10);
    RawSqlite(path).exec(QStringLiteral(
        "INSERT INTO cookbooks (id, name, created_at) VALUES ('starter', 'Mine', 1000), ('other', 'Theirs', 1000);"
        "INSERT INTO recipes (id, cookbook_id, title, last_viewed_at, is_pinned, updated_at) VALUES"
        " ('r7', 'starter', 'a', 5000, 1, 1), ('r2', 'starter', 'b', 6000, 0, 1), ('r9', 'starter', 'c', 5000, 0, 1),"
        " ('r1', 'starter', 'd', 5000, 1, 1), ('r5', 'other', 'e', 5000, 1, 1), ('r3', 'starter', 'f', NULL, 1, 1),"
        " ('r8', 'starter', 'g', 6000, 0, 1);"));
    TestDatabase t(path);
    t.open();
    RecipeDao dao = t.db().recipeDao();
    const auto firstList = [](RecipeDao::RecipeStream stream) {
        StreamRecorder recorder(std::move(stream));
        EXPECT_TRUE(recorder.waitFor(1));
        return recorder.last();
    };
    EXPECT_EQ(firstList(dao.watchRecentlyViewed(QStringLiteral("starter"), 10)),
        QStringList({"r2", "r8", "r7", "r9", "r1"}));
    EXPECT_EQ(firstList(dao.watchRecentlyViewedRecipes()), QStringList({"r2", "r8", "r7", "r9", "r1", "r5"}));
    EXPECT_EQ(idsOf(await(dao.getPinnedRecipes(QStringLiteral("starter")))), QStringList({"r7", "r1", "r3"}));

    RawSqlite raw = t.raw();
    const struct {
        const char* sql;
        const char* index;
        // Groups what the index walks in a temporary tree: the category lists are its last column.
        bool groupsInATree = false;
    } reads[] = {
        {"SELECT * FROM recipes WHERE last_viewed_at IS NOT NULL AND deleted_at IS NULL "
         "ORDER BY last_viewed_at DESC, rowid LIMIT 10",
            "idx_recipes_recently_viewed"},
        {"SELECT * FROM recipes WHERE cookbook_id = ? AND is_pinned = 1 AND deleted_at IS NULL ORDER BY rowid",
            "idx_recipes_pinned"},
        // The home's counts, from the index alone.
        {"SELECT course_id, COUNT(*) FROM recipes WHERE cookbook_id = ? AND deleted_at IS NULL AND course_id IS NOT "
         "NULL GROUP BY course_id",
            "idx_recipes_cookbook_course"},
        {"SELECT category_id, COUNT(*) FROM recipes WHERE cookbook_id = ? AND deleted_at IS NULL AND category_id IS "
         "NOT NULL GROUP BY category_id",
            "idx_recipes_cookbook_course", true},
        // A cookbook's list and its export in title order, and the list's first page from the
        // title index alone: the course index takes none of them.
        {"SELECT * FROM recipes WHERE cookbook_id = ? AND deleted_at IS NULL ORDER BY title ASC, rowid",
            "idx_recipes_cookbook_title"},
        {"SELECT * FROM recipes WHERE deleted_at IS NULL AND cookbook_id = ? ORDER BY title, rowid",
            "idx_recipes_cookbook_title"},
        {"SELECT rowid, title FROM recipes WHERE cookbook_id = ? AND deleted_at IS NULL ORDER BY title ASC, rowid",
            "idx_recipes_cookbook_title"},
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.sql);
        const QString plan = queryPlan(raw, QString::fromUtf8(read.sql));
        // "USING INDEX", or "USING COVERING INDEX" where the index alone answers.
        EXPECT_TRUE(plan.contains(QStringLiteral(" INDEX ") + QString::fromUtf8(read.index) + QLatin1Char(' ')))
            << plan.toStdString();
        EXPECT_EQ(plan.contains(QStringLiteral("TEMP B-TREE")), read.groupsInATree) << plan.toStdString();
    }
}

TEST(SchemaUpgrade, FromVersionOneRecreatesTheLinksWithOnlyTheThreeDefaults)
{
    TempDir dir;
    TestDatabase t(buildSchemaFixture(dir, 1));
    t.open();
    const auto rows = t.raw().rows(QStringLiteral(
        "SELECT source_recipe_id, ingredient_id, linked_recipe_id, scale, sort_order FROM recipe_links ORDER BY rowid"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QVariantList{"default_white_pizza", "default_white_pizza_ing_0", "default_pizza_dough", 0.5, 0}));
    EXPECT_EQ(rows[1],
        (QVariantList{"default_white_pizza", "default_white_pizza_ing_11", "default_white_pizza_sauce", 1.0, 0}));
    EXPECT_EQ(rows[2],
        (QVariantList{"default_lomo_saltado", "default_lomo_saltado_ing_17", "default_bearnaise_sauce", 0.25, 0}));
}

TEST(SchemaUpgrade, FromVersionTwoAddsScaleOneAndFixesTheDefaultLinksWherePresent)
{
    TempDir dir;
    const QString path = buildSchemaFixture(dir, 2);
    RawSqlite(path).exec(QStringLiteral(
        "INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id) VALUES "
        "('default_white_pizza', 'default_white_pizza_ing_0', 'default_pizza_dough'), "
        "('default_lomo_saltado', 'default_lomo_saltado_ing_17', 'default_bearnaise_sauce')"));
    TestDatabase t(path);
    t.open();
    const auto rows = t.raw().rows(QStringLiteral("SELECT source_recipe_id, scale FROM recipe_links ORDER BY rowid"));
    EXPECT_EQ(rows, (QList<QVariantList>{{"recipe_1", 1.0}, {"default_white_pizza", 0.5}, {"default_lomo_saltado", 0.25}}));

    TempDir other;
    TestDatabase withoutDefaults(buildSchemaFixture(other, 2));
    withoutDefaults.open();
    EXPECT_EQ(withoutDefaults.raw().rows(QStringLiteral("SELECT source_recipe_id, scale FROM recipe_links")),
        (QList<QVariantList>{{"recipe_1", 1.0}}));
}

TEST(SchemaUpgrade, FromVersionEightCopiesOnlyFolderSlashFilePathsToTheServerPath)
{
    struct PathCase {
        const char* id;
        const char* path;
        bool copied;
    };
    const PathCase cases[] = {
        {"folder_file", "recipes/soup.jpg", true},
        {"absolute", "/Users/me/Pictures/soup.jpg", false},
        {"two_slashes", "images/recipes/soup.jpg", false},
        {"bare_name", "soup.jpg", false},
        {"windows_drive", "C:\\Users\\me/soup.jpg", false},
    };
    TempDir dir;
    const QString path = buildSchemaFixture(dir, 8);
    {
        RawSqlite raw(path);
        for (const PathCase& c : cases) {
            raw.exec(QStringLiteral("INSERT INTO recipes (id, cookbook_id, title, image_path) VALUES ('%1', 'cb_1', 't', '%2')")
                         .arg(QString::fromUtf8(c.id), QString::fromUtf8(c.path)));
        }
    }
    TestDatabase t(path);
    t.open();
    RawSqlite raw = t.raw();
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.id);
        const QVariant server =
            raw.scalar(QStringLiteral("SELECT image_server_path FROM recipes WHERE id = '%1'").arg(QString::fromUtf8(c.id)));
        EXPECT_EQ(server.isValid(), c.copied);
        if (c.copied)
            EXPECT_EQ(server.toString(), QString::fromUtf8(c.path));
    }
}

TEST(SchemaUpgrade, AFailingStepLeavesTheFileAsItWasAndFailsEveryStatement)
{
    // Scenario: a version-3 file whose shopping_lists already has the column that step 3 adds
    // part-way through its nine tables.
    TempDir dir;
    const QString path = buildSchemaFixture(dir, 3);
    RawSqlite(path).exec(QStringLiteral("ALTER TABLE shopping_lists ADD COLUMN deleted_at INTEGER"));
    {
        TestDatabase t(path);
        const QString first = errorOf(t.db().customSelect(QStringLiteral("SELECT 1")));
        EXPECT_TRUE(first.contains(QStringLiteral("duplicate column name: deleted_at"))) << first.toStdString();
        EXPECT_EQ(errorOf(t.db().customSelect(QStringLiteral("SELECT 2"))), first);
        RawSqlite raw(path);
        EXPECT_EQ(raw.userVersion(), 3);
        EXPECT_FALSE(raw.columnNames(QStringLiteral("cookbooks")).contains(QStringLiteral("deleted_at")));
        EXPECT_FALSE(raw.columnNames(QStringLiteral("categories")).contains(QStringLiteral("deleted_at")));
        EXPECT_FALSE(raw.names(QStringLiteral("table")).contains(QStringLiteral("sync_tombstones")));
    }
    // Once the obstacle is gone the same file upgrades at the next start.
    RawSqlite(path).exec(QStringLiteral("ALTER TABLE shopping_lists DROP COLUMN deleted_at"));
    TestDatabase again(path);
    again.open();
    EXPECT_EQ(again.raw().userVersion(), SchemaMigrator::currentVersion);
}

// Scenario: a version-11 file holding a table under the name the course index takes.
TEST(SchemaUpgrade, AFailingCourseIndexStepLeavesTheVersion11FileAsItWas)
{
    TempDir dir;
    const QString path = buildSchemaFixture(dir, 11);
    QStringList before;
    {
        RawSqlite raw(path);
        raw.exec(QStringLiteral("CREATE TABLE idx_recipes_cookbook_course (x INTEGER)"));
        before = appIndexes(raw);
    }
    {
        TestDatabase t(path);
        const QString error = errorOf(t.db().customSelect(QStringLiteral("SELECT 1")));
        EXPECT_TRUE(error.contains(QStringLiteral("idx_recipes_cookbook_course"))) << error.toStdString();
        RawSqlite raw(path);
        EXPECT_EQ(raw.userVersion(), 11);
        EXPECT_EQ(appIndexes(raw), before);
        EXPECT_FALSE(raw.names(QStringLiteral("table")).contains(QStringLiteral("sync_tombstones")));
    }
    RawSqlite(path).exec(QStringLiteral("DROP TABLE idx_recipes_cookbook_course"));
    TestDatabase again(path);
    again.open();
    RawSqlite raw = again.raw();
    EXPECT_EQ(raw.userVersion(), SchemaMigrator::currentVersion);
    EXPECT_EQ(appIndexes(raw), k_currentIndexes);
}

TEST(SchemaUpgrade, AFileOfANewerVersionIsUsedAsItIsWithoutLoweringItsVersion)
{
    TestDatabase newer;
    newer.open();
    newer.db().close();
    RawSqlite(newer.filePath()).exec(QStringLiteral(
        "PRAGMA user_version = 13; ALTER TABLE recipes ADD COLUMN future_column TEXT; DROP TABLE sync_touched;"));
    TestDatabase t(newer.filePath());
    await(t.db().insert(RecipesCompanion::insert(QStringLiteral("r1"), QStringLiteral("starter"), QStringLiteral("Soup"))));
    RawSqlite raw = t.raw();
    EXPECT_EQ(raw.userVersion(), 13);
    EXPECT_TRUE(raw.columnNames(QStringLiteral("recipes")).contains(QStringLiteral("future_column")));
    EXPECT_TRUE(raw.names(QStringLiteral("table")).contains(QStringLiteral("sync_touched")));
    EXPECT_EQ(raw.count(QStringLiteral("recipes")), 1);
}

} // namespace
