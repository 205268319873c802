/*
 * Checks the values that a nutrition calculation derives from its records: the matched count and
 * share of a run, the display text of an ingredient line and the text of a match status. No
 * calculation or lookup runs here; the tests fill the records by hand and read the derived values
 * back.
 */
#include "services/nutrition/match_status.h"
#include "services/nutrition/nutrition_calculation_result.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace calculation_run_records_test {

IngredientNutritionResult line(bool matched)
{
    IngredientNutritionResult result;
    result.matched = matched;
    return result;
}

} // namespace calculation_run_records_test

using namespace calculation_run_records_test;

TEST(CalculationRunRecords, CountsMatchedFlagsAndTheirShare)
{
    NutritionCalculationResult run;
    // Three matched lines out of four give 3 * 100 / 4 = 75.
    run.ingredientResults = {line(true), line(true), line(false), line(true)};
    // A matched line without nutrition (no grams) still counts.
    EXPECT_FALSE(run.ingredientResults[0].nutrition.has_value());
    EXPECT_EQ(run.matchedCount(), 3);
    EXPECT_DOUBLE_EQ(run.matchPercentage(), 75.0);

    // A run without lines must give 0, where a bare division of 0 by 0 would give NaN.
    EXPECT_EQ(NutritionCalculationResult{}.matchedCount(), 0);
    EXPECT_EQ(NutritionCalculationResult{}.matchPercentage(), 0.0);
}

TEST(CalculationRunRecords, DisplayTextKeepsAPresentEmptyAmountOrUnit)
{
    // An absent part is left out together with its space, while a part that is present but empty
    // still brings its space along. Amount "1" with unit "" therefore gives "1", space, nothing,
    // space, "flour", which has two spaces in the middle.
    const struct {
        std::optional<QString> amount;
        std::optional<QString> unit;
        const char* expected;
    } cases[] = {
        {QStringLiteral("2"), QStringLiteral("cups"), "2 cups flour"},
        {std::nullopt, std::nullopt, "flour"},
        {QStringLiteral("3"), std::nullopt, "3 flour"},
        {QStringLiteral(""), QStringLiteral("cup"), " cup flour"},
        {QStringLiteral("1"), QStringLiteral(""), "1  flour"},
        {QStringLiteral(""), QStringLiteral(""), "  flour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        IngredientNutritionResult result;
        result.ingredient.amount = c.amount;
        result.ingredient.unit = c.unit;
        result.ingredient.name = QStringLiteral("flour");
        EXPECT_EQ(result.displayText(), QString::fromUtf8(c.expected));
    }
}

TEST(CalculationRunRecords, StatusTextNamesTheValue)
{
    EXPECT_EQ(matchStatusText(MatchStatus::notFound), QStringLiteral("MatchStatus.notFound"));
    EXPECT_EQ(matchStatusText(MatchStatus::linkedRecipeMissing),
              QStringLiteral("MatchStatus.linkedRecipeMissing"));
}
