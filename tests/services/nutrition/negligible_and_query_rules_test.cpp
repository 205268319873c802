/*
 * Checks the rules that run around a food search: which ingredient lines count as having no
 * calories, how a generic name is reworded into a query, and which found foods are turned down.
 * The negligible-line cases are table driven, built by line() and compared with a fixed label,
 * while sodium and logging have tests of their own. The query, rejection and cheese tests call
 * their functions directly with plain strings and share no state.
 */
#include "services/nutrition/food_query_rules.h"
#include "services/nutrition/negligible_ingredient_rules.h"

#include "utils/diagnostics.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace quillmere;

namespace negligible_rules_test {

std::optional<QString> text(const char* value)
{
    // An absent field and an empty one are separate inputs here; the sodium test passes both a
    // missing amount and "".
    if (!value)
        return std::nullopt;
    return QString::fromUtf8(value);
}

// Fields left out stay absent rather than empty, so line("salt") has no amount, unit or notes at
// all.
Ingredient line(const char* name, const char* amount = nullptr, const char* unit = nullptr,
                const char* notes = nullptr)
{
    Ingredient ingredient;
    ingredient.name = QString::fromUtf8(name);
    ingredient.amount = text(amount);
    ingredient.unit = text(unit);
    ingredient.notes = text(notes);
    return ingredient;
}

struct NegligibleCase {
    const char* name;
    Ingredient ingredient;
    // Must equal matchedName exactly, so it also tells which rule took the line and not just that
    // one did.
    const char* label; // null: not negligible
};

class NegligibleAndQueryRules : public testing::TestWithParam<NegligibleCase> {};

TEST_P(NegligibleAndQueryRules, LabelsNegligibleLines)
{
    const auto result = checkNegligibleCalorieIngredient(GetParam().ingredient);
    if (!GetParam().label) {
        // GoogleTest evaluates the streamed message only when the expectation fails, which means
        // result holds a value; on a pass the empty optional is not dereferenced.
        EXPECT_FALSE(result.has_value()) << result->matchedName->toStdString();
        return;
    }
    // An assertion rather than an expectation, because the lines below dereference result.
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->matchedName, QString::fromUtf8(GetParam().label));
    EXPECT_TRUE(result->matched);
    EXPECT_EQ(result->status, MatchStatus::matched);
    EXPECT_FALSE(result->note.has_value());
    ASSERT_TRUE(result->nutrition.has_value());
    const NutritionData& n = *result->nutrition;
    // The zeros must really be present: an empty optional does not equal 0.0, so a record that
    // leaves calories unset fails here.
    EXPECT_EQ(n.calories, 0.0);
    EXPECT_EQ(n.protein, 0.0);
    EXPECT_EQ(n.carbohydrates, 0.0);
    EXPECT_EQ(n.fat, 0.0);
    EXPECT_EQ(n.fiber, 0.0);
    EXPECT_EQ(n.sugar, 0.0);
    // Only presence is checked, since the value depends on the line: 3 tbsp of salt pass through
    // here too. The amounts are covered by the sodium test below.
    EXPECT_TRUE(n.sodium.has_value());
    // Potassium and water are expected to be unset, not zero.
    EXPECT_FALSE(n.potassium.has_value());
    EXPECT_FALSE(n.water.has_value());
}

// The labels are compared as whole strings, em dash included, so a change of wording in the rules
// has to be repeated here.
constexpr const char* kWater = "Water — 0 calories";
constexpr const char* kBones = "Bones (for stock) — negligible calories";
constexpr const char* kToTaste = "To taste — negligible calories";
constexpr const char* kSeasoning = "Seasoning amount — negligible calories";

// Neighbouring rows differ in one respect to pin where a rule ends. Salt is negligible even at 3
// tbsp, whereas black pepper is at a pinch but not at 1 tsp. "To taste" works from the notes, in
// either case, but not as part of the name "salt to taste". "beef bone" matches, while "bone-in
// chicken thighs" and the plural "chicken bones" do not.
INSTANTIATE_TEST_SUITE_P(
    NegligibleAndQueryRules, NegligibleAndQueryRules,
    testing::Values(
        NegligibleCase{"Water", line("water", "2", "cups"), kWater},
        NegligibleCase{"WaterNeedsTheExactName", line("sparkling water", "2", "cups"), nullptr},
        NegligibleCase{"SaltInAnyAmount", line("Salt", "3", "tbsp"), kSeasoning},
        NegligibleCase{"SaltNotedToTaste", line("salt", nullptr, nullptr, "to taste"), kToTaste},
        NegligibleCase{"SaltWithAForPhrase", line("kosher salt, for the pasta water", "1", "tbsp"), kSeasoning},
        NegligibleCase{"SaltToTasteAsANameIsNeither", line("salt to taste"), nullptr},
        NegligibleCase{"PepperByTheTeaspoonCounts", line("black pepper", "1", "tsp"), nullptr},
        NegligibleCase{"PepperByThePinch", line("black pepper", "1", "pinch"), kSeasoning},
        NegligibleCase{"PepperWithoutAmount", line("black pepper"), kSeasoning},
        NegligibleCase{"SpiceNotedToTaste", line("dried oregano", nullptr, nullptr, "To taste"), kToTaste},
        NegligibleCase{"SpiceByTheTeaspoonCounts", line("dried oregano", "1", "tsp"), nullptr},
        NegligibleCase{"BeefBone", line("beef bone", "2", "lb"), kBones},
        NegligibleCase{"ChickenCarcass", line("chicken carcass"), kBones},
        NegligibleCase{"BoneInIsMeat", line("bone-in chicken thighs", "4"), nullptr},
        NegligibleCase{"PluralBonesDoNotMatchTheWord", line("chicken bones", "2", "lb"), nullptr},
        NegligibleCase{"Flour", line("flour", "2", "cups"), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NegligibleAndQueryRules, MeasuredSaltCarriesItsSodiumButNoCalories)
{
    // "2 tsp salt" used to count as no sodium at all.
    const auto measured = checkNegligibleCalorieIngredient(line("salt", "2", "tsp"));
    ASSERT_TRUE(measured.has_value());
    EXPECT_EQ(measured->matchedName, QString::fromUtf8(kSeasoning));
    EXPECT_NEAR(*measured->grams, 2 * 4.929, 1e-9);
    // Two teaspoons of 4.929 g make 9.858 g, and at 387.58 mg of sodium per gram that is about
    // 3820.76 mg.
    EXPECT_NEAR(*measured->nutrition->sodium, 2 * 4.929 * 387.58, 1e-6);
    EXPECT_EQ(measured->nutrition->calories, 0.0);

    // Four ways to end up without a weight: no amount, an empty amount, a "to taste" note that
    // outweighs the given 1 tsp, and a unit that does not convert.
    for (const Ingredient& unmeasured : {line("salt"), line("salt", "", "tsp"), line("salt", "1", "tsp", "to taste"),
                                         line("sea salt", "1", "handful")}) {
        SCOPED_TRACE((unmeasured.name + u' ' + unmeasured.notes.value_or(QString())).toStdString());
        const auto result = checkNegligibleCalorieIngredient(unmeasured);
        ASSERT_TRUE(result.has_value());
        // A present zero is expected, not an empty optional, so the line still counts as weighed.
        EXPECT_EQ(result->grams, 0.0);
        EXPECT_EQ(result->nutrition->sodium, 0.0);
    }
}

TEST(NegligibleAndQueryRules, LogsEachNegligibleLineWithoutATag)
{
    // Declared before the guard and so destroyed after it; the sink holds a reference to this
    // list.
    QStringList lines;
    const DiagnosticsSinkGuard guard([&](const QString& l) { lines.append(l); });
    (void)checkNegligibleCalorieIngredient(line(" Water "));
    // The input is " Water ", so this also pins that the name is logged trimmed and in lower case.
    // Checking with contains leaves room for other log lines.
    EXPECT_TRUE(lines.contains(QStringLiteral("Negligible calorie: \"water\" → Water — 0 calories"))) << lines.join(u'\n').toStdString();
}

TEST(NegligibleAndQueryRules, RefinesGenericNamesIntoQueries)
{
    // Names that are already specific must come back as they are, like "almond milk" and "feta
    // cheese", while bare "milk" and "cheddar" are expanded. "Milk" matches regardless of case,
    // but "Spinach", which has no rule, keeps its capital.
    const std::pair<const char*, const char*> cases[] = {
        {"milk", "milk whole cow"},
        {"Milk", "milk whole cow"},
        {"cheddar", "cheese cheddar"},
        {"feta cheese", "feta cheese"},
        {"pepper", "pepper black ground spice"},
        {"cracked pepper", "pepper black ground spice"},
        {"chicken", "chicken breast meat cooked"},
        {"shredded chicken", "shredded chicken breast meat cooked"},
        {"skim milk", "skim milk cow"},
        {"almond milk", "almond milk"},
        {"chicken broth", "chicken broth ready-to-serve"},
        {"beef stock", "beef stock ready-to-serve"},
        {"heavy cream", "cream fluid heavy whipping"},
        {"sour cream", "sour cream cultured"},
        {"cream cheese", "cream cheese regular"},
        {"tostadas", "tortilla corn crispy fried"},
        {"Spinach", "Spinach"},
    };
    for (const auto& [name, query] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(refineSearchQuery(QString::fromUtf8(name)), QString::fromUtf8(query));
    }
}

TEST(NegligibleAndQueryRules, RejectsFoodsThatContradictTheName)
{
    // Most foods appear with a query that excludes them and one that allows them: the goat milk
    // entry is wrong for "milk" and right for "goat milk". A rule that rejected on the description
    // alone would fail the second of such a pair.
    const struct {
        const char* query;
        const char* description;
        bool rejected;
    } cases[] = {
        {"milk", "Milk, goat, fluid", true},
        {"goat milk", "Milk, goat, fluid", false},
        {"black pepper", "Pepper, bell, red", true},
        {"red pepper flakes", "Pepper, bell, red", false},
        {"pepper", "Candies, peppermint", true},
        {"sesame oil", "Seeds, sesame", true},
        {"sesame oil", "Oil, sesame", false},
        {"chicken broth", "Chicken, roasted", true},
        {"chicken broth", "Soup, chicken broth", false},
        {"chicken", "Chicken spread, canned", true},
        {"chicken", "Chicken, broilers, breast", false},
        {"cream", "Ice cream, vanilla", true},
        {"ice cream", "Ice cream, vanilla", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.query) + " / " + c.description);
        UsdaFoodResult food;
        // Only the description is filled in, so the verdict has to come from the two texts.
        food.description = QString::fromUtf8(c.description);
        EXPECT_EQ(isLikelyBadMatch(QString::fromUtf8(c.query), food), c.rejected);
    }
}

TEST(NegligibleAndQueryRules, KnowsCheeseVarieties)
{
    // The variety is found inside a longer name, accent included, so the qualifier "aged" does not
    // hide it.
    EXPECT_TRUE(isCheeseVarietyName(u"aged gruyère"));
    EXPECT_TRUE(isCheeseVarietyName(u"pepper jack"));
    EXPECT_FALSE(isCheeseVarietyName(u"parmesan"));
}

} // namespace negligible_rules_test
