/*
 * Checks what a recipe given as JSON becomes on screen: chips, the nutrition ring, ingredient and
 * step rows, and the tiles of included recipes. The view cases parse a literal, let the fixture
 * build and lay out a view inside a themed window, and compare what its accessors report with the
 * expected strings. The text helpers are called directly, without a window. The tile case instead
 * clicks a collapsed tile open and shut and follows its late-built view, its height and its save
 * button.
 */
#include "ui/screens/share/shared_recipe_text.h"
#include "ui/screens/share/shared_recipe_tile.h"
#include "ui/screens/share/shared_recipe_view.h"
#include "ui/screens/share/share_action_button.h"
#include "ui/widgets/nutrition/macro_ring.h"
#include "ui/widgets/nutrition/macro_ring_chart.h"

#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "support/test_database.h"
#include "support/themed_window.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace quillmere {
namespace shared_recipe_view_test {

using test::settle;

// The text must be null-terminated, since its length is found by scanning. A parse error is
// recorded with EXPECT, because a fatal assertion cannot stand in a function that returns a value;
// the caller then goes on with whatever value the result holds.
Json parsed(const char* text)
{
    JsonParseResult result = parseJson(QByteArrayView(text));
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    return result.value;
}

// The fixture has the same name as the widget it tests and hides it inside this namespace, so the
// widget has to be written as quillmere::SharedRecipeView throughout.
class SharedRecipeView : public ::testing::Test {
protected:
    quillmere::SharedRecipeView* view(const Json& recipe)
    {
        // The window is passed as parent and owns the view, so tests use the raw pointer and never
        // delete it. Loops that call this repeatedly leave several views in one window.
        auto* shown = new quillmere::SharedRecipeView(recipe, {}, m_window.get());
        // The view is put in no layout here, so its size is set by hand: the height is the one it
        // asks for at a width of 600. The later check on the ring's height relies on this.
        shown->resize(600, shown->heightForWidth(600));
        shown->show();
        settle();
        return shown;
    }

    // GoogleTest builds a new fixture for each test, so a locale or a view attached to this window
    // does not reach the next test.
    std::unique_ptr<QWidget> m_window = test::themedWindow({700, 900});
};

TEST_F(SharedRecipeView, TimeChipsShowPreparationCookingAndTheirSum)
{
    struct Case {
        const char* recipe;
        QStringList chips;
    };
    // The last time chip is the sum, shown even when just one time is given: 20 alone reads "20
    // min" twice, and 50 + 45 = 95 minutes reads "1h 35m". Full hours drop the minutes, so 120 is
    // "2h". The last two rows have no times: servings lose their outer blanks, while blank
    // servings and a rating of 0 give no chip.
    const Case cases[] = {
        {R"({"title": "a", "prepTimeMinutes": 20})", {"20 min", "20 min"}},
        {R"({"title": "a", "prepTimeMinutes": 50, "cookTimeMinutes": 45})", {"50 min", "45 min", "1h 35m"}},
        {R"({"title": "a", "cookTimeMinutes": 120})", {"2h", "2h"}},
        // Decimals are truncated; a number written as text counts as absent.
        {R"({"title": "a", "prepTimeMinutes": 20.9, "cookTimeMinutes": "30"})", {"20 min", "20 min"}},
        {R"({"title": "a", "servings": "  4  ", "rating": 4})", {"4", "4"}},
        {R"({"title": "a", "servings": "   ", "rating": 0})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        EXPECT_EQ(view(parsed(c.recipe))->metaChips(), c.chips);
    }
}

TEST_F(SharedRecipeView, BuiltInCourseAndCategoryGivePillsAndCustomOnesNone)
{
    // A custom id is left out by itself and does not hold back the other field, so the course
    // keeps its pill beside a custom category.
    EXPECT_EQ(view(parsed(R"({"title": "a", "courseId": "dessert", "categoryId": "custom_category_1"})"))->taxonomyChips(),
        QStringList{QStringLiteral("🍰 Dessert")});
    EXPECT_TRUE(view(parsed(R"({"title": "a", "courseId": "custom_course_9"})"))->taxonomyChips().isEmpty());
}

TEST_F(SharedRecipeView, TheRingShowsOneServingOfTheRecordAndSaysSoWhenThereAreSeveral)
{
    struct Case {
        const char* nutrition;
        double calories;
        bool perServing;
    };
    // Each value is pasted into the recipe as raw JSON, so the first two rows carry their own
    // quotes and escapes to form a string holding JSON. With 4 servings, 800 / 4 = 200 calories
    // and 40 / 4 = 10 protein; a count of 0 is treated like a missing one and the totals stay
    // undivided.
    const Case cases[] = {
        {R"("{\"calories\": 800, \"protein\": 40, \"calculatedServings\": 4}")", 200, true},
        {R"("{\"calories\": 800, \"protein\": 40, \"calculatedServings\": 0}")", 800, false},
        {R"({"calories": 800, "protein": 40})", 800, false}, // an object in place of the text reads too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nutrition);
        const QByteArray recipe = QByteArrayLiteral(R"({"title": "a", "nutritionJson": )") + c.nutrition + '}';
        quillmere::SharedRecipeView* shown = view(parsed(recipe.constData()));
        ASSERT_TRUE(shown->ringValues().has_value());
        EXPECT_DOUBLE_EQ(shown->ringValues()->calories, c.calories);
        EXPECT_EQ(shown->ringValues()->caption.has_value(), c.perServing);
        if (c.perServing) {
            EXPECT_EQ(*shown->ringValues()->caption, QStringLiteral("Per Serving"));
            EXPECT_DOUBLE_EQ(shown->ringValues()->protein, 10);
        }
        EXPECT_TRUE(shown->sections().contains(QStringLiteral("Nutrition")));
        // The ring gets its own height in the column, not a squeezed line.
        EXPECT_GE(shown->macroRing()->height(), MacroRingChart::kSide) << shown->macroRing()->height();
    }
}

TEST_F(SharedRecipeView, NoNutritionBlockWithoutMainNutrientsOrReadableJson)
{
    // Four ways to end up without a ring: only a minor nutrient above zero, text that does not
    // parse, a bare number in place of the record, and calories written as words. The heading has
    // to vanish with the ring, and macroRing() is then null.
    for (const char* recipe : {R"({"title": "a", "nutritionJson": "{\"calories\": 0, \"fiber\": 5}"})",
             R"({"title": "a", "nutritionJson": "{not json"})", R"({"title": "a", "nutritionJson": 12})",
             R"({"title": "a", "nutritionJson": "{\"calories\": \"lots\"}"})"}) {
        SCOPED_TRACE(recipe);
        quillmere::SharedRecipeView* shown = view(parsed(recipe));
        EXPECT_EQ(shown->macroRing(), nullptr);
        EXPECT_FALSE(shown->sections().contains(QStringLiteral("Nutrition")));
    }
}

TEST_F(SharedRecipeView, NutrientChipsFollowTheRingsServingsInTheirOwnOrder)
{
    quillmere::SharedRecipeView* shown = view(parsed(R"({"title": "a", "nutritionJson":
        "{\"calories\": 400, \"sodium\": 1000, \"fiber\": 0, \"potassium\": 3.3, \"calculatedServings\": 2}"})"));
    // With 2 servings, 1000 becomes 500 mg and 3.3 becomes 1.65 mg. Fiber comes first although
    // sodium precedes it in the JSON, and its 0 still gets a chip because the field is present.
    EXPECT_EQ(shown->nutrientChips(),
        (QStringList{QStringLiteral("Fiber  0 g"), QStringLiteral("Sodium  500 mg"), QStringLiteral("Potassium  1.65 mg")}));
}

TEST(SharedRecipeText, NumbersAreShort)
{
    using namespace shared_recipe_text;
    // Precision shrinks as values grow: 0.333 keeps two decimals, 123.6 keeps none. Trailing zeros
    // are dropped after rounding, so 99.96 reads "100" and not "100.0".
    const std::pair<double, const char*> numbers[] = {
        {123.6, "124"}, {12.0, "12"}, {4.5, "4.5"}, {0.333, "0.33"}, {0, "0"}, {99.96, "100"}, {10.04, "10"}};
    for (const auto& [value, text] : numbers)
        EXPECT_EQ(formatNumber(value), QString::fromLatin1(text)) << value;
}

// The minutes of the time chips and of a step are written in the window's language.
TEST_F(SharedRecipeView, TimesAreWrittenInTheWindowsLanguage)
{
    // The scope is set on the window before the view is built. Only the short minutes form differs
    // in German: 20 + 45 = 65 minutes still reads "1h 5m".
    auto* scope = new LocalizationScope(m_window.get());
    ASSERT_TRUE(scope->setLocale(AppLocale::fromName(QStringLiteral("de"))));
    quillmere::SharedRecipeView* shown = view(parsed(R"({"title": "a", "prepTimeMinutes": 20, "cookTimeMinutes": 45,
        "steps": [{"instruction": "Chop", "durationMinutes": 5}, {"instruction": "Bake", "durationMinutes": 90}]})"));
    EXPECT_EQ(shown->metaChips(), (QStringList{QStringLiteral("20 Min."), QStringLiteral("45 Min."), QStringLiteral("1h 5m")}));
    EXPECT_EQ(shown->stepRows(), (QStringList{QStringLiteral("1. Chop [5 Min.]"), QStringLiteral("2. Bake [1h 30m]")}));
}

TEST(SharedRecipeText, TextFieldsOfAnotherKindShowTheirJsonForm)
{
    using namespace shared_recipe_text;
    // A number keeps the form it was written in, so 4.0 does not shrink to 4, and list items lose
    // their quotes. Null and a missing key both give no value; so does whole() for 1e300, which no
    // integer type could hold.
    const Json recipe = parsed(R"({"title": 42, "notes": ["a", "b"], "servings": 4.0, "description": null})");
    EXPECT_EQ(text(recipe, "title"), QStringLiteral("42"));
    EXPECT_EQ(text(recipe, "notes"), QStringLiteral("[a, b]"));
    EXPECT_EQ(text(recipe, "servings"), QStringLiteral("4.0"));
    EXPECT_EQ(text(recipe, "description"), std::nullopt);
    EXPECT_EQ(text(recipe, "missing"), std::nullopt);
    EXPECT_EQ(whole(parsed(R"({"n": 1e300})"), "n"), std::nullopt);
}

TEST_F(SharedRecipeView, RowsShowHeadingsAmountsNotesAndStepsNumberedAfterEachHeading)
{
    quillmere::SharedRecipeView* shown = view(parsed(R"({"title": "Pasta", "notes": "Salt the water.",
        "ingredients": [
            {"name": "Dough", "notes": "__header__"},
            {"amount": "1", "unit": null, "name": "egg", "notes": "large"},
            {"amount": " 200 ", "unit": "g", "name": "flour"},
            {"name": null}],
        "steps": [
            {"instruction": "Sauce", "notes": "__header__"},
            {"instruction": "Chop", "durationMinutes": 5},
            {"instruction": "Stir", "notes": "keep it low", "imagePath": "steps/1.jpg"},
            {"instruction": "Pasta", "notes": "__header__"},
            {"instruction": "Boil", "durationMinutes": 0}]})"));
    // A row whose notes are "__header__" becomes a heading, marked "# " here. The amount is
    // trimmed and joined to the unit, a null unit is skipped, and a row with nothing but a null
    // name is kept as an empty one.
    EXPECT_EQ(shown->ingredientRows(), (QStringList{QStringLiteral("# Dough"), QStringLiteral("1 | egg  (large)"),
                                           QStringLiteral("200 g | flour"), QStringLiteral(" | ")}));
    // Numbering restarts after a heading, so Boil is 1 and not 3. A duration of 0 adds no bracket,
    // and a step's note and picture do not appear in this list.
    EXPECT_EQ(shown->stepRows(), (QStringList{QStringLiteral("# Sauce"), QStringLiteral("1. Chop [5 min]"), QStringLiteral("2. Stir"),
                                     QStringLiteral("# Pasta"), QStringLiteral("1. Boil")}));
    EXPECT_EQ(shown->notes(), QStringLiteral("Salt the water."));
    EXPECT_EQ(shown->sections(), (QStringList{QStringLiteral("Ingredients"), QStringLiteral("Instructions"), QStringLiteral("Notes")}));
}

TEST_F(SharedRecipeView, AnUntitledRecipeAndItsUntitledIncludedRecipeReadAsSuch)
{
    // The 7 is not an object and is skipped, which leaves two tiles. A missing title reads
    // differently in the two places: "Untitled Recipe" for the recipe itself, "Recipe" on a tile.
    quillmere::SharedRecipeView* shown = view(parsed(R"({"linkedRecipes": [{"courseId": "dessert"}, {"title": "Crust"}, 7]})"));
    EXPECT_EQ(shown->titleLabel()->text(), QStringLiteral("Untitled Recipe"));
    EXPECT_TRUE(shown->sections().contains(QStringLiteral("Included recipes")));
    ASSERT_EQ(shown->linkedTiles().size(), 2);
    EXPECT_EQ(shown->linkedTiles()[0]->title(), QStringLiteral("Recipe"));
    EXPECT_EQ(shown->linkedTiles()[0]->leading(), QStringLiteral("🍰"));
    EXPECT_EQ(shown->linkedTiles()[1]->title(), QStringLiteral("Crust"));
    EXPECT_EQ(shown->linkedTiles()[1]->saveButton(), nullptr);
}

TEST_F(SharedRecipeView, ABlankRecipeShowsItsTitleAlone)
{
    // Empty text and empty lists count as absent, so no heading is left standing over an empty
    // section.
    quillmere::SharedRecipeView* shown = view(parsed(R"({"title": "Toast", "description": "", "ingredients": [], "steps": []})"));
    EXPECT_TRUE(shown->sections().isEmpty());
    EXPECT_TRUE(shown->metaChips().isEmpty());
    EXPECT_EQ(shown->picture(), nullptr);
}

TEST_F(SharedRecipeView, AMultiTileBuildsItsViewOnFirstOpeningAndSavesThroughItsButton)
{
    int saves = 0;
    auto* tile = new SharedRecipeTile(SharedRecipeTile::Kind::multi, parsed(R"({"title": "Soup", "courseId": "custom_1"})"),
        {}, m_window.get());
    // The callback refers to a local variable, while the tile lives on until the window is
    // destroyed, so nothing may trigger a save after the test body ends.
    tile->setSaveAction([&saves] { ++saves; });
    tile->resize(500, tile->sizeHint().height());
    tile->show();
    settle();
    // A custom course has no emoji of its own and gets this fallback. It is written as escapes
    // because the second character, a variation selector, is invisible in an editor.
    EXPECT_EQ(tile->leading(), QStringLiteral("\U0001F37D\uFE0F"));
    EXPECT_FALSE(tile->isExpanded());
    EXPECT_EQ(tile->fullView(), nullptr);
    const int collapsed = tile->sizeHint().height();
    // The point lies near the top edge, where the tile reacts both collapsed and expanded; the
    // same click closes it again below.
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(100, 20));
    settle();
    ASSERT_TRUE(tile->isExpanded());
    ASSERT_NE(tile->fullView(), nullptr);
    EXPECT_GT(tile->sizeHint().height(), collapsed);
    ASSERT_NE(tile->saveButton(), nullptr);
    EXPECT_EQ(tile->saveButton()->text(), QStringLiteral("Save recipe"));
    // click() triggers the button wherever the layout has placed it, so this step does not depend
    // on the tile's size.
    tile->saveButton()->click();
    EXPECT_EQ(saves, 1);
    tile->setSaving(true);
    EXPECT_FALSE(tile->saveButton()->isEnabled());
    EXPECT_TRUE(tile->saveButton()->isBusy());
    tile->setSaving(false);
    EXPECT_TRUE(tile->saveButton()->isEnabled());
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(100, 20));
    settle();
    EXPECT_FALSE(tile->isExpanded());
    // Closing must bring back the exact earlier height, even though the full view has been built
    // by now.
    EXPECT_EQ(tile->sizeHint().height(), collapsed);
}

} // namespace shared_recipe_view_test
} // namespace quillmere
