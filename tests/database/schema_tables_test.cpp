// The 17 tables of a new file, checked against their declarations as SQLite stored them, plus
// what the declarations do: defaults, boolean CHECKs and keys.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "database/schema_migrator.h"
#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// Has to be a macro around a plain literal, because the pieces below join it to their raw strings
// by adjacent-literal concatenation, which a constant could not do. The outer parentheses belong
// to the SQL: SQLite takes an expression as a DEFAULT only in parentheses. strftime('%s') gives
// the seconds since 1970 as text, and the CAST turns them into an integer.
#define NOW "(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))"

// One table and the statement that must have made it. The name does three jobs: it finds the row
// in sqlite_master, names the test instance, and stands in the expected creation order of the
// Schema test.
struct TableCase {
    const char* table;
    // Compared as text with what SQLite stored, so spacing, quoting and column order count here,
    // even where a change would leave the table's behaviour the same.
    const char* ddl;
};

const TableCase k_tables[] = {
    {"cookbooks",
        R"(CREATE TABLE "cookbooks" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "description" TEXT NULL, )"
        R"("image_path" TEXT NULL, "created_at" INTEGER NOT NULL DEFAULT )" NOW R"(, "updated_at" INTEGER NULL, )"
        R"("deleted_at" INTEGER NULL, "shared_owner_id" TEXT NULL, PRIMARY KEY ("id")))"},
    {"recipes",
        R"(CREATE TABLE "recipes" ("id" TEXT NOT NULL, "cookbook_id" TEXT NOT NULL REFERENCES cookbooks (id), )"
        R"("title" TEXT NOT NULL, "description" TEXT NULL, "servings" TEXT NULL, "prep_time_minutes" INTEGER NULL, )"
        R"("cook_time_minutes" INTEGER NULL, "source_url" TEXT NULL, "image_path" TEXT NULL, )"
        R"("image_server_path" TEXT NULL, "course_id" TEXT NULL, "category_id" TEXT NULL, "rating" INTEGER NULL, )"
        R"("notes" TEXT NULL, "nutrition_json" TEXT NULL, )"
        R"("is_favorite" INTEGER NOT NULL DEFAULT 0 CHECK ("is_favorite" IN (0, 1)), )"
        R"("is_pinned" INTEGER NOT NULL DEFAULT 0 CHECK ("is_pinned" IN (0, 1)), "deleted_at" INTEGER NULL, )"
        R"("last_viewed_at" INTEGER NULL, "created_at" INTEGER NOT NULL DEFAULT )" NOW R"(, )"
        R"("updated_at" INTEGER NOT NULL DEFAULT )" NOW R"(, PRIMARY KEY ("id")))"},
    {"ingredients",
        R"(CREATE TABLE "ingredients" ("id" TEXT NOT NULL, "recipe_id" TEXT NOT NULL, "sort_order" INTEGER NOT NULL, )"
        R"("amount" TEXT NULL, "unit" TEXT NULL, "name" TEXT NOT NULL, "notes" TEXT NULL, PRIMARY KEY ("id")))"},
    {"steps",
        R"(CREATE TABLE "steps" ("id" TEXT NOT NULL, "recipe_id" TEXT NOT NULL, "sort_order" INTEGER NOT NULL, )"
        R"("instruction" TEXT NOT NULL, "duration_minutes" INTEGER NULL, "image_path" TEXT NULL, )"
        R"("image_server_path" TEXT NULL, "notes" TEXT NULL, PRIMARY KEY ("id")))"},
    {"categories",
        R"(CREATE TABLE "categories" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "sort_order" INTEGER NOT NULL DEFAULT 0, )"
        R"("is_default" INTEGER NOT NULL DEFAULT 0 CHECK ("is_default" IN (0, 1)), )"
        R"("is_hidden" INTEGER NOT NULL DEFAULT 0 CHECK ("is_hidden" IN (0, 1)), )"
        R"("created_at" INTEGER NOT NULL DEFAULT )" NOW R"(, "deleted_at" INTEGER NULL, PRIMARY KEY ("id")))"},
    {"shopping_categories",
        R"(CREATE TABLE "shopping_categories" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "icon_name" TEXT NULL, )"
        R"("sort_order" INTEGER NOT NULL DEFAULT 0, )"
        R"("is_default" INTEGER NOT NULL DEFAULT 0 CHECK ("is_default" IN (0, 1)), )"
        R"("is_hidden" INTEGER NOT NULL DEFAULT 0 CHECK ("is_hidden" IN (0, 1)), )"
        R"("created_at" INTEGER NOT NULL DEFAULT )" NOW R"(, "deleted_at" INTEGER NULL, PRIMARY KEY ("id")))"},
    {"shopping_lists",
        R"(CREATE TABLE "shopping_lists" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "color" TEXT NULL, )"
        R"("is_default" INTEGER NOT NULL DEFAULT 0 CHECK ("is_default" IN (0, 1)), )"
        R"("created_at" INTEGER NOT NULL DEFAULT )" NOW R"(, "updated_at" INTEGER NOT NULL DEFAULT )" NOW R"(, )"
        R"("deleted_at" INTEGER NULL, PRIMARY KEY ("id")))"},
    {"custom_courses",
        R"(CREATE TABLE "custom_courses" ("id" TEXT NOT NULL, "cookbook_id" TEXT NOT NULL, "name" TEXT NOT NULL, )"
        "\"emoji\" TEXT NOT NULL DEFAULT '\U0001F37D\uFE0F', "
        R"("sort_order" INTEGER NOT NULL DEFAULT 0, "created_at" INTEGER NOT NULL DEFAULT )" NOW R"(, )"
        R"("deleted_at" INTEGER NULL, PRIMARY KEY ("id")))"},
    {"custom_categories",
        R"(CREATE TABLE "custom_categories" ("id" TEXT NOT NULL, "cookbook_id" TEXT NOT NULL, "name" TEXT NOT NULL, )"
        "\"emoji\" TEXT NOT NULL DEFAULT '\U0001F3F7\uFE0F', "
        R"("sort_order" INTEGER NOT NULL DEFAULT 0, "created_at" INTEGER NOT NULL DEFAULT )" NOW R"(, )"
        R"("deleted_at" INTEGER NULL, PRIMARY KEY ("id")))"},
    {"shopping_list_items",
        R"(CREATE TABLE "shopping_list_items" ("id" TEXT NOT NULL, "list_id" TEXT NOT NULL, "name" TEXT NOT NULL, )"
        R"("quantity" TEXT NULL, "unit" TEXT NULL, "shopping_category_id" TEXT NULL, )"
        R"("is_checked" INTEGER NOT NULL DEFAULT 0 CHECK ("is_checked" IN (0, 1)), )"
        R"("is_favorite" INTEGER NOT NULL DEFAULT 0 CHECK ("is_favorite" IN (0, 1)), )"
        R"("use_count" INTEGER NOT NULL DEFAULT 0, "note" TEXT NULL, "sort_order" INTEGER NOT NULL DEFAULT 0, )"
        R"("recipe_id" TEXT NULL, "created_at" INTEGER NOT NULL DEFAULT )" NOW R"(, )"
        R"("updated_at" INTEGER NOT NULL DEFAULT )" NOW R"(, "deleted_at" INTEGER NULL, PRIMARY KEY ("id")))"},
    {"meal_plans",
        R"(CREATE TABLE "meal_plans" ("id" TEXT NOT NULL, "date" INTEGER NOT NULL, "time" INTEGER NULL, )"
        R"("name" TEXT NULL, "meal_type" TEXT NOT NULL DEFAULT 'Dinner', "custom_meal" TEXT NULL, )"
        R"("recipe_id" TEXT NULL, "notes" TEXT NULL, "card_color" TEXT NULL, )"
        R"("alert_enabled" INTEGER NOT NULL DEFAULT 0 CHECK ("alert_enabled" IN (0, 1)), )"
        R"("alert_sent" INTEGER NOT NULL DEFAULT 0 CHECK ("alert_sent" IN (0, 1)), )"
        R"("created_at" INTEGER NOT NULL DEFAULT )" NOW R"(, "updated_at" INTEGER NOT NULL DEFAULT )" NOW R"(, )"
        R"("deleted_at" INTEGER NULL, PRIMARY KEY ("id")))"},
    {"tags",
        R"(CREATE TABLE "tags" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "color" TEXT NULL, "icon" TEXT NULL, )"
        R"("sort_order" INTEGER NOT NULL DEFAULT 0, )"
        R"("is_built_in" INTEGER NOT NULL DEFAULT 0 CHECK ("is_built_in" IN (0, 1)), )"
        R"("created_at" INTEGER NOT NULL DEFAULT )" NOW R"(, "deleted_at" INTEGER NULL, PRIMARY KEY ("id")))"},
    {"recipe_tags",
        R"(CREATE TABLE "recipe_tags" ("recipe_id" TEXT NOT NULL, "tag_id" TEXT NOT NULL, )"
        R"(PRIMARY KEY ("recipe_id", "tag_id")))"},
    {"recipe_links",
        R"(CREATE TABLE "recipe_links" ("source_recipe_id" TEXT NOT NULL REFERENCES recipes (id), )"
        R"("ingredient_id" TEXT NOT NULL REFERENCES ingredients (id), )"
        R"("linked_recipe_id" TEXT NOT NULL REFERENCES recipes (id), "scale" REAL NOT NULL DEFAULT 1.0, )"
        R"("sort_order" INTEGER NOT NULL DEFAULT 0, "created_at" INTEGER NOT NULL DEFAULT )" NOW R"(, )"
        R"(PRIMARY KEY ("source_recipe_id", "ingredient_id", "linked_recipe_id")))"},
    {"user_ingredient_mappings",
        R"(CREATE TABLE "user_ingredient_mappings" ("ingredient" TEXT NOT NULL, "shopping_category_id" TEXT NOT NULL, )"
        R"("updated_at" INTEGER NOT NULL DEFAULT )" NOW R"(, PRIMARY KEY ("ingredient")))"},
    {"usda_foods",
        R"(CREATE TABLE "usda_foods" ("fdc_id" INTEGER NOT NULL, "description" TEXT NOT NULL, "data_type" TEXT NULL, )"
        R"("brand_name" TEXT NULL, "brand_owner" TEXT NULL, "gtin_upc" TEXT NULL, "serving_size" REAL NULL, )"
        R"("serving_size_unit" TEXT NULL, "household_serving" TEXT NULL, "nutrients_json" TEXT NOT NULL, )"
        R"("food_category" TEXT NULL, "ingredients" TEXT NULL, )"
        R"("is_bundled" INTEGER NOT NULL DEFAULT 0 CHECK ("is_bundled" IN (0, 1)), "search_keywords" TEXT NULL, )"
        R"("cached_at" INTEGER NOT NULL DEFAULT )" NOW R"(, PRIMARY KEY ("fdc_id")))"},
    {"ingredient_usda_mappings",
        R"(CREATE TABLE "ingredient_usda_mappings" ("ingredient_name" TEXT NOT NULL, "fdc_id" INTEGER NOT NULL, )"
        R"("grams_per" REAL NULL, "portion_description" TEXT NULL, )"
        R"("created_at" INTEGER NOT NULL DEFAULT )" NOW R"(, PRIMARY KEY ("ingredient_name")))"},
};

// Adds nothing to the gtest base. It only carries the TableCase, and each instance opens its own
// database.
class SchemaTable : public ::testing::TestWithParam<TableCase> {};

// sqlite_master keeps the text of the CREATE TABLE statement, so reading it back checks types,
// NULL rules, defaults, CHECKs and keys in one comparison. Any edit to a table's declaration needs
// the same edit in k_tables, down to the spaces.
TEST_P(SchemaTable, NewFileDeclaresTheTableExactly)
{
    TestDatabase t;
    t.open();
    // The type filter matters because sqlite_master lists indexes beside tables. The name goes
    // into the SQL unescaped, which works as long as the names in k_tables hold no quote.
    const QString stored = t.raw()
                               .scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '%1'")
                                           .arg(QString::fromUtf8(GetParam().table)))
                               .toString();
    // toStdString() gives UTF-8, so the emoji defaults are compared byte by byte and the literals
    // in k_tables must be compiled as UTF-8 too. With a std::string on the left, the contents are
    // compared and not the pointers.
    EXPECT_EQ(stored.toStdString(), GetParam().ddl);
}

// Names each instance after its table, as in
// AllTables/SchemaTable.NewFileDeclaresTheTableExactly/cookbooks. gtest wants these names unique
// and made of letters, digits and underscores, so a table may appear only once in k_tables.
INSTANTIATE_TEST_SUITE_P(AllTables, SchemaTable, ::testing::ValuesIn(k_tables),
    [](const auto& info) { return std::string(info.param.table); });

TEST(Schema, NewFileHasTheSeventeenTablesInSchemaOrderAndTheJournalAndOnlyTheReadAndQuickAccessIndexes)
{
    TestDatabase t;
    t.open();
    RawSqlite raw = t.raw();
    QStringList created;
    // SQLite appends a row to sqlite_master for each new table, so rowid order is creation order
    // in a file where nothing was dropped. No name is filtered out: an internal table such as
    // sqlite_stat1, which ANALYZE makes, would show up here as well.
    for (const auto& row : raw.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")))
        created.append(row.at(0).toString());
    QStringList expected;
    for (const TableCase& table : k_tables)
        expected.append(QString::fromUtf8(table.table));
    // The table list above is in schema order; the journal's two tables come after.
    expected << QStringLiteral("sync_tombstones") << QStringLiteral("sync_touched");
    // The lists are compared by position and length, so a missing, extra or swapped table fails.
    // With the 17 above and the journal's two, 19 names are expected.
    EXPECT_EQ(created, expected);
    QStringList own;
    for (const QString& name : raw.names(QStringLiteral("index"))) {
        // SQLite makes these indexes itself to enforce primary keys, for example
        // sqlite_autoindex_cookbooks_1 for the TEXT key of cookbooks. They follow from the
        // declarations, so only indexes created by name are kept.
        if (!name.startsWith(QStringLiteral("sqlite_autoindex_")))
            own.append(name);
    }
    // The order counts here too: own keeps the order in which names() returns the indexes, and the
    // expected list is alphabetical.
    EXPECT_EQ(own, (QStringList{"idx_ingredients_recipe", "idx_recipe_links_linked", "idx_recipe_links_source",
                       "idx_recipes_cookbook_course", "idx_recipes_cookbook_title", "idx_recipes_pinned",
                       "idx_recipes_recently_viewed", "idx_steps_recipe"}));
    EXPECT_EQ(raw.userVersion(), SchemaMigrator::currentVersion);
}

// One column declared with a CHECK for 0 or 1, and what is needed to get a row into its table.
struct BooleanColumn {
    const char* table;
    const char* column;
    const char* minimalInsert; // columns and values of a row that satisfies every other rule
};

// The 13 rows match the 13 boolean CHECKs in k_tables, but nothing ties the two lists together, so
// a new boolean column needs a row here by hand. Each insert leaves out the column under test, so
// that its DEFAULT fills it. The recipes rows name a cookbook 'c' that the test does not add,
// which SQLite accepts only on a connection that does not enforce foreign keys.
const BooleanColumn k_booleans[] = {
    {"recipes", "is_favorite", "(id, cookbook_id, title) VALUES ('r', 'c', 't')"},
    {"recipes", "is_pinned", "(id, cookbook_id, title) VALUES ('r', 'c', 't')"},
    {"categories", "is_default", "(id, name) VALUES ('c', 'n')"},
    {"categories", "is_hidden", "(id, name) VALUES ('c', 'n')"},
    {"shopping_categories", "is_default", "(id, name) VALUES ('c', 'n')"},
    {"shopping_categories", "is_hidden", "(id, name) VALUES ('c', 'n')"},
    {"shopping_lists", "is_default", "(id, name) VALUES ('l', 'n')"},
    {"shopping_list_items", "is_checked", "(id, list_id, name) VALUES ('i', 'l', 'n')"},
    {"shopping_list_items", "is_favorite", "(id, list_id, name) VALUES ('i', 'l', 'n')"},
    {"meal_plans", "alert_enabled", "(id, date) VALUES ('m', 0)"},
    {"meal_plans", "alert_sent", "(id, date) VALUES ('m', 0)"},
    {"tags", "is_built_in", "(id, name) VALUES ('t', 'n')"},
    {"usda_foods", "is_bundled", "(fdc_id, description, nutrients_json) VALUES (1, 'd', '{}')"},
};

class BooleanCheck : public ::testing::TestWithParam<BooleanColumn> {};

// Takes one row through the three values in turn: 0 from the default, 1 by an update that must
// pass, then 2, which the CHECK must refuse.
TEST_P(BooleanCheck, AcceptsZeroAndOneAndRefusesTwo)
{
    TestDatabase t;
    t.open();
    RawSqlite raw = t.raw();
    const BooleanColumn& c = GetParam();
    const QString table = QString::fromUtf8(c.table);
    // Clears whatever a new file already holds, so the inserted row is the only one. The SELECT
    // and the UPDATEs below have no WHERE and rely on that.
    raw.exec(QStringLiteral("DELETE FROM %1").arg(table));
    raw.exec(QStringLiteral("INSERT INTO %1 %2").arg(table, QString::fromUtf8(c.minimalInsert)));
    // The insert never named this column, so the 0 comes from its DEFAULT.
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT %1 FROM %2").arg(QString::fromUtf8(c.column), table)).toInt(), 0);
    raw.exec(QStringLiteral("UPDATE %1 SET %2 = 1").arg(table, QString::fromUtf8(c.column)));
    char* error = nullptr;
    // Calls SQLite directly because the test needs the result code of a statement that is meant to
    // fail. The row must exist by now: an UPDATE that matches no row evaluates no CHECK and
    // returns SQLITE_OK. The temporary from toUtf8() lives until the end of the full expression,
    // so the pointer stays valid during the call.
    const int rc = sqlite3_exec(raw.handle(),
        QStringLiteral("UPDATE %1 SET %2 = 2").arg(table, QString::fromUtf8(c.column)).toUtf8().constData(), nullptr,
        nullptr, &error);
    // SQLite allocates the message, so it has to be released with sqlite3_free, which does nothing
    // when the pointer is still null.
    sqlite3_free(error);
    // The low byte is the primary result code. With extended codes on, a failed CHECK returns
    // SQLITE_CONSTRAINT_CHECK, 275, and 275 & 0xff is 19, SQLITE_CONSTRAINT. The mask makes the
    // test hold in either mode.
    EXPECT_EQ(rc & 0xff, SQLITE_CONSTRAINT);
}

// The table name alone would repeat, since recipes has two rows, and gtest refuses duplicate
// names. Adding the column gives recipes_is_favorite and recipes_is_pinned.
INSTANTIATE_TEST_SUITE_P(AllBooleans, BooleanCheck, ::testing::ValuesIn(k_booleans),
    [](const auto& info) { return std::string(info.param.table) + "_" + info.param.column; });

} // namespace
