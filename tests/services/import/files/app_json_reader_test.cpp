/*
 * Pins how JSON objects written by several recipe apps are told apart and turned into
 * ImportedRecipe records. Two tables of literal JSON go straight to
 * AppJsonReader::tryAppJsonSingle: one looks only at the app that is credited, the other at title,
 * lines and times. Plain tests then cover the bulk read of containers and the split between
 * tryAppJson and the generic reader behind RecipeFileReader. The remaining tests send fixture
 * files and short texts through FileImportDispatcher, so the same rules are also checked where an
 * import starts.
 */
#include "services/import/files/app_json_reader.h"

#include "services/import/files/file_import_dispatcher.h"
#include "services/import/files/recipe_file_reader.h"
#include "support/format_fixtures.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace app_json_reader_test {

// Takes well-formed JSON only, since both tables that use it test objects; broken text is tried
// through tryAppJsonBulk, which does its own parsing.
Json object(const char* json)
{
    return Json::parse(json);
}

struct RecogniseCase {
    const char* name;
    const char* json;
    const char* app; // sourceApp of the record; "-" for a record without one, "" for none
};

class AppJsonRecognition : public ::testing::TestWithParam<RecogniseCase> {};

TEST_P(AppJsonRecognition, TheFirstRuleThatHoldsDecides)
{
    const std::optional<ImportedRecipe> recipe = AppJsonReader::tryAppJsonSingle(object(GetParam().json));
    const QString expected = QString::fromUtf8(GetParam().app);
    // An empty name asks for a refusal, so the test ends here; reading the app below would
    // dereference an empty optional.
    if (expected.isEmpty()) {
        EXPECT_FALSE(recipe.has_value());
        return;
    }
    ASSERT_TRUE(recipe.has_value());
    // An unset sourceApp is turned into the dash, which keeps a generic record apart from a
    // refusal: "-" passes when a record exists and names no app.
    EXPECT_EQ(recipe->sourceApp.value_or(QStringLiteral("-")), expected);
}

// Rows with the keys of two apps fix the order of the rules. CroutonOwnIngredients also has an
// array of steps and a working_time, which would make it Tandoor's, and the Tandoor row has
// Mealie's recipe_ingredient. Other rows differ in one point: with steps as an array, a null
// working_time is enough for Tandoor, without that key the object is generic, and with steps as a
// string it is refused. The key "@type" makes an object generic although its slug would otherwise
// credit Mealie.
INSTANTIATE_TEST_SUITE_P(Table, AppJsonRecognition, ::testing::Values(
    RecogniseCase{"CroutonSections", R"({"name": "A", "stepSections": null})", "crouton"},
    RecogniseCase{"CroutonOwnIngredients", R"({"name": "A", "ingredients": [{"ingredient": {"name": "salt"}}], "working_time": 1, "steps": []})", "crouton"},
    RecogniseCase{"CroutonOwnSteps", R"({"name": "A", "steps": [{"step": "Boil.", "isSection": false}]})", "crouton"},
    RecogniseCase{"CroutonWithoutLines", R"({"name": "A", "folderIDs": [], "defaultScale": 1})", "crouton"},
    RecogniseCase{"Tandoor", R"({"name": "A", "steps": [], "working_time": null, "recipe_ingredient": []})", "tandoor"},
    RecogniseCase{"StepsWithoutWorkingTimeAreNoTandoor", R"({"title": "A", "steps": [], "ingredients": []})", "-"},
    RecogniseCase{"TandoorNeedsAnArrayOfSteps", R"({"name": "A", "steps": "x", "working_time": 1})", ""},
    RecogniseCase{"MealieOld", R"({"name": "A", "recipe_instructions": []})", "mealie"},
    RecogniseCase{"MealieBeforeMela", R"({"title": "A", "text": "x", "images": [], "recipe_ingredient": []})", "mealie"},
    RecogniseCase{"MealieCurrent", R"({"name": "A", "slug": "a", "recipeIngredient": [], "recipeInstructions": []})", "mealie"},
    RecogniseCase{"MealieCurrentByDisplay", R"({"name": "A", "recipeIngredient": [{"display": "1 egg"}]})", "mealie"},
    RecogniseCase{"SchemaOrgIsGeneric", R"({"name": "A", "recipeIngredient": ["1 egg"], "recipeInstructions": ["Fry."]})", "-"},
    RecogniseCase{"SchemaOrgWithMealiesKeysIsGeneric", R"({"@type": "Recipe", "name": "A", "slug": "a", "recipeIngredient": [],
        "recipeInstructions": []})", "-"},
    RecogniseCase{"SamsungFood", R"({"name": "A", "whpiRecipeId": 1})", "samsungfood"},
    RecogniseCase{"MelaByDivider", R"({"title": "A", "text": "1 egg\n---\nFry."})", "mela"},
    RecogniseCase{"MelaByCategories", R"({"name": "A", "text": "", "categories": []})", "mela"},
    RecogniseCase{"TextAloneIsNoMela", R"({"title": "A", "text": "plain"})", ""},
    RecogniseCase{"Generic", R"({"title": "A", "ingredients": [], "directions": []})", "-"},
    RecogniseCase{"TitleAndIngredientsOnly", R"({"title": "A", "ingredients": []})", ""}),
    ParamName());

struct MapCase {
    const char* name;
    const char* json;
    QString title;
    QStringList ingredients;
    QStringList instructions;
    // Rows that leave out the times expect them unset, which is not the same as zero:
    // TandoorLinesOfEveryStep has a working_time of 0 and expects 0, with no cook time.
    std::optional<int> prep = std::nullopt;
    std::optional<int> cook = std::nullopt;
};

class AppJsonMapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(AppJsonMapping, GivesTheLinesAndTimes)
{
    const std::optional<ImportedRecipe> recipe = AppJsonReader::tryAppJsonSingle(object(GetParam().json));
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->title, GetParam().title);
    EXPECT_EQ(recipe->ingredients, GetParam().ingredients);
    EXPECT_EQ(recipe->instructions, GetParam().instructions);
    EXPECT_EQ(recipe->prepTimeMinutes, GetParam().prep);
    EXPECT_EQ(recipe->cookTimeMinutes, GetParam().cook);
}

// The kind of a JSON number matters. A Mealie quantity of 0 is dropped and leaves "pinch salt",
// while 0.0 is kept as "0.0 pinch salt"; a Tandoor amount of 0 with cup and salt gives just
// "salt". Durations come out in minutes: PT1H30M is 60 + 30 = 90. Crouton's section names become
// lines between dashes, and its POUND is written as lb, while ITEM adds no unit. Mealie skips the
// bare numbers 7 and 4, yet the step 3 in the SamsungFood row becomes the line "3".
INSTANTIATE_TEST_SUITE_P(Table, AppJsonMapping, ::testing::Values(
    // The app stores its times in minutes: 45 is 45, a real number is no time.
    MapCase{"TandoorWholeMinutes", R"({"steps": [], "working_time": 45, "waiting_time": 90})", "Tandoor Recipe", {}, {}, 45, 90},
    MapCase{"TandoorRealMinutesUnset", R"({"steps": [], "working_time": 45.0, "waiting_time": "20"})", "Tandoor Recipe", {}, {}},
    MapCase{"TandoorLinesOfEveryStep", R"({"name": "Chili", "working_time": 0, "steps": [
        {"ingredients": [{"amount": 2.0, "unit": {"name": "oz"}, "food": {"name": "chile"}, "note": "57 g"},
                         {"amount": 0, "unit": "cup", "food": "salt", "note": ""}, "skipped"], "instruction": "Roast."},
        "skipped", {"ingredients": [{"amount": 1, "unit": null, "food": {"name": "beer"}}], "instruction": ""}]})",
        "Chili", {"2.0 oz chile (57 g)", "salt", "1 beer"}, {"Roast."}, 0},
    MapCase{"MealieWholeZeroDropped", R"({"recipe_ingredient": [{"quantity": 0, "unit": {"name": "pinch"}, "food": {"name": "salt"}}]})",
        "Mealie Recipe", {"pinch salt"}, {}},
    MapCase{"MealieRealZeroKept", R"({"recipe_ingredient": [{"quantity": 0.0, "unit": {"name": "pinch"}, "food": {"name": "salt"}}]})",
        "Mealie Recipe", {"0.0 pinch salt"}, {}},
    MapCase{"MealieDisplayFirstThenNote", R"({"name": "Stew", "recipeIngredient": [{"display": "1 egg", "quantity": 3},
        {"quantity": 1, "note": "1/4 cup flour", "disable_amount": true}, {"quantity": 2, "food": "eggs", "note": "beaten"}, "3 leeks", 7],
        "recipeInstructions": [{"text": "Stir."}, {"text": ""}, "Serve.", 4], "slug": "stew",
        "prep_time": "PT1H30M", "performTime": 20, "total_time": 99})",
        "Stew", {"1 egg", "1/4 cup flour", "2 eggs (beaten)", "3 leeks"}, {"Stir.", "Serve."}, 90, 20},
    MapCase{"MealieTotalTimeWhenNoCookTime", R"({"recipe_ingredient": [], "total_time": "45"})", "Mealie Recipe", {}, {}, std::nullopt, 45},
    MapCase{"CroutonSectionsAndItems", R"({"title": "Pie", "ingredientSections": [{"name": "Crust", "ingredients": ["1 cup flour",
        {"quantity": 2, "unit": "tbsp", "name": "butter"}, {"ingredient": "salt"}]}, "1 egg", 5],
        "stepSections": [{"steps": [{"text": "Mix."}, {"instruction": "Roll."}, "Chill.", {"text": ""}], "text": "Bake."}]})",
        "Pie", {"\u2014 Crust \u2014", "1 cup flour", "2 tbsp butter", "salt", "1 egg"}, {"Mix.", "Roll.", "Chill.", "Bake."}},
    MapCase{"CroutonFlatIngredientObjectsAreSections", R"({"stepSections": [], "ingredients": [{"name": "salt", "quantity": 1}]})",
        "Crouton Recipe", {"\u2014 salt \u2014"}, {}},
    MapCase{"CroutonOwnExport", R"({"name": "Wings", "duration": 15, "cookingDuration": 540, "ingredients": [
        {"ingredient": {"name": "chicken wings"}, "quantity": {"quantityType": "POUND", "amount": 2}},
        {"ingredient": {"name": "flour"}, "quantity": {"quantityType": "GRAMS", "amount": 67.5}},
        {"ingredient": {"name": "eggs"}, "quantity": {"quantityType": "ITEM", "amount": 3}},
        {"ingredient": {"name": "Sauce"}, "isSection": true}, {"ingredient": {"name": "celery, for serving"}}],
        "steps": [{"step": "Bake", "isSection": true}, {"step": "Dry the wings.", "isSection": false}, {"step": ""}]})",
        "Wings", {"2 lb chicken wings", "67.5 g flour", "3 eggs", "\u2014 Sauce \u2014", "celery, for serving"},
        {"\u2014 Bake \u2014", "Dry the wings."}, 15, 540},
    MapCase{"SamsungFood", R"({"title": "Salad", "whpiRecipeId": "x", "recipeItems": [{"amount": 2, "unit": "", "ingredient": "tomatoes"}, "oil"],
        "steps": [{"description": "Chop."}, 3, null], "prep_time": "PT10M"})", "Salad", {"2 tomatoes", "oil"}, {"Chop.", "3"}, 10}),
    ParamName());

TEST(AppJsonReader, BulkReadsContainersGroupsAndArrays)
{
    // The bulk read answers with a list, so broken JSON, an array of strings and an unknown object
    // look alike: no titles. Unusable entries are passed over without ending the read. In the
    // first case the 3 between the objects disappears and A and B remain; with recipes set to
    // null, the search goes on to items and finds B.
    const struct {
        const char* name;
        const char* json;
        QStringList titles;
    } cases[] = {
        {"array of app and generic objects", R"([{"name": "A", "recipe_ingredient": []}, 3, {"title": "B", "ingredients": ["x"], "steps": ["y"]}])", {"A", "B"}},
        {"array of strings", R"(["a", "b"])", {}},
        {"recipes key", R"({"recipes": [{"name": "A", "whpiRecipeId": 1}]})", {"A"}},
        {"data key after an empty recipes key", R"({"recipes": null, "items": [{"name": "B", "whpiRecipeId": 1}], "data": []})", {"B"}},
        // Every object of every group is read as Mealie's, whatever keys it has.
        {"mealie groups", R"({"groups": [{"recipes": [{"name": "A"}, {}, 4]}, {"recipes": "x"}, 5, {"recipes": [{"name": "B"}]}]})",
         {"A", "Mealie Recipe", "B"}},
        {"one object", R"({"name": "C", "slug": "c", "recipeIngredient": []})", {"C"}},
        {"nothing recognised", R"({"name": "C"})", {}},
        {"not json", R"({"name": )", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList titles;
        for (const ImportedRecipe& recipe : AppJsonReader::tryAppJsonBulk(QString::fromUtf8(c.json)))
            titles.append(recipe.title);
        EXPECT_EQ(titles, c.titles);
    }
}

// A single read takes only the four apps' objects, so Mela and generic objects go through the
// generic reader, which also repairs near-JSON.
TEST(AppJsonReader, SingleReadLeavesMelaAndGenericObjectsToTheGenericReader)
{
    EXPECT_FALSE(AppJsonReader::tryAppJson(u"{\"title\": \"A\", \"text\": \"x\", \"images\": []}").has_value());
    // tryAppJsonSingle gives a generic record for an object with these three keys, as its table
    // above shows, so the refusal here belongs to tryAppJson.
    EXPECT_FALSE(AppJsonReader::tryAppJson(u"{\"title\": \"A\", \"ingredients\": [\"x\"], \"steps\": [\"y\"]}").has_value());
    EXPECT_FALSE(AppJsonReader::tryAppJson(u"[{\"name\": \"A\", \"recipe_ingredient\": []}]").has_value());
    const FileImportResult single = RecipeFileReader::parseFromFile(u"{\"name\": \"A\", \"recipe_ingredient\": [\"1 egg\"]}", u"a.json");
    ASSERT_EQ(single.recipes.size(), 1);
    EXPECT_EQ(single.recipes[0].sourceApp, "mealie");
    // The comma before the closing brace is not valid JSON, so a title here means that the text
    // was repaired and then read.
    const FileImportResult repaired = RecipeFileReader::parseFromFile(u"{\"title\": \"Soup\", \"ingredients\": [\"x\"],}", u"a.json");
    ASSERT_EQ(repaired.recipes.size(), 1);
    EXPECT_EQ(repaired.recipes[0].title, "Soup");
}

struct FixtureCase {
    const char* name;
    const char* file;
    // Name under which the bytes reach the dispatcher. Its extension picks the row, so a .crumb
    // and a .json fixture take different ways; the pasted round does not use it.
    const char* pickedAs;
    QString title;
    qsizetype ingredients;
    qsizetype instructions;
    QString firstIngredient;
    std::optional<int> prep;
    std::optional<int> cook;
    std::optional<QString> servings;
    const char* app;
    bool picture;
};

class AppJsonFixtures : public ::testing::TestWithParam<FixtureCase> {};

// Picked as a file (a crumb through its own row, JSON through the engine's) and pasted.
TEST_P(AppJsonFixtures, ReadAsTheManifestDescribes)
{
    const FixtureCase& c = GetParam();
    const QByteArray bytes = formatFixture(QString::fromUtf8(c.file));
    // Both rounds share one set of expected values, so a recipe must come out the same whether it
    // was picked or pasted, as far as these fields show.
    for (const bool pasted : {false, true}) {
        SCOPED_TRACE(pasted ? "pasted" : "picked");
        // Pasted text goes in under a .json name even when it came from a .crumb file, so the JSON
        // path alone must recognise Crouton's object.
        const FileImportResult result = pasted
            ? RecipeFileReader::parseFromFileBulk(QString::fromUtf8(bytes), u"pasted.json")
            : FileImportDispatcher::importFromBytesSync(bytes, QString::fromUtf8(c.pickedAs));
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        ASSERT_EQ(result.recipes.size(), 1);
        const ImportedRecipe& recipe = result.recipes[0];
        EXPECT_EQ(recipe.title, c.title);
        EXPECT_EQ(recipe.ingredients.size(), c.ingredients);
        EXPECT_EQ(recipe.instructions.size(), c.instructions);
        // value(0) gives an empty string for a recipe without ingredients, so the check fails with
        // a message where an index would go out of range.
        EXPECT_EQ(recipe.ingredients.value(0), c.firstIngredient);
        EXPECT_EQ(recipe.prepTimeMinutes, c.prep);
        EXPECT_EQ(recipe.cookTimeMinutes, c.cook);
        EXPECT_EQ(recipe.servings, c.servings);
        EXPECT_EQ(recipe.sourceApp, QString::fromUtf8(c.app));
        EXPECT_EQ(recipe.imageData.has_value(), c.picture);
    }
}

// Zero and unset are kept apart here too: the Tandoor file expects a prep time of 0 and a cook
// time of 2, the Mealie files no times at all. The flour blend has six ingredients and no
// instructions and must still be imported.
INSTANTIATE_TEST_SUITE_P(Table, AppJsonFixtures, ::testing::Values(
    FixtureCase{"CroutonFlourBlend", "crouton/All-Purpose Gluten Free Flour Blend-1.crumb", "blend.crumb",
        "All-Purpose Gluten Free Flour Blend", 6, 0, "67 g superfine white rice flour", std::nullopt, std::nullopt, std::nullopt,
        "crouton", true},
    FixtureCase{"CroutonWings", "crouton/Oven-Fried Buffalo Chicken Wings.crumb", "wings.crumb",
        "Oven-Fried Buffalo Chicken Wings", 8, 8, "2 lb chicken wings, cut into drumettes and flats (900g)", std::nullopt, 540,
        QStringLiteral("2"), "crouton", true},
    FixtureCase{"MealieCurrent", "mealie/recipe.json", "recipe.json", "Original Sacher-Torte (2)", 12, 8,
        "1 130g dark couverture chocolate (min. 55% cocoa content)", std::nullopt, std::nullopt, QStringLiteral("4 servings"),
        "mealie", false},
    FixtureCase{"MealieOld", "mealie/old-fashioned-beef-stew.json", "stew.json", "Old-Fashioned Beef Stew", 12, 3,
        "1/4 cup all-purpose flour", std::nullopt, std::nullopt, QStringLiteral("4 serving(s)"), "mealie", false},
    FixtureCase{"Tandoor", "tandoor/recipe.json", "recipe.json", QStringLiteral("\u201cTexas Red\u201d Chili"), 12, 1,
        "2.0 oz New Mexico chile, dry (57 g)", 0, 2, QStringLiteral("1"), "tandoor", false}),
    ParamName());

TEST(AppJsonReader, CrumbRowFillsTheSourceAppAndFileOnlyWhereTheReaderLeftThem)
{
    // This object has no key of a known app, so the reader leaves sourceApp unset and the .crumb
    // row fills in its own.
    const FileImportResult generic = FileImportDispatcher::importFromBytesSync(
        R"({"title": "Soup", "ingredients": ["1 leek"], "instructions": ["Simmer."]})", QStringLiteral("Soup.crumb"));
    ASSERT_EQ(generic.recipes.size(), 1);
    EXPECT_EQ(generic.recipes[0].sourceApp, "crouton");
    EXPECT_EQ(generic.recipes[0].sourceFile, "Soup.crumb");
    // Mealie's key is recognised inside a .crumb as well, and the row must not overwrite that
    // answer. The capitals also show that the extension is compared without regard to case.
    const FileImportResult mealie = FileImportDispatcher::importFromBytesSync(
        R"({"name": "Stew", "recipe_ingredient": ["1 leek"]})", QStringLiteral("Stew.CRUMB"));
    ASSERT_EQ(mealie.recipes.size(), 1);
    EXPECT_EQ(mealie.recipes[0].sourceApp, "mealie");
    // An array without an object in it gives no recipe, not an empty record.
    EXPECT_TRUE(FileImportDispatcher::importFromBytesSync("[3]", QStringLiteral("empty.crumb")).recipes.isEmpty());
}

// Schema.org recipes saved as JSON go through the generic reader as before.
TEST(AppJsonReader, JsonLdFilesStayGeneric)
{
    const struct {
        const char* file;
        qsizetype ingredients;
        qsizetype instructions;
    } cases[] = {
        {"jsonld/best-homemade-salsa-recipe.json", 11, 2},
        {"jsonld/bon-appetit.json", 21, 9}, // its last step's second paragraph is a step of its own
        {"jsonld/microwave-sweet-potatoes-04783.json", 19, 4},
        {"jsonld/pizza-knoblauch-champignon-paprika-vegan-html.json", 13, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const FileImportResult result = FileImportDispatcher::importFromBytesSync(formatFixture(QString::fromUtf8(c.file)),
            QStringLiteral("page.json"));
        ASSERT_EQ(result.recipes.size(), 1) << result.error.toStdString();
        // Schema.org and Mealie share keys such as recipeIngredient, so a credited app would mean
        // that an app's rule took the page.
        EXPECT_FALSE(result.recipes[0].sourceApp.has_value());
        EXPECT_EQ(result.recipes[0].ingredients.size(), c.ingredients);
        EXPECT_EQ(result.recipes[0].instructions.size(), c.instructions);
    }
}

} // namespace app_json_reader_test
