// The default rows of a new file, and the two wipes of the settings reset: what each keeps,
// what it reseeds, and that a wipe that fails changes nothing.
#include <gtest/gtest.h>

#include "database/sync_journal.h"
#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// The tables that dump() compares and that the full wipe test counts one by one. The list is kept
// by hand: a table not named here is neither compared nor counted, so a new table has to be added
// or these tests pass without looking at it.
const QStringList k_allTables = {"cookbooks", "recipes", "ingredients", "steps", "categories", "shopping_categories",
    "shopping_lists", "custom_courses", "custom_categories", "shopping_list_items", "meal_plans", "tags",
    "recipe_tags", "recipe_links", "user_ingredient_mappings", "usda_foods", "ingredient_usda_mappings",
    "sync_tombstones", "sync_touched"};

// Every row of every table, for comparing a whole file before and after.
QMap<QString, QList<QVariantList>> dump(RawSqlite& raw)
{
    QMap<QString, QList<QVariantList>> tables;
    // Rowid order gives two dumps of the same rows the same sequence, so comparing the maps tells
    // an unchanged file from a changed one. SELECT * takes in each column, so an edited value
    // shows up as well as a lost row. A table created WITHOUT ROWID would make this query fail.
    for (const QString& table : k_allTables)
        tables.insert(table, raw.rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table)));
    return tables;
}

// A library with something in every table, the journal included.
void fillLibrary(TestDatabase& t)
{
    // The file has to be opened first, because the script below edits or refers to seeded rows
    // such as 'produce', 'pantry' and 'list_default'.
    t.open();
    // The script leaves one row in each journal table, and the wipe tests rely on that count. It
    // also plants marks that a wipe must keep or undo: 'produce' is renamed, 'list_2' and 'shop_1'
    // stand beside seeded rows, and the starter cookbook is deleted, so finding it after a wipe
    // proves it was reseeded.
    t.raw().exec(QStringLiteral(R"(
        INSERT INTO cookbooks (id, name) VALUES ('cb_2', 'Baking');
        INSERT INTO recipes (id, cookbook_id, title) VALUES ('recipe_1', 'cb_2', 'Bread');
        INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('recipe_1_ing_0', 'recipe_1', 0, 'Flour');
        INSERT INTO steps (id, recipe_id, sort_order, instruction) VALUES ('recipe_1_step_0', 'recipe_1', 0, 'Knead');
        INSERT INTO custom_courses (id, cookbook_id, name) VALUES ('course_1', 'cb_2', 'Brunch');
        INSERT INTO custom_categories (id, cookbook_id, name) VALUES ('ccat_1', 'cb_2', 'Cozy');
        INSERT INTO tags (id, name) VALUES ('tag_1', 'Mine');
        INSERT INTO recipe_tags (recipe_id, tag_id) VALUES ('recipe_1', 'tag_1');
        INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id) VALUES ('recipe_1', 'recipe_1_ing_0', 'recipe_2');
        INSERT INTO meal_plans (id, date, recipe_id) VALUES ('meal_1', 0, 'recipe_1');
        INSERT INTO shopping_lists (id, name) VALUES ('list_2', 'Party');
        INSERT INTO shopping_list_items (id, list_id, name) VALUES ('item_1', 'list_default', 'Milk'), ('item_2', 'list_2', 'Ice');
        INSERT INTO shopping_categories (id, name) VALUES ('shop_1', 'Garden');
        UPDATE shopping_categories SET name = 'Fruit & Veg' WHERE id = 'produce';
        INSERT INTO user_ingredient_mappings (ingredient, shopping_category_id) VALUES ('flour', 'pantry');
        INSERT INTO usda_foods (fdc_id, description, nutrients_json) VALUES (7, 'Flour', '{}');
        INSERT INTO ingredient_usda_mappings (ingredient_name, fdc_id) VALUES ('flour', 7);
        INSERT INTO sync_tombstones VALUES ('recipes', 'recipe_0', 1, NULL);
        INSERT INTO sync_touched VALUES ('tags', 'tag_1', 1);
        DELETE FROM cookbooks WHERE id = 'starter';
    )"));
}

TEST(DefaultData, ANewFileHoldsTheSeedRows)
{
    TestDatabase t;
    t.open();
    RawSqlite raw = t.raw();
    EXPECT_EQ(raw.rows(QStringLiteral("SELECT id, name FROM cookbooks")), (QList<QVariantList>{{"starter", "My Recipes"}}));
    EXPECT_EQ(raw.count(QStringLiteral("tags")), 20);
    EXPECT_EQ(raw.rows(QStringLiteral("SELECT id, name, sort_order, is_default, is_hidden FROM categories ORDER BY rowid")),
        (QList<QVariantList>{{"cat_appetizer", "Appetizer", 0, 1, 0}, {"cat_beverage", "Beverages", 1, 1, 0},
            {"cat_dessert", "Desserts", 2, 1, 0}, {"cat_entree", QString::fromUtf8("Entrée"), 3, 1, 0},
            {"cat_side", "Sides", 4, 1, 0}, {"cat_sauce", "Sauces", 5, 1, 0}}));
    // The filter is part of the check: a seeded aisle without is_default, or with an icon, would
    // drop out and bring the count below 23. The sampled rows hold their index plus one, such as 9
    // at index 8, except the last, which holds 99.
    const auto shopping = raw.rows(QStringLiteral(
        "SELECT id, name, sort_order FROM shopping_categories WHERE is_default = 1 AND icon_name IS NULL ORDER BY rowid"));
    ASSERT_EQ(shopping.size(), 23);
    EXPECT_EQ(shopping.front(), (QVariantList{"produce", "Produce", 1}));
    EXPECT_EQ(shopping[3], (QVariantList{"dairy", "Dairy & Eggs", 4}));
    EXPECT_EQ(shopping[8], (QVariantList{"grainsAndPasta", "Grains, Pasta & Rice", 9}));
    EXPECT_EQ(shopping[21], (QVariantList{"pantry", "Pantry", 22}));
    EXPECT_EQ(shopping.back(), (QVariantList{"other", "Other", 99}));
    EXPECT_EQ(raw.rows(QStringLiteral("SELECT id, name, is_default FROM shopping_lists")),
        (QList<QVariantList>{{"list_default", "Shopping List", 1}}));
    EXPECT_EQ(raw.count(QStringLiteral("recipes")), 0);
}

TEST(DefaultData, ADeletedStarterCookbookStaysDeletedOnReopenAndReturnsAfterAWipe)
{
    TestDatabase t;
    t.open();
    t.raw().exec(QStringLiteral("DELETE FROM cookbooks"));
    // Opening the same file a second time shows that an empty cookbooks table alone does not bring
    // the seed row back; the wipe further down does.
    TestDatabase reopened(t.filePath());
    reopened.open();
    EXPECT_EQ(reopened.raw().count(QStringLiteral("cookbooks")), 0);
    await(reopened.db().deleteLocalRecipeData());
    EXPECT_EQ(reopened.raw().count(QStringLiteral("cookbooks")), 1);
}

TEST(Wipes, DeletingLocalRecipeDataKeepsShoppingCategoriesTheDefaultListFoodsAndJournal)
{
    TestDatabase t;
    fillLibrary(t);
    await(t.db().deleteLocalRecipeData());
    RawSqlite raw = t.raw();
    for (const char* emptied : {"recipes", "ingredients", "steps", "custom_courses", "custom_categories", "recipe_tags",
             "recipe_links", "meal_plans", "shopping_list_items", "user_ingredient_mappings"}) {
        EXPECT_EQ(raw.count(QString::fromLatin1(emptied)), 0) << emptied;
    }
    EXPECT_EQ(raw.rows(QStringLiteral("SELECT id FROM shopping_lists")), (QList<QVariantList>{{"list_default"}}));
    EXPECT_EQ(raw.rows(QStringLiteral("SELECT id FROM cookbooks")), (QList<QVariantList>{{"starter"}}));
    // The two tag counts belong together: 20 built-in tags show that the seed set is present, and
    // a total of 20 shows that 'tag_1' is gone.
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM tags WHERE is_built_in = 1")).toInt(), 20);
    EXPECT_EQ(raw.count(QStringLiteral("tags")), 20);
    EXPECT_EQ(raw.count(QStringLiteral("categories")), 6);
    // The 23 seeded aisles and 'shop_1' make 24. The new name of 'produce', checked next, shows
    // that this wipe does not write the seed values back over edited aisles.
    EXPECT_EQ(raw.count(QStringLiteral("shopping_categories")), 24); // the user's own stays
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT name FROM shopping_categories WHERE id = 'produce'")).toString(),
        QStringLiteral("Fruit & Veg"));
    EXPECT_EQ(raw.count(QStringLiteral("usda_foods")), 1);
    EXPECT_EQ(raw.count(QStringLiteral("ingredient_usda_mappings")), 1);
    EXPECT_EQ(raw.count(QStringLiteral("sync_tombstones")), 1);
    EXPECT_EQ(raw.count(QStringLiteral("sync_touched")), 1);
}

TEST(Wipes, DeletingAllUserDataLeavesOnlySeedRowsFoodsAndJournal)
{
    TestDatabase fresh;
    fresh.open();
    // An untouched file supplies the expected row counts, so the test needs no change when the
    // seed set grows.
    RawSqlite reference = fresh.raw();

    TestDatabase t;
    fillLibrary(t);
    await(t.db().deleteAllUserData());
    RawSqlite raw = t.raw();
    for (const QString& table : k_allTables) {
        SCOPED_TRACE(table.toStdString());
        const QString ids = QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(table);
        // These four tables keep the single row that fillLibrary() gave each of them.
        if (table == QLatin1String("usda_foods") || table == QLatin1String("ingredient_usda_mappings")
            || table.startsWith(QLatin1String("sync_")))
            EXPECT_EQ(raw.count(table), 1);
        else
            EXPECT_EQ(raw.rows(ids).size(), reference.rows(ids).size());
    }
    // Counts cannot tell a renamed seed row from a reseeded one, so the name is checked on its
    // own.
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT name FROM shopping_categories WHERE id = 'produce'")).toString(),
        QStringLiteral("Produce"));
}

TEST(Wipes, AreAnnouncedAsOneChange)
{
    TestDatabase t;
    fillLibrary(t);
    QList<QSet<QString>> notices;
    QObject::connect(&t.db(), &AppDatabase::tablesChanged, &t.db(), [&](const QSet<QString>& tables) { notices.append(tables); });
    await(t.db().deleteAllUserData());
    // The notices are counted only after settling, so that a second one arriving late would still
    // fail the test.
    settle();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(QStringLiteral("recipes")));
    EXPECT_TRUE(notices[0].contains(QStringLiteral("shopping_categories")));
}

// The parameter picks the wipe: true runs deleteAllUserData(), false runs deleteLocalRecipeData().
// The suite's name generator below follows the same meaning.
class FailingWipe : public ::testing::TestWithParam<bool> {};

TEST_P(FailingWipe, ChangesNothing)
{
    TestDatabase t;
    fillLibrary(t);
    // The last table each wipe empties refuses to lose its rows.
    RawSqlite(t.filePath()).exec(QStringLiteral(
        "CREATE TRIGGER refuse_wipe BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'disk said no'); END;")
            .arg(GetParam() ? QStringLiteral("user_ingredient_mappings") : QStringLiteral("shopping_lists")));
    // The trigger fires per deleted row, so it needs a row to refuse: the 'flour' mapping in one
    // case and 'list_2' in the other. RAISE(ABORT) undoes only the statement that hit it, so
    // restoring the tables emptied earlier depends on the wipe rolling back its whole transaction.
    RawSqlite raw = t.raw();
    const auto before = dump(raw);
    const QString error = errorOf(GetParam() ? t.db().deleteAllUserData() : t.db().deleteLocalRecipeData());
    EXPECT_TRUE(error.contains(QStringLiteral("disk said no"))) << error.toStdString();
    EXPECT_EQ(dump(raw), before);
}

INSTANTIATE_TEST_SUITE_P(BothWipes, FailingWipe, ::testing::Bool(),
    [](const auto& info) { return info.param ? std::string("AllUserData") : std::string("LocalRecipeData"); });

} // namespace
