// The nutrition sheet's logic over a real library file with linked recipes and the loopback
// food server: links and servings, corrections by name, run numbering and cancelling, and the
// record Save hands back.
#include "services/nutrition/nutrition_sheet_session.h"

#include "database/app_database.h"
#include "services/nutrition/grams_conversion.h"
#include "services/nutrition/nutrition_calculator.h"
#include "services/nutrition/usda_service.h"
#include "support/await_task.h"
#include "support/food_service_harness.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace quillmere {
namespace nutrition_sheet_session_test {

using test::await;
using test::FoodServiceHarness;
using test::HttpFailure;
using test::HttpRequest;
using test::HttpResponse;
using Session = ::quillmere::NutritionSheetSession;
using Field = Session::Field;

// Builds a pizza ingredient line. A null amount or unit leaves that field unassigned, which is not
// the same as setting it to empty text.
Ingredient row(const char* id, const char* name, const char* amount = nullptr, const char* unit = nullptr)
{
    Ingredient line;
    line.id = QString::fromUtf8(id);
    line.recipeId = QStringLiteral("pizza");
    line.name = QString::fromUtf8(name);
    if (amount)
        line.amount = QString::fromUtf8(amount);
    if (unit)
        line.unit = QString::fromUtf8(unit);
    return line;
}

// Keeps the event loop turning so that coroutines and network replies can proceed while the test
// waits. A timeout passes silently, so the outcome has to be checked afterwards; a condition that
// stays false turns this into a fixed pause.
void waitUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Sets the flag once calculate() returns, letting a test watch a run without blocking on it. Both
// pointers are used across the suspension, so what they point at must outlive the run.
QCoro::Task<> runAndMark(Session* session, bool* done)
{
    co_await session->calculate();
    *done = true;
}

// Gives each test its own harness and calculator. Within this namespace the fixture's name hides
// the class under test, which is why the tests reach that class through the Session alias.
class NutritionSheetSession : public testing::Test {
protected:
    void SetUp() override
    {
        await(m_food.service().initialize());
        // pizza: "dough" links dough (servings "4", 800 kcal) then flatbread (no nutrition);
        // "sauce" links sauce (unreadable nutrition); "pesto" links pesto (servings "0").
        addRecipe("pizza", "Pizza", "4", std::nullopt);
        addRecipe("dough", "Pizza Dough", "4", R"({"calories":800,"protein":40})");
        addRecipe("flatbread", "Flatbread", std::nullopt, std::nullopt);
        addRecipe("sauce", "Tomato Sauce", "2", "{not json");
        addRecipe("pesto", "Pesto", "0", R"({"calories":300})");
        // Amounts and units are not stored here. Butter's 10 g, for example, reaches a session
        // through the lines in its inputs.
        for (const Ingredient& line : lines())
            await(db().insert(IngredientsCompanion::insert(line.id, line.recipeId, 0, line.name)));
        link("i0", "dough");
        link("i0", "flatbread");
        link("i1", "sauce");
        link("i2", "pesto");
        m_food.raw().exec(QStringLiteral("UPDATE recipe_links SET scale = 0.5 WHERE linked_recipe_id = 'dough'"));
    }
    AppDatabase& db() { return m_food.database().db(); }
    void addRecipe(const char* id, const char* title, std::optional<const char*> servings,
        std::optional<const char*> nutrition)
    {
        auto recipe = RecipesCompanion::insert(QString::fromUtf8(id), QStringLiteral("starter"), QString::fromUtf8(title));
        if (servings)
            recipe.servings = std::optional(QString::fromUtf8(*servings));
        if (nutrition)
            recipe.nutritionJson = std::optional(QString::fromUtf8(*nutrition));
        await(db().insert(recipe));
    }
    void link(const char* ingredient, const char* linked)
    {
        await(RecipeDao(db()).addIngredientRecipeLink(QStringLiteral("pizza"), QString::fromUtf8(ingredient),
            QString::fromUtf8(linked)));
    }
    // These lines serve twice: SetUp() stores them and sessions receive them as input, so a
    // changed id or name affects links and lookups alike.
    static QList<Ingredient> lines()
    {
        return {row("i0", "dough"), row("i1", "sauce"), row("i2", "pesto"), row("i3", "butter", "10", "g")};
    }
    std::unique_ptr<Session> session(Session::Inputs inputs)
    {
        return std::make_unique<Session>(std::move(inputs), m_calculator, m_food.service(),
            RecipeDao(db()));
    }
    // The inputs are the stored nutrition, the lines, the recipe id and the servings text, in that
    // order.
    std::unique_ptr<Session> pizzaSession(std::optional<QString> id = QStringLiteral("pizza"))
    {
        return session({std::nullopt, lines(), id, QStringLiteral("4")});
    }
    // Needs a result to exist, and index counts the lines in input order. The reference leads into
    // the current result, so fetch it again after a recalculation.
    const IngredientNutritionResult& resultOf(const Session& s, int index)
    {
        return s.result()->ingredientResults[index];
    }

    // Declared before the calculator, whose initializer already calls m_food.service(); swapping
    // the two would use the harness before it is built.
    FoodServiceHarness m_food;
    NutritionCalculator m_calculator{m_food.service()};
};

// The linked recipe's own servings cancel out: 800 / 4 x 4 x 0.5 = 400. The pizza's 4 servings
// play no part, or pesto would not stay at 300.
TEST_F(NutritionSheetSession, LinkedLinesTakeTheirRecipesTotalPerServingTimesTheScale)
{
    auto s = pizzaSession();
    await(s->calculate());
    ASSERT_TRUE(s->result());
    EXPECT_FALSE(s->isLoading());
    const IngredientNutritionResult& dough = resultOf(*s, 0);
    EXPECT_EQ(dough.status, MatchStatus::linkedRecipe);
    EXPECT_EQ(dough.linkedRecipeId, QStringLiteral("dough"));
    // 800 kcal for 4 servings, back to the total, at the link's 0.5.
    EXPECT_DOUBLE_EQ(*dough.nutrition->calories, 400);
    EXPECT_EQ(resultOf(*s, 1).status, MatchStatus::linkedRecipeMissing) << "unreadable nutrition counts as none";
    // Servings "0" counts as one.
    EXPECT_DOUBLE_EQ(*resultOf(*s, 2).nutrition->calories, 300);
    EXPECT_EQ(s->linkScales().value(QStringLiteral("dough")), 0.5);
    // The key is the ingredient's name, not its id "i0", and both links are listed although the
    // line uses one.
    EXPECT_EQ(s->linksByIngredient().value(QStringLiteral("dough")).size(), 2);
}

// SetUp() has stored links for these very lines, so the missing id alone is what keeps them out.
TEST_F(NutritionSheetSession, ARecipeWithoutIdIsCalculatedWithoutLinks)
{
    auto s = pizzaSession(std::nullopt);
    await(s->calculate());
    ASSERT_TRUE(s->result());
    for (const IngredientNutritionResult& result : s->result()->ingredientResults)
        EXPECT_FALSE(result.isLinkedRecipe) << result.ingredient.name.toStdString();
    EXPECT_TRUE(s->linksByIngredient().isEmpty());
}

TEST_F(NutritionSheetSession, PickingAnotherLinkKeepsThePickersScaleAndUsesThatRecipe)
{
    auto s = pizzaSession();
    await(s->calculate());
    const Session::PickerChoice choice = s->pickerChoiceFor(resultOf(*s, 0));
    EXPECT_EQ(choice.selectedRecipeId, QStringLiteral("dough"));
    EXPECT_EQ(choice.scale, 0.5);
    await(s->applyLinkedChoice(QStringLiteral("dough"), QStringLiteral("flatbread"), choice.scale));
    EXPECT_EQ(resultOf(*s, 0).linkedRecipeId, QStringLiteral("flatbread"));
    // Flatbread has no nutrition, so the choice sticks and the line reports missing data instead
    // of falling back to dough.
    EXPECT_EQ(resultOf(*s, 0).status, MatchStatus::linkedRecipeMissing);
    EXPECT_EQ(s->chosenScales().value(QStringLiteral("dough")), 0.5);
    EXPECT_EQ(s->pickerChoiceFor(resultOf(*s, 0)).selectedRecipeId, QStringLiteral("flatbread"));
}

TEST_F(NutritionSheetSession, TwoRowsNamedAlikeShareOneOverride)
{
    auto s = session({std::nullopt, {row("a", "zqx paste", "1", "tbsp"), row("b", "zqx paste", "2", "tbsp")},
        std::nullopt, QStringLiteral("2")});
    // An empty food list leaves both lines without an automatic match, so the total below can come
    // only from the override.
    m_food.answer(HttpResponse::json(FoodServiceHarness::foods({})));
    await(s->calculate());
    const std::optional<QString> failure = await(s->applyIngredientEdit(resultOf(*s, 0),
        IngredientEditResult{.isManual = true, .nutrition = NutritionData{.calories = 30}}));
    EXPECT_FALSE(failure);
    EXPECT_TRUE(s->manuallyEdited().contains(QStringLiteral("zqx paste")));
    ASSERT_EQ(s->result()->ingredientResults.size(), 2);
    // 30 + 30 = 60: the typed value holds for a whole line. Scaling by 1 and 2 tablespoons would
    // give 90, and dividing by the two servings 30.
    EXPECT_DOUBLE_EQ(*s->result()->nutrition.calories, 60);
}

TEST_F(NutritionSheetSession, APickedFoodIsSavedThenCountsForTheLinesOwnGrams)
{
    auto s = session({std::nullopt, {row("a", "zqx paste", "2", "tbsp"), row("b", "zqx root")}, std::nullopt,
        QStringLiteral("2")});
    m_food.answer(HttpResponse::json(FoodServiceHarness::foods({})));
    await(s->calculate());
    UsdaFoodResult food;
    food.fdcId = 910001;
    food.description = QStringLiteral("Zqx, paste");
    // 200 kcal per 100 g makes 2 kcal per gram, the factor in the override check below.
    food.nutrients = {{UsdaFoodResult::kEnergyKcal, 200.0}};
    UsdaFoodsCompanion cached;
    cached.fdcId = food.fdcId;
    cached.description = food.description;
    cached.nutrientsJson = QStringLiteral("{\"1008\":200}");
    cached.isBundled = false;
    await(UsdaDao(db()).upsertFood(cached));
    IngredientNutritionResult line = resultOf(*s, 0);
    // Clearing the grams on this copy makes the edit work them out from the line's 2 tbsp.
    line.grams.reset();
    EXPECT_FALSE(await(s->applyIngredientEdit(line, IngredientEditResult{.isManual = false, .food = food})));
    EXPECT_EQ(m_food.raw().rows(QStringLiteral("SELECT ingredient_name, fdc_id FROM ingredient_usda_mappings")),
        (QList<QVariantList>{{"zqx paste", 910001}}));
    // Two tablespoons of a paste, not 100 g.
    const std::optional<double> grams = parseAmountToGrams(QStringLiteral("2"), u"zqx paste", QStringLiteral("tbsp"));
    ASSERT_TRUE(grams);
    // If the conversion itself gave 100 g, the next check could not tell it from a fixed portion
    // of 200 kcal.
    EXPECT_NE(*grams, 100);
    EXPECT_NEAR(*s->overrides().value(QStringLiteral("zqx paste")).calories, 2 * *grams, 1e-9);
    EXPECT_TRUE(s->manuallyEdited().contains(QStringLiteral("zqx paste")));
}

TEST_F(NutritionSheetSession, AFailedMappingSaveStoresNoOverrideAndStartsNoRun)
{
    auto s = session({std::nullopt, {row("a", "zqx paste", "2", "tbsp")}, std::nullopt, QStringLiteral("2")});
    m_food.answer(HttpResponse::json(FoodServiceHarness::foods({})));
    await(s->calculate());
    m_food.raw().exec(QStringLiteral("DROP TABLE ingredient_usda_mappings"));
    // Read after the first run and before the edit, so an unchanged number shows that no further
    // run began.
    const quint64 runs = s->generation();
    UsdaFoodResult food;
    food.fdcId = 7;
    const std::optional<QString> failure
        = await(s->applyIngredientEdit(resultOf(*s, 0), IngredientEditResult{.isManual = false, .food = food}));
    EXPECT_TRUE(failure);
    EXPECT_TRUE(s->overrides().isEmpty());
    EXPECT_TRUE(s->manuallyEdited().isEmpty());
    EXPECT_EQ(s->generation(), runs);
}

TEST_F(NutritionSheetSession, OnlyTheLatestRunIsAppliedWhenAnEarlierOneFinishesLater)
{
    // Scenario: a slow first run is overtaken by a faster second one; Save must not store the
    // slow one's stale total.
    std::atomic<int> served = 0;
    // The first request gets food 910001 after 800 ms, the second 910002 at once, so the id in the
    // result tells which run was applied.
    m_food.server().on("GET", u"/usda/search", [&](const HttpRequest&) {
        const int n = served++;
        return HttpResponse::json(FoodServiceHarness::foods({FoodServiceHarness::food(910001 + n, "Zqx, root", 100 + n)}))
            .withDelay(n == 0 ? 800 : 0);
    });
    auto s = session({std::nullopt, {row("a", "zqx root", "100", "g")}, std::nullopt, QStringLiteral("1")});
    // Started without awaiting, so that the two runs overlap. Waiting for the first request before
    // starting the second makes sure the first run gets the slow answer.
    s->calculate();
    ASSERT_TRUE(m_food.server().waitForRequests(1));
    s->calculate();
    waitUntil([&] { return !s->isLoading(); });
    waitUntil([&] { return served.load() >= 2; }, 1500);
    // Give the slow answer time to arrive and be dropped.
    waitUntil([] { return false; }, 1000);
    ASSERT_TRUE(s->result());
    EXPECT_EQ(s->result()->ingredientResults[0].usdaFood->fdcId, 910002);
    // One applied result means the late answer was dropped, not applied and then overwritten.
    EXPECT_EQ(s->appliedResults(), 1u);
}

TEST_F(NutritionSheetSession, ClosingCancelsTheRunAndNothingIsAskedAfterwards)
{
    // A stalled reply keeps the first lookup pending, so that closing happens in mid-run.
    m_food.answer(HttpResponse::failing(HttpFailure::Stall));
    auto s = session({std::nullopt, {row("a", "zqx root", "100", "g"), row("b", "zqx leaf", "100", "g")},
        std::nullopt, QStringLiteral("1")});
    bool done = false;
    runAndMark(s.get(), &done);
    ASSERT_TRUE(m_food.server().waitForRequests(1));
    s->close();
    waitUntil([&] { return done; });
    EXPECT_TRUE(done);
    waitUntil([] { return false; }, 300);
    // Still one: the second line, zqx leaf, is not looked up after closing.
    EXPECT_EQ(m_food.server().requests().size(), 1);
    EXPECT_FALSE(s->result());
    EXPECT_TRUE(s->isLoading()) << "a dropped run changes nothing";
}

TEST_F(NutritionSheetSession, AFailedRecalculationKeepsTheEarlierResultForSave)
{
    auto s = pizzaSession();
    await(s->calculate());
    const NutritionData first = s->result()->nutrition;
    // Without this table the links cannot be read, which makes the second run fail after a good
    // first one.
    m_food.raw().exec(QStringLiteral("DROP TABLE recipe_links"));
    await(s->calculate());
    ASSERT_TRUE(s->error());
    EXPECT_FALSE(s->error()->isEmpty());
    const std::optional<NutritionData> saved = s->automaticRecord();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->calories, first.calories);
    EXPECT_EQ(saved->calculatedServings, 4);
}

struct ServingsCase {
    const char* name;
    const char* text;
    qint64 count;
};

class SheetServings : public testing::TestWithParam<ServingsCase> {};

TEST_P(SheetServings, SavesTheFirstRunOfDigitsAtLeastOne)
{
    EXPECT_EQ(Session::servingsCount(QString::fromUtf8(GetParam().text)), GetParam().count);
}

// "4-6" and "Serves 2 to 3" give their first run of digits and ignore the second. The long number
// does not fit into 64 bits and falls back to 1; it is not cut to the largest value.
INSTANTIATE_TEST_SUITE_P(NutritionSheetSession, SheetServings,
    testing::Values(ServingsCase{"Range", "4-6", 4}, ServingsCase{"Phrase", "Serves 2 to 3", 2},
        ServingsCase{"NoDigits", "a few", 1}, ServingsCase{"Empty", "", 1},
        // Stored as 0 it would be divided by.
        ServingsCase{"Zero", "0", 1}, ServingsCase{"TooLarge", "99999999999999999999999", 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct PrefixCase {
    const char* name;
    const char* typed;
    const char* kept;
};

class SheetFieldText : public testing::TestWithParam<PrefixCase> {};

TEST_P(SheetFieldText, KeepsTheLongestNumberPrefix)
{
    EXPECT_EQ(Session::numericPrefix(QString::fromUtf8(GetParam().typed)), QString::fromUtf8(GetParam().kept));
}

// Only ASCII digits and one point count, so a leading sign leaves nothing and a comma ends the
// number. A lone point survives here, though saving treats it as no value. QChar::isDigit() would
// accept the Arabic digit.
INSTANTIATE_TEST_SUITE_P(NutritionSheetSession, SheetFieldText,
    testing::Values(PrefixCase{"Digits", "125", "125"}, PrefixCase{"OnePoint", "12.5.3", "12.5"},
        PrefixCase{"Sign", "-4", ""}, PrefixCase{"Comma", "1,5", "1"}, PrefixCase{"Trailing", "40 kcal", "40"},
        PrefixCase{"LonePoint", ".", "."}, PrefixCase{"ArabicDigits", "\xd9\xa3", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Saving what the fields show would turn 412.6 into 413 and 0.4 into 0. A field therefore yields
// its stored value until its text differs from the prefilled one.
TEST_F(NutritionSheetSession, PrefillRoundsButAnUntouchedFieldSavesTheStoredValue)
{
    auto s = session({NutritionData{.calories = 412.6, .protein = 2.5, .sodium = 0.4}, lines(), std::nullopt,
        QStringLiteral("4")});
    EXPECT_EQ(s->fieldText(Field::calories), QStringLiteral("413"));
    EXPECT_EQ(s->fieldText(Field::sodium), QStringLiteral("0"));
    EXPECT_EQ(s->fieldText(Field::protein), QStringLiteral("3")) << "halves away from zero";
    s->setManualMode(true);
    const std::optional<NutritionData> saved = s->manualRecord();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->sodium, 0.4);
    EXPECT_EQ(saved->calories, 412.6);
    s->setFieldText(Field::calories, QStringLiteral("413"));
    EXPECT_EQ(s->manualRecord()->calories, 412.6) << "the same text typed again is no change";
    s->setFieldText(Field::calories, QStringLiteral("500"));
    EXPECT_EQ(s->manualRecord()->calories, 500);
}

// Calories start prefilled and fat starts empty, so showing the tab may change only fat of the
// two; copying then replaces calories as well.
TEST_F(NutritionSheetSession, TheManualTabFillsOnlyEmptyFieldsAndCopyOverwritesThem)
{
    auto s = session({NutritionData{.calories = 412.6}, {row("a", "butter", "100", "g")}, std::nullopt,
        QStringLiteral("2")});
    await(s->calculate());
    ASSERT_TRUE(s->result());
    s->manualTabShown();
    EXPECT_EQ(s->fieldText(Field::calories), QStringLiteral("413"));
    EXPECT_EQ(s->fieldText(Field::fat), Session::wholeNumberText(s->result()->nutrition.fat));
    // Without this, the comparison above would also pass with both sides empty.
    EXPECT_FALSE(s->fieldText(Field::fat).isEmpty());
    s->copyFromAutoCalculated();
    EXPECT_EQ(s->fieldText(Field::calories), Session::wholeNumberText(s->result()->nutrition.calories));
}

struct ManualCase {
    const char* name;
    std::vector<std::pair<Field, const char*>> typed;
    std::optional<NutritionData> saved;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second testing::Test base.
class SheetManualSave : public NutritionSheetSession, public testing::WithParamInterface<ManualCase> {};

TEST_P(SheetManualSave, SavesExactlyTheTypedValuesWithTheServingsCount)
{
    auto s = session({std::nullopt, lines(), std::nullopt, QStringLiteral("Serves 3")});
    // saveRecord() goes by the mode. In automatic mode it would return nothing here, as no
    // calculation has run.
    s->setManualMode(true);
    for (const auto& [field, text] : GetParam().typed)
        s->setFieldText(field, QString::fromUtf8(text));
    EXPECT_EQ(s->saveRecord(), GetParam().saved);
}

// Sodium alone is not enough for a record, while protein alone is, with the other nutrients left
// unset. The 3 comes from "Serves 3".
INSTANTIATE_TEST_SUITE_P(NutritionSheetSession, SheetManualSave,
    testing::Values(ManualCase{"SodiumAloneIsRefused", {{Field::sodium, "400"}}, std::nullopt},
        ManualCase{"LonePointIsNoValue", {{Field::calories, "."}}, std::nullopt},
        ManualCase{"ProteinAlone", {{Field::protein, "12.5"}}, NutritionData{.protein = 12.5, .calculatedServings = 3}},
        ManualCase{"AllSeven",
            {{Field::calories, "500"}, {Field::protein, "20"}, {Field::carbohydrates, "60"}, {Field::fat, "20"},
                {Field::fiber, "5"}, {Field::sugar, "9"}, {Field::sodium, "800"}},
            NutritionData{.calories = 500, .protein = 20, .carbohydrates = 60, .fat = 20, .fiber = 5, .sugar = 9,
                .sodium = 800, .calculatedServings = 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// A new session starts in automatic mode, and calculate() is not called here, so there is no
// result to build a record from.
TEST_F(NutritionSheetSession, AutomaticSaveBeforeAnyResultGivesNothing)
{
    auto s = pizzaSession();
    EXPECT_FALSE(s->saveRecord());
}

} // namespace nutrition_sheet_session_test
} // namespace quillmere
