#include "services/nutrition/nutrition_calculator.h"

#include "services/nutrition/usda_service.h"
#include "support/await_task.h"
#include "support/food_service_harness.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace nutrition_calculator_test {

using test::await;
using test::FoodServiceHarness;
using test::HttpFailure;
using test::HttpResponse;
using test::LogCapture;

std::optional<QString> textOrNone(const char* value)
{
    return value ? std::optional<QString>(QString::fromUtf8(value)) : std::nullopt;
}

Ingredient line(const char* name, const char* amount = nullptr, const char* unit = nullptr)
{
    Ingredient ingredient;
    ingredient.name = QString::fromUtf8(name);
    ingredient.amount = textOrNone(amount);
    ingredient.unit = textOrNone(unit);
    return ingredient;
}

using LinkedMap = QMap<QString, LinkedRecipeNutrition>;

class NutritionCalculatorRun : public testing::Test {
protected:
    NutritionCalculationResult run(QList<Ingredient> lines, std::optional<LinkedMap> linked = std::nullopt,
        QMap<QString, NutritionData> overrides = {}, const char* language = "en", CancelToken cancel = {})
    {
        return await(m_calculator.calculateForRecipe(std::move(lines), QString::fromUtf8(language), std::move(linked),
            std::move(overrides), QStringLiteral("4"), cancel));
    }
    // Every search gets these foods.
    void offer(std::initializer_list<QByteArray> foods)
    {
        m_harness.answer(HttpResponse::json(FoodServiceHarness::foods(foods)));
    }

    FoodServiceHarness m_harness;
    NutritionCalculator m_calculator{m_harness.service()};
};

TEST_F(NutritionCalculatorRun, ARecipeWithoutLinesIsAnEmptyEstimate)
{
    const NutritionCalculationResult result = run({});
    EXPECT_TRUE(result.ingredientResults.isEmpty());
    EXPECT_EQ(result.nutrition.isEstimated, true);
    EXPECT_EQ(result.nutrition.matchedIngredients, 0);
    EXPECT_EQ(result.nutrition.totalIngredients, 0);
    EXPECT_FALSE(result.nutrition.calories);
    EXPECT_FALSE(result.nutrition.calculatedServings);
    EXPECT_TRUE(result.nutrition.calculatedAt);
}

TEST_F(NutritionCalculatorRun, GivesEachPathItsOutcomeAndAddsOnlyLinesWithNutrition)
{
    offer({FoodServiceHarness::food(910001, "Zqxroot, raw", 50)});
    LinkedMap linked{{QStringLiteral("pizza dough"),
                         {QStringLiteral("r1"), QStringLiteral("Pizza Dough"), NutritionData{.calories = 300}, 4, 0.5}},
        {QStringLiteral("crust"), {QStringLiteral("r2"), QStringLiteral("Crust"), std::nullopt, 2, 1.0}}};
    QMap<QString, NutritionData> overrides{{QStringLiteral("Secret Sauce"), NutritionData{.calories = 45, .fat = 5}}};
    const NutritionCalculationResult result = run({line("Pizza Dough "), line("crust"), line("Secret Sauce"),
                                                      line("water", "2", "cups"), line("onion", "200", "g"),
                                                      line("butter"), line("zqxroot", "100", "g"),
                                                      line("zqxroot", "2", "smidgens")},
        linked, overrides);
    const QList<IngredientNutritionResult>& r = result.ingredientResults;
    ASSERT_EQ(r.size(), 8);

    const struct {
        MatchStatus status;
        bool matched;
        std::optional<double> calories;
        const char* note;
        const char* matchedName;
    } expected[] = {
        {MatchStatus::linkedRecipe, true, 600.0, nullptr, "Pizza Dough"},
        {MatchStatus::linkedRecipeMissing, false, std::nullopt, "Crust has no nutrition data", nullptr},
        {MatchStatus::matched, true, 45.0, nullptr, nullptr},
        {MatchStatus::matched, true, 0.0, nullptr, "Water — 0 calories"},
        {MatchStatus::matched, true, 80.0, nullptr, "onion"},
        {MatchStatus::uncertain, true, std::nullopt, "No amount given — using a typical serving", "butter"},
        {MatchStatus::matched, true, 50.0, nullptr, nullptr},
        {MatchStatus::matched, true, std::nullopt, "Could not parse amount to grams", nullptr},
    };
    for (qsizetype i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(r[i].ingredient.name.toStdString());
        EXPECT_EQ(r[i].status, expected[i].status);
        EXPECT_EQ(r[i].matched, expected[i].matched);
        if (expected[i].calories) {
            EXPECT_NEAR(r[i].nutrition.value_or(NutritionData{}).calories.value_or(-1), *expected[i].calories, 1e-9);
        }
        EXPECT_EQ(r[i].note, textOrNone(expected[i].note));
        EXPECT_EQ(r[i].matchedName, textOrNone(expected[i].matchedName));
    }
    EXPECT_TRUE(r[0].isLinkedRecipe);
    EXPECT_EQ(r[0].linkedRecipeId, QStringLiteral("r1"));
    EXPECT_EQ(r[1].linkedRecipeTitle, QStringLiteral("Crust"));
    EXPECT_TRUE(r[5].nutrition && r[5].nutrition->calories > 0);
    EXPECT_EQ(r[6].grams, 100.0);
    EXPECT_EQ(r[6].usdaFood->fdcId, 910001);
    EXPECT_FALSE(r[7].nutrition);

    // Seven lines are matched; six carry nutrition and make the total.
    EXPECT_EQ(result.matchedCount(), 7);
    EXPECT_EQ(result.nutrition.matchedIngredients, 6);
    EXPECT_EQ(result.nutrition.totalIngredients, 8);
    const double butter = *r[5].nutrition->calories;
    EXPECT_NEAR(*result.nutrition.calories, 600 + 45 + 0 + 80 + butter + 50, 1e-9);
    // The two food-service lines made one search each; the others asked nothing.
    EXPECT_EQ(m_harness.server().requestCount(), 2);
}

TEST_F(NutritionCalculatorRun, ALinkedEntryIsTakenOnlyForTheSameName)
{
    // "dough" used to take the whole linked "pizza dough" as well, and an empty key every line.
    offer({});
    LinkedMap linked{{QStringLiteral("pizza dough"),
                         {QStringLiteral("r1"), QStringLiteral("Pizza Dough"), NutritionData{.calories = 300}, 1, 1.0}},
        {QString(), {QStringLiteral("r2"), QStringLiteral("Blank"), NutritionData{.calories = 999}, 1, 1.0}}};
    QMap<QString, NutritionData> overrides{{QStringLiteral("PIZZA DOUGH"), NutritionData{.calories = 1}}};
    const NutritionCalculationResult result
        = run({line("dough", "200", "g"), line("PIZZA DOUGH"), line("onion", "100", "g")}, linked, overrides);
    const QList<IngredientNutritionResult>& r = result.ingredientResults;
    ASSERT_EQ(r.size(), 3);
    EXPECT_FALSE(r[0].isLinkedRecipe);
    // A line both linked and overridden uses the link.
    EXPECT_EQ(r[1].status, MatchStatus::linkedRecipe);
    EXPECT_EQ(r[1].nutrition->calories, 300.0);
    EXPECT_EQ(r[2].matchedName, QStringLiteral("onion"));
    EXPECT_NEAR(*result.nutrition.calories, 300 + 40 + r[0].nutrition.value_or(NutritionData{}).calories.value_or(0), 1e-9);
}

TEST_F(NutritionCalculatorRun, AFoodWithoutAMatchIsNotFound)
{
    offer({});
    const NutritionCalculationResult result = run({line("qqzzy", "1", "cup")});
    EXPECT_EQ(result.ingredientResults[0].status, MatchStatus::notFound);
    EXPECT_EQ(result.ingredientResults[0].note, QStringLiteral("No USDA match found"));
    EXPECT_FALSE(result.ingredientResults[0].matched);
}

TEST_F(NutritionCalculatorRun, ARejectedFoodIsRetriedOnceWithTheStrippedName)
{
    // A broth line goes to the food service when its unit does not convert; refined to
    // "zqx broth ready-to-serve", the offered food is rejected, and so is the retry's.
    offer({FoodServiceHarness::food(920001, "Zqx, roasted", 165)});
    LogCapture log;
    const NutritionCalculationResult result = run({line("zqx broth", "1", "smidgen")});
    const IngredientNutritionResult& r = result.ingredientResults[0];
    EXPECT_EQ(r.status, MatchStatus::uncertain);
    EXPECT_FALSE(r.matched);
    EXPECT_EQ(r.note, QStringLiteral("USDA match may be inaccurate: \"Zqx, roasted\""));
    EXPECT_TRUE(log.lines().contains(QStringLiteral("Rejected likely bad USDA match: \"zqx broth\" → \"Zqx, roasted\"")));
    const QList<test::HttpRequest> requests = m_harness.server().requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].queryItem(u"query"), QStringLiteral("zqx broth ready-to-serve"));
    EXPECT_EQ(requests[1].queryItem(u"query"), QStringLiteral("zqx broth"));

    // A name that refinement leaves alone gets no second match.
    m_harness.server().clearRequests();
    offer({FoodServiceHarness::food(920002, "Oil, zqx blend", 880)});
    const NutritionCalculationResult oil = run({line("zqx oil", "1", "smidgen")});
    EXPECT_EQ(oil.ingredientResults[0].matched, true);
    EXPECT_EQ(m_harness.server().requestCount(), 1);
}

TEST_F(NutritionCalculatorRun, TranslatesTheNameBeforeAskingTheFoodService)
{
    offer({});
    run({line("Zwiebel", "1", "smidgen")}, std::nullopt, {}, "de");
    run({line("Zwiebel", "1", "smidgen")}, std::nullopt, {}, "en");
    const QList<test::HttpRequest> requests = m_harness.server().requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].queryItem(u"query"), QStringLiteral("onion"));
    // With "en" the name goes to stripping (which lower-cases it) untranslated.
    EXPECT_EQ(requests[1].queryItem(u"query"), QStringLiteral("zwiebel"));
}

TEST_F(NutritionCalculatorRun, AFailingLineBecomesItsErrorAndTheRunGoesOn)
{
    await(m_harness.service().initialize());
    m_harness.raw().exec(QStringLiteral("DROP TABLE usda_foods"));
    LogCapture log;
    const NutritionCalculationResult result = run({line("zqxroot", "100", "g"), line("onion", "100", "g")});
    ASSERT_EQ(result.ingredientResults.size(), 2);
    const IngredientNutritionResult& failed = result.ingredientResults[0];
    EXPECT_EQ(failed.status, MatchStatus::error);
    EXPECT_FALSE(failed.matched);
    ASSERT_TRUE(failed.note);
    EXPECT_TRUE(log.contains(QStringLiteral("Error calculating nutrition for zqxroot: ") + *failed.note));
    EXPECT_EQ(result.ingredientResults[1].status, MatchStatus::matched);
    EXPECT_EQ(result.nutrition.matchedIngredients, 1);
}

TEST_F(NutritionCalculatorRun, CancellingStopsBetweenLinesAndAbortsTheRequestInFlight)
{
    await(m_harness.service().initialize());
    m_harness.answer(HttpResponse::failing(HttpFailure::Stall));
    const CancelToken cancel = CancelToken::create();
    auto running = m_calculator.calculateForRecipe({line("onion", "100", "g"), line("zqxroot", "100", "g"),
                                                       line("zqxleaf", "100", "g")},
        QStringLiteral("en"), std::nullopt, {}, QStringLiteral("2"), cancel);
    ASSERT_TRUE(m_harness.server().waitForRequests(1));
    cancel.cancel();
    const NutritionCalculationResult result = await(std::move(running));
    ASSERT_EQ(result.ingredientResults.size(), 2);
    EXPECT_EQ(result.ingredientResults[1].status, MatchStatus::notFound);
    EXPECT_EQ(m_harness.server().requestCount(), 1);

    // A token cancelled before the run does no line at all.
    EXPECT_TRUE(run({line("onion", "100", "g")}, std::nullopt, {}, "en", cancel).ingredientResults.isEmpty());
}

} // namespace nutrition_calculator_test
} // namespace quillmere
