/*
 * Pins the exact JSON text of rows prepared for a push. Each Golden pairs a callback that builds
 * one row and turns it into a Json value with the text expected for it, and a single parameterised
 * test writes that value and compares whole strings. A changed key order, a dropped null or a
 * different number form therefore fails the case. A filled recipe is shared by the recipe cases,
 * two of which alter its picture fields before serialising. The callbacks run inside the test
 * body, not while the table of cases is built.
 */
#include "services/sync/push_row_format.h"
#include "services/sync/sync_wire_rows.h"

#include <gtest/gtest.h>

#include <functional>

namespace quillmere {

namespace push_row_format_test {

// 2024-05-01T17:30:00Z and one day later; time columns hold whole seconds.
const QDateTime kCreated = QDateTime::fromSecsSinceEpoch(1'714'584'600);
// The two instants differ only in the day, so a row that mixes up its created and updated times
// shows 05-01 where 05-02 is expected.
const QDateTime kUpdated = QDateTime::fromSecsSinceEpoch(1'714'584'600 + 86'400);
// Journal touches keep their milliseconds.
const QDateTime kTouched = QDateTime::fromMSecsSinceEpoch(1'714'584'600'250LL);

// One row of the table. The name becomes the test's suffix, so it must be unique within the suite
// and hold only characters gtest accepts; serialise is kept as a callback so that the row is built
// when the test runs.
struct Golden {
    const char* name;
    std::function<Json()> serialise;
    const char* bytes;
};

class PushRowFormatGolden : public ::testing::TestWithParam<Golden> {};

// Leaves the description, cook time, source, course, notes, nutrition and last view unset, so the
// Recipe case also shows that unset members are written as null instead of being left out.
Recipe recipe()
{
    Recipe r;
    r.id = QStringLiteral("recipe_1");
    r.cookbookId = QStringLiteral("cb_1");
    r.title = QStringLiteral("Crème brûlée");
    r.servings = QStringLiteral("4");
    r.prepTimeMinutes = 15;
    // An absolute path on the device. The Recipe case expects null for it, while the relative
    // u1/creme.jpg of a later case is written as it stands.
    r.imagePath = QStringLiteral("/home/ana/pictures/creme.jpg");
    // Two ids in one comma-joined string. The expected row carries the same string, not a JSON
    // array.
    r.categoryId = QStringLiteral("cat_a,cat_b");
    r.rating = 5;
    r.isFavorite = true;
    // Makes this a trashed recipe that is still pushed as a full row, with deletedAt written as a
    // time beside its other members.
    r.deletedAt = kUpdated;
    r.createdAt = kCreated;
    r.updatedAt = kUpdated;
    return r;
}

} // namespace push_row_format_test

using namespace push_row_format_test;

TEST_P(PushRowFormatGolden, WritesEveryKeyInOrderWithNullsIntegersBoolsAndReals)
{
    // The comparison covers the whole text, so key order, spacing and escapes count as much as the
    // values do.
    EXPECT_EQ(writeJson(GetParam().serialise()).toStdString(), std::string(GetParam().bytes));
}

// Adjacent raw literals are joined without any separator, so each piece of a long expected row has
// to carry its own comma. The closing lambda names every test after its Golden.
INSTANTIATE_TEST_SUITE_P(Rows, PushRowFormatGolden, ::testing::Values(
    Golden{"Recipe", [] { return RecipeWire::toJson(recipe()); },
        R"({"id":"recipe_1","cookbookId":"cb_1","title":"Crème brûlée","description":null,"servings":"4",)"
        R"("prepTimeMinutes":15,"cookTimeMinutes":null,"sourceUrl":null,"imagePath":null,"courseId":null,)"
        R"("categoryId":"cat_a,cat_b","rating":5,"notes":null,"nutritionJson":null,"isFavorite":true,"isPinned":false,)"
        R"("deletedAt":"2024-05-02T17:30:00.000Z","lastViewedAt":null,"createdAt":"2024-05-01T17:30:00.000Z",)"
        R"("updatedAt":"2024-05-02T17:30:00.000Z"})"},
    Golden{"RecipeWithServerPicture", [] {
            // Only the imagePath member is compared here, which keeps this case independent of the
            // rest of the row.
            Recipe r = recipe();
            r.imagePath = QStringLiteral("u1/creme.jpg");
            return Json{{"imagePath", RecipeWire::toJson(r)["imagePath"]}};
        }, R"({"imagePath":"u1/creme.jpg"})"},
    Golden{"RecipeServerPathWins", [] {
            // With both paths set, imageServerPath is the one written: u1/new.jpg is expected
            // although imagePath still holds u1/old.jpg.
            Recipe r = recipe();
            r.imagePath = QStringLiteral("u1/old.jpg");
            r.imageServerPath = QStringLiteral("u1/new.jpg");
            return Json{{"imagePath", RecipeWire::toJson(r)["imagePath"]}};
        }, R"({"imagePath":"u1/new.jpg"})"},
    Golden{"Ingredient", [] {
            // A heading line: it has no amount or unit, and both appear as null. The sort order 0
            // must come out as 0, not as null.
            return IngredientWire::toJson(Ingredient{QStringLiteral("recipe_1_ing_0"), QStringLiteral("recipe_1"), 0,
                std::nullopt, std::nullopt, QStringLiteral("For the custard"), QStringLiteral("__header__")});
        }, R"({"id":"recipe_1_ing_0","recipeId":"recipe_1","sortOrder":0,"amount":null,"unit":null,"name":"For the custard","notes":"__header__"})"},
    Golden{"Step", [] {
            // The quotes inside the instruction must be escaped in the output. Eight values are
            // given but seven keys are expected: of the two empty optionals at the end, only notes
            // appears.
            return StepWire::toJson(Step{QStringLiteral("recipe_1_step_1"), QStringLiteral("recipe_1"), 1,
                QStringLiteral("Bake \"low\"."), 40, QStringLiteral("u1/step.jpg"), std::nullopt, std::nullopt});
        }, R"({"id":"recipe_1_step_1","recipeId":"recipe_1","sortOrder":1,"instruction":"Bake \"low\".","durationMinutes":40,"imagePath":"u1/step.jpg","notes":null})"},
    Golden{"RecipeLinkScaleIsAReal", [] {
            // The scale must keep its decimal point although it is a whole number: 2.0, not 2. The
            // sort order next to it stays the integer 3.
            return RecipeLinkWire::toJson(RecipeLink{QStringLiteral("recipe_1"), QStringLiteral("recipe_1_ing_2"),
                QStringLiteral("recipe_2"), 2.0, 3, kCreated});
        }, R"({"sourceRecipeId":"recipe_1","ingredientId":"recipe_1_ing_2","linkedRecipeId":"recipe_2","scale":2.0,"sortOrder":3,"createdAt":"2024-05-01T17:30:00.000Z"})"},
    Golden{"CookbookWithoutUpdateTimeUsesCreated", [] {
            // With no update time of its own the row repeats createdAt as updatedAt instead of
            // writing null. The cover's local path becomes null, as the recipe's does.
            return CookbookWire::toJson(Cookbook{QStringLiteral("cb_1"), QStringLiteral("Desserts"), std::nullopt,
                QStringLiteral("/local/cover.jpg"), kCreated, std::nullopt, std::nullopt, std::nullopt});
        }, R"({"id":"cb_1","name":"Desserts","description":null,"imagePath":null,"createdAt":"2024-05-01T17:30:00.000Z","updatedAt":"2024-05-01T17:30:00.000Z","deletedAt":null})"},
    Golden{"CategoryTouched", [] {
            // The second argument is the journal's touch and becomes updatedAt with its
            // milliseconds, .250Z, while createdAt ends in .000Z.
            return CategoryWire::toJson(Category{QStringLiteral("cat_a"), QStringLiteral("Cakes"), 2, true, false,
                kCreated, std::nullopt}, kTouched);
        }, R"({"id":"cat_a","name":"Cakes","sortOrder":2,"isDefault":true,"isHidden":false,"createdAt":"2024-05-01T17:30:00.000Z","updatedAt":"2024-05-01T17:30:00.250Z","deletedAt":null})"},
    Golden{"CustomCategory", [] {
            // Without a touch updatedAt falls back to createdAt. The later time given as the last
            // member is the deletion time, so 05-02 may appear only under deletedAt.
            return CustomCategoryWire::toJson(CustomCategory{QStringLiteral("cc_1"), QStringLiteral("cb_1"),
                QStringLiteral("Weeknight"), QStringLiteral("🌙"), 0, kCreated, kUpdated}, std::nullopt);
        }, R"({"id":"cc_1","cookbookId":"cb_1","name":"Weeknight","emoji":"🌙","sortOrder":0,"createdAt":"2024-05-01T17:30:00.000Z","updatedAt":"2024-05-01T17:30:00.000Z","deletedAt":"2024-05-02T17:30:00.000Z"})"},
    Golden{"CustomCourse", [] {
            // The same shape as a custom category, but with a touch and no deletion: updatedAt
            // takes the touch's 250 milliseconds.
            return CustomCourseWire::toJson(CustomCourse{QStringLiteral("co_1"), QStringLiteral("cb_1"),
                QStringLiteral("Brunch"), QStringLiteral("🍳"), 4, kCreated, std::nullopt}, kTouched);
        }, R"({"id":"co_1","cookbookId":"cb_1","name":"Brunch","emoji":"🍳","sortOrder":4,"createdAt":"2024-05-01T17:30:00.000Z","updatedAt":"2024-05-01T17:30:00.250Z","deletedAt":null})"},
    Golden{"Tag", [] {
            // An untouched tag: updatedAt repeats createdAt, and the missing icon is written as
            // null.
            return TagWire::toJson(Tag{QStringLiteral("tag_1"), QStringLiteral("Quick"), QStringLiteral("#FF0000"),
                std::nullopt, 1, false, kCreated, std::nullopt}, std::nullopt);
        }, R"({"id":"tag_1","name":"Quick","color":"#FF0000","icon":null,"sortOrder":1,"isBuiltIn":false,"createdAt":"2024-05-01T17:30:00.000Z","updatedAt":"2024-05-01T17:30:00.000Z","deletedAt":null})"},
    Golden{"ShoppingCategory", [] {
            return ShoppingCategoryWire::toJson(ShoppingCategory{QStringLiteral("produce"), QStringLiteral("Produce"),
                QStringLiteral("eco"), 0, true, true, kCreated, std::nullopt}, std::nullopt);
        }, R"({"id":"produce","name":"Produce","iconName":"eco","sortOrder":0,"isDefault":true,"isHidden":true,"createdAt":"2024-05-01T17:30:00.000Z","updatedAt":"2024-05-01T17:30:00.000Z","deletedAt":null})"},
    Golden{"ShoppingList", [] {
            // Lists carry their own update time, so no touch is passed and updatedAt is the row's
            // own 05-02 value.
            return ShoppingListWire::toJson(ShoppingList{QStringLiteral("list_1"), QStringLiteral("Market"),
                std::nullopt, true, kCreated, kUpdated, std::nullopt});
        }, R"({"id":"list_1","name":"Market","color":null,"isDefault":true,"createdAt":"2024-05-01T17:30:00.000Z","updatedAt":"2024-05-02T17:30:00.000Z","deletedAt":null})"},
    Golden{"ShoppingListItem", [] {
            // The note happens to hold JSON text. It must stay a string with escaped quotes and
            // not turn into a nested object.
            return ShoppingListItemWire::toJson(ShoppingListItem{QStringLiteral("item_1"), QStringLiteral("list_1"),
                QStringLiteral("Eggs"), QStringLiteral("6"), std::nullopt, QStringLiteral("dairy"), true, false, 3,
                QStringLiteral("{\"src\":[]}"), 2, std::nullopt, kCreated, kUpdated, std::nullopt});
        }, R"({"id":"item_1","listId":"list_1","name":"Eggs","quantity":"6","unit":null,"shoppingCategoryId":"dairy","isChecked":true,"isFavorite":false,"useCount":3,"note":"{\"src\":[]}","sortOrder":2,"recipeId":null,"createdAt":"2024-05-01T17:30:00.000Z","updatedAt":"2024-05-02T17:30:00.000Z","deletedAt":null})"},
    Golden{"MealPlan", [] {
            // The planned day is written as a full UTC instant, like the other times, and not as a
            // bare date.
            return MealPlanWire::toJson(MealPlan{QStringLiteral("meal_1"), kCreated, std::nullopt, std::nullopt,
                QStringLiteral("Dinner"), std::nullopt, QStringLiteral("recipe_1"), std::nullopt, QStringLiteral("#00AA00"),
                true, false, kCreated, kUpdated, std::nullopt});
        }, R"({"id":"meal_1","date":"2024-05-01T17:30:00.000Z","time":null,"name":null,"mealType":"Dinner","customMeal":null,"recipeId":"recipe_1","notes":null,"cardColor":"#00AA00","alertEnabled":true,"alertSent":false,"createdAt":"2024-05-01T17:30:00.000Z","updatedAt":"2024-05-02T17:30:00.000Z","deletedAt":null})"},
    Golden{"DeletionWithoutParent", [] {
            // The journal entry knows its parent list_1, but the deletion row names only the
            // entity, the id and the time. The touch's milliseconds are kept in deletedAt.
            return PushRowFormat::deletion(JournalEntry{QStringLiteral("shoppingListItems"), QStringLiteral("item_9"),
                kTouched, QStringLiteral("list_1")});
        }, R"({"entity":"shoppingListItems","id":"item_9","deletedAt":"2024-05-01T17:30:00.250Z"})"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace quillmere
