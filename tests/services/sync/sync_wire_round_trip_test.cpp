/*
 * Holds the push and the pull of synced rows to one JSON text. Each case serializes a sample row
 * and compares it with pinned bytes, then parses those same bytes, puts them in a pull page,
 * applies the page and compares the stored row with the one expected. Ingredients, steps and
 * recipe links travel inside a recipe, so their cases wrap the row in one first. A change to a
 * row's fields or their order therefore has to be made in the sample and the pinned text together.
 */
#include "services/sync/sync_wire_rows.h"

#include "support/param_name.h"
#include "support/pull_page_test.h"
#include "utils/json_text_writer.h"

#include <cstring>
#include <functional>

namespace quillmere {

namespace sync_wire_round_trip_test {

using test::await;
using test::PullPageTest;

// Before the run's start (2024-03-01T12:00:00Z) less the stamp cap, so pulled stamps stay as sent.
const QDateTime kCreated = QDateTime::fromSecsSinceEpoch(1'706'774'400); // 2024-02-01T08:00:00Z
// One day after kCreated, so that swapping the two stamps shows up in the bytes and in the stored
// row.
const QDateTime kUpdated = QDateTime::fromSecsSinceEpoch(1'706'860'800); // 2024-02-02T08:00:00Z
// Later than kUpdated by a day, an hour, a minute and a second (90,061 s), so the day, hour,
// minute and second in its text all differ from those of kUpdated.
const QDateTime kViewed = QDateTime::fromSecsSinceEpoch(1'706'950'861);  // 2024-02-03T09:01:01Z
// This day lies after the run's start, unlike the stamps above. It is the content of a meal plan,
// not the time of a change, and is expected back as sent.
const QDateTime kMealDay = QDateTime::fromSecsSinceEpoch(1'709'510'400); // 2024-03-04T00:00:00Z
// Noon of the same day. The meal's date and time both travel as full timestamps, and the 12 hours
// between them show if one is written in place of the other.
const QDateTime kMealTime = QDateTime::fromSecsSinceEpoch(1'709'553'600); // 2024-03-04T12:00:00Z
// Journal touches keep their milliseconds.
const QDateTime kTouched = QDateTime::fromMSecsSinceEpoch(1'706'774'400'250LL);

Cookbook cookbook()
{
    // The quotes and the line break in the description make the pinned bytes cover JSON escaping
    // too.
    return Cookbook{QStringLiteral("cb_wire"), QStringLiteral("Desserts"), QStringLiteral("Sweet \"things\"\n"),
        QStringLiteral("u1/cb_wire_cover.jpg"), kCreated, kUpdated, std::nullopt, std::nullopt};
}

Recipe recipe()
{
    Recipe r;
    r.id = QStringLiteral("recipe_wire");
    r.cookbookId = QStringLiteral("cb_wire");
    r.title = QStringLiteral("Crème brûlée");
    r.description = QStringLiteral("Rich\tand cold");
    r.servings = QStringLiteral("4");
    r.prepTimeMinutes = 15;
    r.sourceUrl = QStringLiteral("https://example.org/creme");
    r.imagePath = QStringLiteral("u1/creme.jpg");
    // The wire object has a single imagePath and no key for this field. The row pulled back must
    // still equal this one, so the pull has to fill both fields from that one value, and the two
    // must match here.
    r.imageServerPath = QStringLiteral("u1/creme.jpg");
    r.courseId = QStringLiteral("course_dessert");
    // Several categories are one comma-separated text, and travel as that text, not as a JSON
    // array.
    r.categoryId = QStringLiteral("cat_a,cat_b");
    r.rating = 5;
    // JSON kept as text stays text on the wire, so its quotes arrive escaped instead of becoming a
    // nested object.
    r.nutritionJson = QStringLiteral("{\"kcal\":320}");
    r.isFavorite = true;
    r.lastViewedAt = kViewed;
    r.createdAt = kCreated;
    r.updatedAt = kUpdated;
    return r;
}

// recipeId has to match the id in recipe(), because the row is pulled inside that recipe's object.
Ingredient ingredient()
{
    return Ingredient{QStringLiteral("recipe_wire_ing_0"), QStringLiteral("recipe_wire"), 0, QStringLiteral("2"),
        QStringLiteral("cup"), QStringLiteral("Cream"), std::nullopt};
}

Step step()
{
    // As with the recipe, both image fields hold the same path, since the wire carries just one of
    // them.
    return Step{QStringLiteral("recipe_wire_step_0"), QStringLiteral("recipe_wire"), 0, QStringLiteral("Bake low."), 40,
        QStringLiteral("u1/step.jpg"), QStringLiteral("u1/step.jpg"), QStringLiteral("Water bath")};
}

// The scale is a whole number on purpose of the format check: it must be written as 2.0, not 2.
// The link has no id of its own, so its case looks it up by the source recipe.
RecipeLink recipeLink()
{
    return RecipeLink{QStringLiteral("recipe_wire"), QStringLiteral("recipe_wire_ing_0"), QStringLiteral("recipe_sub"),
        2.0, 3, kCreated};
}

// The row as this database stores it, read with its generated reader.
template <typename Row>
Row stored(AppDatabase& db, const char* where, const QString& id)
{
    // Table and column names cannot be bound as SQL parameters, so they are put into the text,
    // while the id is bound.
    const QList<Row> rows = await(db.select<Row>(
        QStringLiteral("SELECT * FROM \"%1\" WHERE %2 = ?").arg(Row::table().name(), QLatin1String(where)), {id}));
    // EXPECT is used because ASSERT needs a function that returns void. With no row found,
    // value(0) gives a default-built row instead of reading past the end, and the caller's
    // comparison then fails too.
    EXPECT_EQ(rows.size(), 1);
    return rows.value(0);
}

// Builds the final check for a row type that has an id field. The expected row is captured by
// value, since the function is kept in the case table and runs long after this call has returned.
template <typename Row>
std::function<void(AppDatabase&)> pullsBackAs(Row expected)
{
    return [expected](AppDatabase& db) {
        const Row pulled = stored<Row>(db, "id", expected.id);
        EXPECT_EQ(pulled, expected) << pulled.toString().toStdString() << "\n" << expected.toString().toStdString();
    };
}

// The recipe's own object with one child list, as a pulled page carries it.
Json recipeWith(const char* list, const Json& child)
{
    // Starts from the complete recipe, so the pulled object is a valid parent and the child is the
    // only thing added.
    Json object = RecipeWire::toJson(recipe());
    object[list] = Json::array({child});
    return object;
}

// For writers that produce the whole object, braces included. RecipeWire::writeFields produces
// just the fields, so the recipe case does not use this.
template <typename Row>
QByteArray asText(const Row& row, void (*write)(const Row&, JsonTextWriter&))
{
    JsonTextWriter out;
    write(row, out);
    return out.take();
}

// One sample row with everything needed to take it through both directions. The row is made inside
// push, so a case holds functions and literals instead of a finished JSON object.
struct WireCase {
    // Tells the cases apart in test output, which the table cannot do: four of them travel under
    // recipes.
    const char* name;
    const char* table; // the payload key the row travels under
    std::function<Json()> push;
    // The same object written straight as text, where the push writes it so; else empty.
    std::function<QByteArray()> pushText;
    // The one text for both directions: push has to produce it exactly, key order included, and
    // the pull is fed from it.
    const char* bytes;
    // The pulled row object that carries the pushed one: the row itself, or its recipe.
    std::function<Json(const Json&)> carrier;
    std::function<void(AppDatabase&)> expectPulledBack;
};

// GoogleTest finds this through the namespace of WireCase, so it has to stay beside the struct.
// Without it, a failure would show the raw bytes of the case.
void PrintTo(const WireCase& c, std::ostream* out)
{
    *out << c.name;
}

// The carrier for rows that stand directly in the page's own list and need no recipe around them.
Json itself(const Json& row)
{
    return row;
}

// PullPageTest already is a test fixture, so only the parameter interface is added. Deriving from
// TestWithParam as well would bring in a second Test base.
class SyncWireRoundTrip : public PullPageTest, public ::testing::WithParamInterface<WireCase> {};

TEST_P(SyncWireRoundTrip, PushesTheExactBytesAndPullsThemBackToTheSameRow)
{
    const WireCase& c = GetParam();
    const QByteArray pushed = writeJson(c.push());
    EXPECT_EQ(pushed.toStdString(), std::string(c.bytes));
    // An empty std::function converts to false, so cases that give {} for pushText skip the
    // comparison.
    if (c.pushText)
        EXPECT_EQ(c.pushText().toStdString(), std::string(c.bytes));

    // The pinned bytes themselves are pulled, so the two sides are held to one text.
    JsonParseResult parsed = parseJson(QByteArrayView(c.bytes, qsizetype(std::strlen(c.bytes))));
    // A failed parse has to stop the test here, because the page is built from the parsed value.
    ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
    Json page = Json::object();
    // The same instant as the run's start, which is later than the created and updated stamps of
    // the sample rows.
    page["serverTime"] = "2024-03-01T12:00:00.000Z";
    page[c.table] = Json::array({c.carrier(parsed.value)});
    const PullApplyResult result = applyPage(page);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    // The count is 1 for child rows as well: a recipe pulled with one ingredient, step or link
    // counts once, not twice.
    EXPECT_EQ(result.applied, 1);
    c.expectPulledBack(m_db.db());
}

// Some toJson calls take a touch time as a second argument, and updatedAt comes from it. Category
// is given kTouched, 250 ms after kCreated, and is pinned at 08:00:00.250Z. Tag and CustomCategory
// are given nullopt and fall back to createdAt, 08:00:00.000Z. The touch time is not part of the
// row, so the row expected back does not mention it.
INSTANTIATE_TEST_SUITE_P(Tables, SyncWireRoundTrip, ::testing::Values(
    WireCase{"Cookbook", "cookbooks", [] { return CookbookWire::toJson(cookbook()); }, {},
        R"({"id":"cb_wire","name":"Desserts","description":"Sweet \"things\"\n","imagePath":"u1/cb_wire_cover.jpg",)"
        R"("createdAt":"2024-02-01T08:00:00.000Z","updatedAt":"2024-02-02T08:00:00.000Z","deletedAt":null})",
        itself, pullsBackAs(cookbook())},
    WireCase{"Recipe", "recipes", [] { return RecipeWire::toJson(recipe()); },
        [] {
            // writeFields leaves out the braces, so they are added around it here to get the same
            // text as toJson.
            JsonTextWriter out;
            out.beginObject();
            RecipeWire::writeFields(recipe(), out);
            out.endObject();
            return out.take();
        },
        R"({"id":"recipe_wire","cookbookId":"cb_wire","title":"Crème brûlée","description":"Rich\tand cold",)"
        R"("servings":"4","prepTimeMinutes":15,"cookTimeMinutes":null,"sourceUrl":"https://example.org/creme",)"
        R"("imagePath":"u1/creme.jpg","courseId":"course_dessert","categoryId":"cat_a,cat_b","rating":5,"notes":null,)"
        R"("nutritionJson":"{\"kcal\":320}","isFavorite":true,"isPinned":false,"deletedAt":null,)"
        R"("lastViewedAt":"2024-02-03T09:01:01.000Z","createdAt":"2024-02-01T08:00:00.000Z",)"
        R"("updatedAt":"2024-02-02T08:00:00.000Z"})",
        itself, pullsBackAs(recipe())},
    WireCase{"Ingredient", "recipes", [] { return IngredientWire::toJson(ingredient()); },
        [] { return asText(ingredient(), &IngredientWire::write); },
        R"({"id":"recipe_wire_ing_0","recipeId":"recipe_wire","sortOrder":0,"amount":"2","unit":"cup","name":"Cream",)"
        R"("notes":null})",
        [](const Json& row) { return recipeWith("ingredients", row); }, pullsBackAs(ingredient())},
    WireCase{"Step", "recipes", [] { return StepWire::toJson(step()); },
        [] { return asText(step(), &StepWire::write); },
        R"({"id":"recipe_wire_step_0","recipeId":"recipe_wire","sortOrder":0,"instruction":"Bake low.",)"
        R"("durationMinutes":40,"imagePath":"u1/step.jpg","notes":"Water bath"})",
        [](const Json& row) { return recipeWith("steps", row); }, pullsBackAs(step())},
    WireCase{"RecipeLink", "recipes", [] { return RecipeLinkWire::toJson(recipeLink()); },
        [] { return asText(recipeLink(), &RecipeLinkWire::write); },
        R"({"sourceRecipeId":"recipe_wire","ingredientId":"recipe_wire_ing_0","linkedRecipeId":"recipe_sub",)"
        R"("scale":2.0,"sortOrder":3,"createdAt":"2024-02-01T08:00:00.000Z"})",
        [](const Json& row) { return recipeWith("recipeLinks", row); },
        // A link's age is the pulling device's own: created_at is left to the column.
        [](AppDatabase& db) {
            RecipeLink expected = recipeLink();
            // Searched by source recipe, as pullsBackAs would need an id field that a link lacks.
            const RecipeLink pulled = stored<RecipeLink>(db, "source_recipe_id", expected.sourceRecipeId);
            // Copying the pulled stamp takes createdAt out of the comparison, while the ids, the
            // scale and the sort order are still checked.
            expected.createdAt = pulled.createdAt;
            EXPECT_EQ(pulled, expected) << pulled.toString().toStdString();
        }},
    WireCase{"Category", "categories",
        [] { return CategoryWire::toJson(Category{QStringLiteral("cat_wire"), QStringLiteral("Cakes"), 2, true, false,
                 kCreated, std::nullopt}, kTouched); }, {},
        R"({"id":"cat_wire","name":"Cakes","sortOrder":2,"isDefault":true,"isHidden":false,)"
        R"("createdAt":"2024-02-01T08:00:00.000Z","updatedAt":"2024-02-01T08:00:00.250Z","deletedAt":null})",
        itself, pullsBackAs(Category{QStringLiteral("cat_wire"), QStringLiteral("Cakes"), 2, true, false, kCreated,
            std::nullopt})},
    WireCase{"CustomCategory", "customCategories",
        [] { return CustomCategoryWire::toJson(CustomCategory{QStringLiteral("cc_wire"), QStringLiteral("cb_wire"),
                 QStringLiteral("Weeknight"), QStringLiteral("🌙"), 1, kCreated, std::nullopt}, std::nullopt); }, {},
        R"({"id":"cc_wire","cookbookId":"cb_wire","name":"Weeknight","emoji":"🌙","sortOrder":1,)"
        R"("createdAt":"2024-02-01T08:00:00.000Z","updatedAt":"2024-02-01T08:00:00.000Z","deletedAt":null})",
        itself, pullsBackAs(CustomCategory{QStringLiteral("cc_wire"), QStringLiteral("cb_wire"),
            QStringLiteral("Weeknight"), QStringLiteral("🌙"), 1, kCreated, std::nullopt})},
    WireCase{"CustomCourse", "customCourses",
        [] { return CustomCourseWire::toJson(CustomCourse{QStringLiteral("co_wire"), QStringLiteral("cb_wire"),
                 QStringLiteral("Brunch"), QStringLiteral("🍳"), 4, kCreated, std::nullopt}, kTouched); }, {},
        R"({"id":"co_wire","cookbookId":"cb_wire","name":"Brunch","emoji":"🍳","sortOrder":4,)"
        R"("createdAt":"2024-02-01T08:00:00.000Z","updatedAt":"2024-02-01T08:00:00.250Z","deletedAt":null})",
        itself, pullsBackAs(CustomCourse{QStringLiteral("co_wire"), QStringLiteral("cb_wire"), QStringLiteral("Brunch"),
            QStringLiteral("🍳"), 4, kCreated, std::nullopt})},
    WireCase{"Tag", "tags",
        [] { return TagWire::toJson(Tag{QStringLiteral("tag_wire"), QStringLiteral("Quick"), QStringLiteral("#FF0000"),
                 QStringLiteral("bolt"), 1, false, kCreated, std::nullopt}, std::nullopt); }, {},
        R"({"id":"tag_wire","name":"Quick","color":"#FF0000","icon":"bolt","sortOrder":1,"isBuiltIn":false,)"
        R"("createdAt":"2024-02-01T08:00:00.000Z","updatedAt":"2024-02-01T08:00:00.000Z","deletedAt":null})",
        itself, pullsBackAs(Tag{QStringLiteral("tag_wire"), QStringLiteral("Quick"), QStringLiteral("#FF0000"),
            QStringLiteral("bolt"), 1, false, kCreated, std::nullopt})},
    WireCase{"ShoppingCategory", "shoppingCategories",
        [] { return ShoppingCategoryWire::toJson(ShoppingCategory{QStringLiteral("sc_wire"), QStringLiteral("Produce"),
                 QStringLiteral("eco"), 3, false, true, kCreated, std::nullopt}, kTouched); }, {},
        R"({"id":"sc_wire","name":"Produce","iconName":"eco","sortOrder":3,"isDefault":false,"isHidden":true,)"
        R"("createdAt":"2024-02-01T08:00:00.000Z","updatedAt":"2024-02-01T08:00:00.250Z","deletedAt":null})",
        itself, pullsBackAs(ShoppingCategory{QStringLiteral("sc_wire"), QStringLiteral("Produce"), QStringLiteral("eco"),
            3, false, true, kCreated, std::nullopt})},
    WireCase{"MealPlan", "mealPlans",
        [] { return MealPlanWire::toJson(MealPlan{QStringLiteral("meal_wire"), kMealDay, kMealTime,
                 QStringLiteral("Lunch with Ana"), QStringLiteral("Lunch"), std::nullopt, QStringLiteral("recipe_wire"),
                 QStringLiteral("bring bread"), QStringLiteral("#00AA00"), true, false, kCreated, kUpdated,
                 std::nullopt}); }, {},
        R"({"id":"meal_wire","date":"2024-03-04T00:00:00.000Z","time":"2024-03-04T12:00:00.000Z",)"
        R"("name":"Lunch with Ana","mealType":"Lunch","customMeal":null,"recipeId":"recipe_wire","notes":"bring bread",)"
        R"("cardColor":"#00AA00","alertEnabled":true,"alertSent":false,"createdAt":"2024-02-01T08:00:00.000Z",)"
        R"("updatedAt":"2024-02-02T08:00:00.000Z","deletedAt":null})",
        itself, pullsBackAs(MealPlan{QStringLiteral("meal_wire"), kMealDay, kMealTime, QStringLiteral("Lunch with Ana"),
            QStringLiteral("Lunch"), std::nullopt, QStringLiteral("recipe_wire"), QStringLiteral("bring bread"),
            QStringLiteral("#00AA00"), true, false, kCreated, kUpdated, std::nullopt})},
    WireCase{"ShoppingList", "shoppingLists",
        [] { return ShoppingListWire::toJson(ShoppingList{QStringLiteral("list_wire"), QStringLiteral("Market"),
                 std::nullopt, false, kCreated, kUpdated, std::nullopt}); }, {},
        R"({"id":"list_wire","name":"Market","color":null,"isDefault":false,"createdAt":"2024-02-01T08:00:00.000Z",)"
        R"("updatedAt":"2024-02-02T08:00:00.000Z","deletedAt":null})",
        itself, pullsBackAs(ShoppingList{QStringLiteral("list_wire"), QStringLiteral("Market"), std::nullopt, false,
            kCreated, kUpdated, std::nullopt})},
    WireCase{"ShoppingListItem", "shoppingListItems",
        [] { return ShoppingListItemWire::toJson(ShoppingListItem{QStringLiteral("item_wire"),
                 QStringLiteral("list_wire"), QStringLiteral("Eggs"), QStringLiteral("6"), std::nullopt,
                 QStringLiteral("dairy"), true, false, 3, QStringLiteral("{\"src\":[]}"), 2, QStringLiteral("recipe_wire"),
                 kCreated, kUpdated, std::nullopt}); }, {},
        R"({"id":"item_wire","listId":"list_wire","name":"Eggs","quantity":"6","unit":null,"shoppingCategoryId":"dairy",)"
        R"("isChecked":true,"isFavorite":false,"useCount":3,"note":"{\"src\":[]}","sortOrder":2,)"
        R"("recipeId":"recipe_wire","createdAt":"2024-02-01T08:00:00.000Z","updatedAt":"2024-02-02T08:00:00.000Z",)"
        R"("deletedAt":null})",
        itself, pullsBackAs(ShoppingListItem{QStringLiteral("item_wire"), QStringLiteral("list_wire"),
            QStringLiteral("Eggs"), QStringLiteral("6"), std::nullopt, QStringLiteral("dairy"), true, false, 3,
            QStringLiteral("{\"src\":[]}"), 2, QStringLiteral("recipe_wire"), kCreated, kUpdated, std::nullopt})}),
    test::ParamName());

} // namespace sync_wire_round_trip_test

} // namespace quillmere
