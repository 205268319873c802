#include "services/nutrition/nutrition_calculator.h"

#include "services/nutrition/usda_service.h"
#include "support/await_task.h"
#include "support/data_paths.h"
#include "support/food_service_harness.h"
#include "support/log_capture.h"

#include <cmath>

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

// A dish of parmesan and olive oil showed 0.8 g saturated fat and no cholesterol: the food table
// carried neither. Each line against SR24's values for the amount (SR's own gram weights for the
// household measures), through whichever road the line takes.
TEST(NutritionCalculatorCommonLines, MatchSr24IncludingSaturatedFatAndCholesterol)
{
    const struct {
        const char* amount;
        const char* unit;
        const char* name;
        double calories;
        double fat;
        double saturatedFat;
        double cholesterol;
    } cases[] = {
        {"100", "g", "parmesan", 431, 28.61, 17.3, 88}, // Cheese, parmesan, grated
        {"2", "tbsp", "olive oil", 238.7, 27, 3.728, 0}, // Oil, olive, salad or cooking
        {"200", "g", "spaghetti", 742, 3.02, 0.554, 0}, // Spaghetti, dry, enriched
        {"2", nullptr, "eggs", 155, 10.61, 3.267, 373}, // Egg, whole, cooked, hard-boiled
        {"100", "g", "butter", 717, 81.11, 51.37, 215}, // Butter, salted
        {"1", "tbsp", "butter", 101.8, 11.52, 7.294, 30.53}, // Butter, salted
        {"1", "cup", "whole milk", 148.8, 7.93, 4.551, 24.4}, // Milk, whole, 3.25% milkfat, with added vitamin D
        {"1", "cup", "flour", 455, 1.225, 0.1938, 0}, // Wheat flour, white, all-purpose, enriched, bleache
        {"100", "g", "cheddar", 403, 33.14, 21.09, 105}, // Cheese, cheddar
        {"200", "g", "ground beef", 500, 30.96, 11.77, 180}, // Beef, ground, 85% lean meat / 15% fat, patty, cook
        {"150", "g", "chicken breast", 247.5, 5.355, 1.515, 127.5}, // Chicken, broilers or fryers, breast, meat only, co
        {"100", "g", "bacon", 533, 40.3, 13.29, 113}, // Pork, cured, bacon, cooked, pan-fried
        {"1", "cup", "heavy cream", 821.1, 88.06, 54.82, 326.1}, // Cream, fluid, heavy whipping
        {"100", "g", "mozzarella", 300, 22.35, 13.15, 79}, // Cheese, mozzarella, whole milk
        {"100", "g", "cream cheese", 342, 34.24, 19.29, 110}, // Cheese, cream
        {"1", "cup", "sour cream", 443.9, 45.38, 26.47, 119.6}, // Cream, sour, cultured
        {"150", "g", "salmon", 312, 20.13, 4.575, 82.5}, // Fish, salmon, Atlantic, farmed, raw
        {"100", "g", "shrimp", 119, 1.7, 0.521, 211}, // Crustaceans, shrimp, mixed species, cooked, moist 
        {"2", "tbsp", "coconut oil", 234.5, 27.2, 23.53, 0}, // Oil, coconut
        {"15", "g", "mayonnaise", 107.7, 11.91, 1.783, 5.7}, // Salad dressing, mayonnaise, soybean oil, with salt
        {"100", "g", "pork", 248, 14.65, 5.37, 82}, // Pork, fresh, loin, whole, separable lean and fat, 
        {"100", "g", "lamb", 294, 20.94, 8.83, 97}, // Lamb, domestic, composite of trimmed retail cuts, 
        {"1", nullptr, "avocado", 321.6, 29.47, 4.273, 0}, // Avocados, raw, all commercial varieties
        {"30", "g", "almonds", 172.5, 14.83, 1.119, 0}, // Nuts, almonds
        {"30", "g", "walnuts", 196.2, 19.56, 1.838, 0}, // Nuts, walnuts, english
        {"32", "g", "peanut butter", 188.2, 16.12, 3.363, 0}, // Peanut butter, smooth style, with salt
        {"100", "g", "dark chocolate", 598, 42.63, 24.49, 3}, // Chocolate, dark, 70-85% cacao solids
        {"100", "g", "turkey", 170, 4.97, 1.459, 76}, // Turkey, all classes, meat only, cooked, roasted
        {"100", "g", "ham", 163, 8.6, 2.936, 57}, // Ham, sliced, regular (approximately 11% fat)
        {"100", "g", "sausage", 339, 28.36, 9.153, 84}, // Pork sausage, fresh, cooked
        {"150", "g", "rice", 195, 0.42, 0.1155, 0}, // Rice, white, long-grain, regular, cooked
        {"14", "g", "ghee", 122.6, 13.93, 8.669, 35.84}, // Butter oil, anhydrous
    };
    FoodServiceHarness harness(test::sourceDir() + QStringLiteral("/assets/data/common_ingredients.json"));
    NutritionCalculator calculator(harness.service());
    // Household measures and whole foods convert by density or a typical weight, a few percent
    // off SR's own weights.
    const auto near = [](std::optional<double> value, double expected) {
        return value && std::fabs(*value - expected) <= 0.5 + 0.08 * expected;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " " + (c.unit ? c.unit : "") + " " + c.name);
        const NutritionCalculationResult result = await(calculator.calculateForRecipe(
            {line(c.name, c.amount, c.unit)}, QStringLiteral("en"), std::nullopt, {}, QStringLiteral("1")));
        ASSERT_EQ(result.ingredientResults.size(), 1);
        const NutritionData& n = result.nutrition;
        EXPECT_TRUE(near(n.calories, c.calories)) << n.calories.value_or(-1);
        EXPECT_TRUE(near(n.fat, c.fat)) << n.fat.value_or(-1);
        EXPECT_TRUE(near(n.saturatedFat, c.saturatedFat)) << n.saturatedFat.value_or(-1);
        EXPECT_TRUE(near(n.cholesterol, c.cholesterol)) << n.cholesterol.value_or(-1);
    }
}

} // namespace nutrition_calculator_test
} // namespace quillmere
