/*
 * Pulls one JSON row into a test database and compares what is stored afterwards, and the reported
 * count, with the values expected. A case may first run SQL to set up local rows, then its row
 * goes on the page under a table key, the pull runs, and a query reads the outcome. That order
 * matters, because several rules depend on what was in the database before the pull. The query
 * result is flattened to one string, so a single comparison covers values, nulls and row order.
 * Both suites, taxonomy and meal plans with shopping, feed the same test body.
 */
#include "services/sync/pull_table_steps.h"

#include "support/pull_page_test.h"
#include "support/param_name.h"

namespace quillmere {

namespace pull_table_steps_test {

using test::PullPageTest;

struct RowCase {
    const char* name;
    // Must point to a string even when there is nothing to run, since the test reads its first
    // character.
    const char* local; // SQL run first, or empty
    const char* table; // the page's key
    const char* row;   // the pulled row
    // The count the pull reports, which can differ from the rows touched: deleting a cookbook with
    // two recipes changes three rows and still counts 1.
    qint64 applied;
    const char* query;
    const char* expected; // the query's rows, columns joined with "|", rows with ","
};

// PullPageTest is already a gtest fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class PulledTableRows : public PullPageTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(PulledTableRows, AreWrittenByTheRulesOfTheirTable)
{
    const RowCase& c = GetParam();
    if (*c.local)
        raw().exec(QString::fromUtf8(c.local));
    put(QString::fromLatin1(c.table), Json::parse(c.row));
    const PullApplyResult result = pull();
    // Stops on a failed pull, so the error text is shown rather than a confusing mismatch from the
    // query below.
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.applied, c.applied);
    QStringList rows;
    for (const QVariantList& row : raw().rows(QString::fromUtf8(c.query))) {
        QStringList columns;
        // An invalid variant becomes the word null, which keeps it apart from an empty string: a
        // dinner without time or alert reads "Dinner|1709510400|null|0".
        for (const QVariant& column : row)
            columns.append(column.isValid() ? column.toString() : QStringLiteral("null"));
        rows.append(columns.join(u'|'));
    }
    // No rows and one row holding an empty string both join to "", so the cases that expect
    // nothing to be written use COUNT(*) and compare with "0".
    EXPECT_EQ(rows.join(u','), QString::fromUtf8(c.expected));
}

// Names are trimmed before they are cut: the first name has a leading space and 60 digits and must
// keep 50 digits, where cutting first would leave 49. Tags have no such limit. The query for the
// prefixed tag looks by name and by id pattern, so a second row stored under "fam:tag_vegan" would
// show up beside "tag_vegan". Deletion marks are accepted both as ISO text and as integer
// milliseconds. A deleted tag loses its links but leaves the recipe, while a deleted cookbook is
// removed and its recipes get deleted_at.
INSTANTIATE_TEST_SUITE_P(Taxonomy, PulledTableRows, ::testing::Values(
    RowCase{"ACategoryNameIsCutToFifty", "", "categories", R"({"id": "cat_long", "name": " 123456789012345678901234567890123456789012345678901234567890 "})",
        1, "SELECT name FROM categories WHERE id = 'cat_long'", "12345678901234567890123456789012345678901234567890"},
    RowCase{"AShoppingCategoryNameIsCutToFifty", "", "shoppingCategories",
        R"({"id": "sc_long", "name": "123456789012345678901234567890123456789012345678901234567890", "iconName": "cart"})",
        1, "SELECT name, icon_name FROM shopping_categories WHERE id = 'sc_long'",
        "12345678901234567890123456789012345678901234567890|cart"},
    RowCase{"ATagNameIsKeptWhole", "", "tags", R"({"id": "tag_long", "name": "123456789012345678901234567890123456789012345678901234567890"})",
        1, "SELECT name FROM tags WHERE id = 'tag_long'", "123456789012345678901234567890123456789012345678901234567890"},
    RowCase{"APrefixedTagUpdatesTheSeededOne", "", "tags", R"({"id": "fam:tag_vegan", "name": "Plant based", "color": "#000"})",
        1, "SELECT id, name, color FROM tags WHERE name = 'Plant based' OR id LIKE '%vegan%'", "tag_vegan|Plant based|#000"},
    RowCase{"ACustomCourseWithoutEmojiGetsThePlate", "", "customCourses", R"({"id": "co_1", "cookbookId": "starter", "name": "Mains"})",
        1, "SELECT emoji FROM custom_courses", "\U0001F37D\uFE0F"},
    RowCase{"ACustomCategoryWithoutEmojiGetsTheLabel", "", "customCategories", R"({"id": "cc_1", "cookbookId": "starter", "name": "Quick"})",
        1, "SELECT emoji FROM custom_categories", "\U0001F3F7\uFE0F"},
    RowCase{"ACustomCategoryWithoutCookbookIsNotWritten", "", "customCategories", R"({"id": "cc_1", "name": "Quick"})",
        0, "SELECT COUNT(*) FROM custom_categories", "0"},
    RowCase{"ABlankNameIsNotWritten", "", "categories", R"({"id": "cat_blank", "name": "  "})",
        0, "SELECT COUNT(*) FROM categories WHERE id = 'cat_blank'", "0"},
    RowCase{"ADeletedTagTakesItsRecipeLinks",
        "INSERT INTO recipes (id, cookbook_id, title) VALUES ('r1', 'starter', 'Dal');"
        "INSERT INTO recipe_tags (recipe_id, tag_id) VALUES ('r1', 'tag_keto'), ('r1', 'tag_vegan');",
        "tags", R"({"id": "tag_keto", "name": "Keto", "deletedAt": "2024-02-01T00:00:00Z"})",
        1, "SELECT (SELECT COUNT(*) FROM tags WHERE id = 'tag_keto') || '/' || (SELECT group_concat(tag_id) FROM recipe_tags) || '/' || (SELECT COUNT(*) FROM recipes)",
        "0/tag_vegan/1"},
    RowCase{"ADeletedCookbookTrashesItsRecipesAndCountsOnce",
        "INSERT INTO cookbooks (id, name) VALUES ('cb_1', 'Old');"
        "INSERT INTO recipes (id, cookbook_id, title) VALUES ('r1', 'cb_1', 'Dal'), ('r2', 'cb_1', 'Rice');",
        "cookbooks", R"({"id": "cb_1", "name": "Old", "deletedAt": 1706774400000})",
        1, "SELECT (SELECT COUNT(*) FROM cookbooks WHERE id = 'cb_1') || '/' || COUNT(*) FROM recipes WHERE deleted_at IS NOT NULL",
        "0/2"}),
    test::ParamName());

// A date that is present but unreadable is stored as 0, while a missing date drops the meal plan.
// Dates are stored in seconds: 2024-03-04T00:00:00Z becomes 1709510400. A blank list name gets a
// default, but a blank item is dropped, and a list deletion needs no name. The last two cases put
// the local edit one second either side of 1709294400: the older row takes the pulled check and
// counts 1, the newer keeps its own and counts 0.
INSTANTIATE_TEST_SUITE_P(MealPlansAndShopping, PulledTableRows, ::testing::Values(
    RowCase{"AMealPlanWithoutTypeIsDinner", "", "mealPlans", R"({"id": "m1", "date": "2024-03-04T00:00:00Z"})",
        1, "SELECT meal_type, date, time, alert_enabled FROM meal_plans", "Dinner|1709510400|null|0"},
    RowCase{"AMealPlanWithABadDateIsAtTheEpoch", "", "mealPlans", R"({"id": "m1", "date": "soon", "time": "later", "recipeId": "r_nowhere"})",
        1, "SELECT date, time, recipe_id FROM meal_plans", "0|null|r_nowhere"},
    RowCase{"AMealPlanWithoutDateIsNotWritten", "", "mealPlans", R"({"id": "m1"})", 0, "SELECT COUNT(*) FROM meal_plans", "0"},
    RowCase{"ABlankListNameIsShoppingList", "", "shoppingLists", R"({"id": "l1", "name": "   "})",
        1, "SELECT name FROM shopping_lists WHERE id = 'l1'", "Shopping List"},
    RowCase{"AListNameIsCutToAHundred", "", "shoppingLists",
        R"({"id": "l1", "name": "1234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890"})",
        1, "SELECT length(name) FROM shopping_lists WHERE id = 'l1'", "100"},
    RowCase{"ADeletedListTakesAllItsItems",
        "INSERT INTO shopping_lists (id, name, updated_at) VALUES ('l1', 'Going', 0);"
        "INSERT INTO shopping_list_items (id, list_id, name) VALUES ('i1', 'l1', 'A'), ('i2', 'l1', 'B'), ('i3', 'list_default', 'C');",
        "shoppingLists", R"({"id": "l1", "deletedAt": "2024-02-01T00:00:00Z"})",
        1, "SELECT group_concat(id) FROM shopping_list_items", "i3"},
    RowCase{"AnItemKeepsTheBareCategoryAndNeedsNoList", "", "shoppingListItems",
        R"({"id": "i1", "listId": "l_elsewhere", "name": " Milk ", "shoppingCategoryId": "dairy", "useCount": 2.7, "note": "2 x 1 l"})",
        1, "SELECT list_id, name, shopping_category_id, use_count, note FROM shopping_list_items", "l_elsewhere|Milk|dairy|2|2 x 1 l"},
    RowCase{"AnItemNameIsCutToTwoHundred", "", "shoppingListItems",
        R"({"id": "i1", "listId": "list_default", "name": "12345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890"})",
        1, "SELECT length(name) FROM shopping_list_items", "200"},
    RowCase{"ABlankItemIsDroppedAndNotCounted", "", "shoppingListItems", R"({"id": "i1", "listId": "list_default", "name": "   "})",
        0, "SELECT COUNT(*) FROM shopping_list_items", "0"},
    RowCase{"AnItemEditedBeforeTheStartTakesThePulledCheck",
        "INSERT INTO shopping_list_items (id, list_id, name, is_checked, updated_at) VALUES ('i1', 'list_default', 'Milk', 1, 1709294399);",
        "shoppingListItems", R"({"id": "i1", "listId": "list_default", "name": "Milk", "isChecked": false})",
        1, "SELECT is_checked FROM shopping_list_items", "0"},
    RowCase{"AnItemEditedAfterTheStartKeepsItsCheck",
        "INSERT INTO shopping_list_items (id, list_id, name, is_checked, updated_at) VALUES ('i1', 'list_default', 'Milk', 1, 1709294401);",
        "shoppingListItems", R"({"id": "i1", "listId": "list_default", "name": "Milk", "isChecked": false})",
        0, "SELECT is_checked FROM shopping_list_items", "1"}),
    test::ParamName());

} // namespace pull_table_steps_test

} // namespace quillmere
