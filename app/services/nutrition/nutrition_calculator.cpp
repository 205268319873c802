/*
 * Turns a recipe's ingredient lines into a nutrition total and a result per line.
 * calculateForRecipe first lets planLine settle what it can without waiting: linked recipes,
 * overrides, negligible lines and the built-in table, in that order. The lines left over get
 * search queries, whose saved choices are read together. A second pass, in line order, takes the
 * planned result or awaits matchThroughFoodService, and adds up the nutrition. A std::exception
 * from the rules, the table or the food service becomes that line's error result, so the other
 * lines still count.
 */
#include "services/nutrition/nutrition_calculator.h"

#include "data/ingredient_translations.h"
#include "services/nutrition/food_name_normalizer.h"
#include "services/nutrition/food_query_rules.h"
#include "services/nutrition/grams_conversion.h"
#include "services/nutrition/negligible_ingredient_rules.h"
#include "services/nutrition/nutrition_database.h"
#include "services/nutrition/usda_service.h"
#include "utils/diagnostics.h"

#include <QDateTime>

#include <cmath>

namespace quillmere {

namespace {

void log(const QString& line)
{
    logLine(u"", line);
}

// Rounds to the nearest whole number, halves away from zero, so 12.5 gives 13. It serves the log
// text; the results keep their full precision.
QString wholeNumber(double value)
{
    return QString::number(std::llround(value));
}

// Equality only: containment gave "dough" the whole of a linked "pizza dough" and let an empty
// key claim every line.
const LinkedRecipeNutrition* findLinkedRecipeMatch(
    const QString& name, const QMap<QString, LinkedRecipeNutrition>& linkedRecipes)
{
    const QString n = name.toLower().trimmed();
    // If two keys differ only in case or outer spaces, the first in map order wins. The pointer
    // returned leads into the caller's map and is good only while that map is unchanged.
    for (auto it = linkedRecipes.cbegin(); it != linkedRecipes.cend(); ++it) {
        const QString key = it.key().toLower().trimmed();
        if (!key.isEmpty() && key == n)
            return &it.value();
    }
    return nullptr;
}

IngredientNutritionResult linkedResult(const Ingredient& ingredient, const LinkedRecipeNutrition& linked)
{
    IngredientNutritionResult result;
    result.ingredient = ingredient;
    result.isLinkedRecipe = true;
    result.linkedRecipeId = linked.recipeId;
    result.linkedRecipeTitle = linked.title;
    // The result stays unmatched here, so the line adds nothing to the total and lowers the match
    // percentage.
    if (!linked.nutrition) {
        result.status = MatchStatus::linkedRecipeMissing;
        result.note = linked.title + QStringLiteral(" has no nutrition data");
        return result;
    }
    result.matched = true;
    result.status = MatchStatus::linkedRecipe;
    // The stored values are per serving, so they are first brought up to the whole recipe: 200
    // kcal per serving, 4 servings and a scale of 0.5 give a factor of 2 and 400 kcal. No grams
    // are set, as no weight is worked out.
    result.nutrition = linked.nutrition->scaled(double(linked.servings) * linked.scale);
    result.matchedName = linked.title;
    return result;
}

IngredientNutritionResult resultFromFood(const Ingredient& ingredient, const UsdaFoodResult& food)
{
    IngredientNutritionResult result;
    result.ingredient = ingredient;
    result.matched = true;
    result.usdaFood = food;
    // An uncertain food still counts as matched, and its nutrition goes into the total.
    result.status = food.isUncertain ? MatchStatus::uncertain : MatchStatus::matched;
    const std::optional<double> grams = parseAmountToGrams(ingredient.amount, ingredient.name, ingredient.unit);
    if (grams && *grams > 0) {
        result.nutrition = UsdaService::calculateNutrition(food.nutrients, *grams);
        result.grams = grams;
    } else {
        // Reached for a unit such as "handful" that cannot be weighed. The food stays matched but
        // has no nutrition, so the total leaves it out.
        result.note = QStringLiteral("Could not parse amount to grams");
    }
    return result;
}

// A built-in table row for the line, or none when the line goes on to the food service.
std::optional<IngredientNutritionResult> builtInTableResult(const Ingredient& ingredient)
{
    const std::optional<NutritionDatabase::Match> match = NutritionDatabase::findMatch(ingredient.name);
    if (!match)
        return std::nullopt;
    // A rejected row is not the end for the line: returning none sends it to the food service.
    if (isLikelyBadLocalMatch(ingredient.name, match->name)) {
        log(QStringLiteral("Rejected bad local match: \"%1\" → \"%2\"").arg(ingredient.name, match->name));
        return std::nullopt;
    }
    const std::optional<double> grams = parseAmountToGrams(ingredient.amount, ingredient.name, ingredient.unit);
    // Without grams the per-100 g row cannot be scaled, so the line goes on to the food service as
    // if the table had no row.
    if (!grams || *grams <= 0)
        return std::nullopt;
    // With 250 g the factor is 2.5, so a row of 52 kcal gives 130 kcal.
    const double factor = *grams / 100.0;
    const FoodPer100g& row = match->row;
    NutritionData nutrition{.calories = row.calories * factor,
        .protein = row.protein * factor,
        .carbohydrates = row.carbohydrates * factor,
        .fat = row.fat * factor,
        .fiber = row.fiber * factor,
        .sugar = row.sugar * factor,
        .saturatedFat = row.saturatedFat * factor,
        .sodium = row.sodium * factor,
        .cholesterol = row.cholesterol * factor};
    // Without an amount the grams are a typical weight for the name, so the result is marked
    // uncertain and noted below, yet it still counts in the total.
    const bool amountMissing = !ingredient.amount || ingredient.amount->trimmed().isEmpty();
    // The texts go into one arg call, which fills the places in a single pass; with chained calls,
    // a "%1" inside an ingredient name would be taken for a place marker.
    log(QStringLiteral("Local match for \"%1\" → \"%2\": %3g → %4 cal%5")
            .arg(ingredient.name, match->name, wholeNumber(*grams), wholeNumber(*nutrition.calories),
                amountMissing ? QStringLiteral(" (default amount)") : QString()));

    IngredientNutritionResult result;
    result.ingredient = ingredient;
    result.matched = true;
    result.nutrition = nutrition;
    result.grams = grams;
    result.matchedName = match->name;
    result.status = amountMissing ? MatchStatus::uncertain : MatchStatus::matched;
    if (amountMissing)
        result.note = QStringLiteral("No amount given — using a typical serving");
    return result;
}

// Leaves matched false and nutrition unset, so a failed line shows its message but adds nothing to
// the total.
IngredientNutritionResult errorResult(const Ingredient& ingredient, const std::exception& failure)
{
    const QString text = QString::fromUtf8(failure.what());
    log(QStringLiteral("Error calculating nutrition for %1: %2").arg(ingredient.name, text));
    IngredientNutritionResult result;
    result.ingredient = ingredient;
    result.status = MatchStatus::error;
    result.note = text;
    return result;
}

// A line's answer where it needs no worker, else the query it takes to the food service.
struct LinePlan {
    std::optional<IngredientNutritionResult> result;
    // Used to judge whether a found food fits, and as the second search when the refined query led
    // to a bad one.
    QString stripped;
    // The first query sent, and the key under which saved choices are looked up.
    QString refined;
};

LinePlan planLine(const Ingredient& ingredient, const QString& languageCode,
    const std::optional<QMap<QString, LinkedRecipeNutrition>>& linkedRecipes,
    const QMap<QString, NutritionData>& overrides)
{
    // Comes before the overrides, so a linked recipe wins when a name has both.
    if (linkedRecipes) {
        if (const LinkedRecipeNutrition* linked = findLinkedRecipeMatch(ingredient.name, *linkedRecipes))
            return {linkedResult(ingredient, *linked), {}, {}};
    }
    // The key must equal the name exactly, case and spaces included. The values are taken as they
    // stand, without scaling by the line's amount.
    if (const auto it = overrides.constFind(ingredient.name); it != overrides.cend()) {
        IngredientNutritionResult result;
        result.ingredient = ingredient;
        result.matched = true;
        result.nutrition = *it;
        result.status = MatchStatus::matched;
        return {std::move(result), {}, {}};
    }
    try {
        if (std::optional<IngredientNutritionResult> negligible = checkNegligibleCalorieIngredient(ingredient))
            return {std::move(negligible), {}, {}};
        if (std::optional<IngredientNutritionResult> local = builtInTableResult(ingredient))
            return {std::move(local), {}, {}};
        // Only the query is translated; the negligible rules and the built-in table have already
        // tested the name as written.
        const QString stripped = stripCookingModifiers(translateIngredientToEnglish(ingredient.name, languageCode));
        return {std::nullopt, stripped, refineSearchQuery(stripped)};
    } catch (const std::exception& failure) {
        return {errorResult(ingredient, failure), {}, {}};
    }
}

} // namespace

// The arguments are taken by value because the coroutine outlives the call expression: after a
// suspension, references to the caller's temporaries would dangle.
QCoro::Task<NutritionCalculationResult> NutritionCalculator::calculateForRecipe(QList<Ingredient> ingredients,
    QString languageCode, std::optional<QMap<QString, LinkedRecipeNutrition>> linkedRecipes,
    QMap<QString, NutritionData> overrides, QString servingsText, CancelToken cancel)
{
    Q_UNUSED(servingsText);
    QList<LinePlan> plans;
    plans.reserve(ingredients.size());
    QStringList queries;
    for (const Ingredient& ingredient : ingredients) {
        plans.append(planLine(ingredient, languageCode, linkedRecipes, overrides));
        if (!plans.back().result)
            queries.append(plans.back().refined);
    }
    // A run saves no choices, so one read up front answers every line that has one. Should the
    // read fail, each line asks on its own and a failure becomes that line's error.
    QMap<QString, UsdaFoodResult> savedChoices;
    // Skips the read when planning has answered all the lines or the run is already cancelled.
    if (!queries.isEmpty() && !cancel.isCancelled()) {
        try {
            auto reading = m_usda.savedChoicesFor(queries);
            savedChoices = co_await reading;
        } catch (const std::exception&) {
            savedChoices.clear();
        }
    }

    NutritionCalculationResult run;
    NutritionData total;
    qint64 matched = 0;
    for (qsizetype i = 0; i < ingredients.size(); ++i) {
        // Cancelling keeps what is done: stopped after 3 of 10 lines, the run holds 3 results,
        // their total and a totalIngredients of 3.
        if (cancel.isCancelled())
            break;
        LinePlan& plan = plans[i];
        IngredientNutritionResult result;
        if (plan.result) {
            result = std::move(*plan.result);
        } else {
            const auto saved = savedChoices.constFind(plan.refined);
            auto matching = matchThroughFoodService(ingredients[i], plan.stripped, plan.refined,
                saved == savedChoices.cend() ? std::nullopt : std::optional(*saved), cancel);
            result = co_await matching;
        }
        // Both tests are needed, since a food whose amount gave no grams is matched without
        // nutrition. The matchedIngredients value can therefore be lower than matchedCount().
        if (result.matched && result.nutrition) {
            total = total + *result.nutrition;
            ++matched;
        }
        run.ingredientResults.append(std::move(result));
    }
    run.nutrition = total.copyWith({.isEstimated = true,
        .calculatedAt = QDateTime::currentDateTime(),
        .matchedIngredients = matched,
        .totalIngredients = qint64(run.ingredientResults.size())});
    co_return run;
}

QCoro::Task<IngredientNutritionResult> NutritionCalculator::matchThroughFoodService(Ingredient ingredient,
    QString stripped, QString refined, std::optional<UsdaFoodResult> savedChoice, CancelToken cancel)
{
    try {
        std::optional<UsdaFoodResult> food = std::move(savedChoice);
        // The search is needed only when no saved choice was handed in.
        if (!food) {
            auto matching = m_usda.autoMatchIngredient(refined, cancel);
            food = co_await matching;
        }
        if (!food) {
            IngredientNutritionResult result;
            result.ingredient = ingredient;
            result.status = MatchStatus::notFound;
            result.note = QStringLiteral("No USDA match found");
            co_return result;
        }
        // The food is judged against the stripped name, not the refined query, because refining
        // may have changed the words.
        if (!isLikelyBadMatch(stripped, *food))
            co_return resultFromFood(ingredient, *food);

        log(QStringLiteral("Rejected likely bad USDA match: \"%1\" → \"%2\"").arg(stripped, food->description));
        // When refining changed nothing, a second search would only repeat the first, so it is
        // skipped.
        if (refined != stripped) {
            auto retrying = m_usda.autoMatchIngredient(stripped, cancel);
            const std::optional<UsdaFoodResult> retry = co_await retrying;
            if (retry && !isLikelyBadMatch(stripped, *retry))
                co_return resultFromFood(ingredient, *retry);
        }
        // This uncertain result is unmatched and has no nutrition, unlike one from resultFromFood,
        // so the rejected food stays out of the total. The note names the first food found, even
        // when a retry was made.
        IngredientNutritionResult result;
        result.ingredient = ingredient;
        result.status = MatchStatus::uncertain;
        result.note = QStringLiteral("USDA match may be inaccurate: \"%1\"").arg(food->description);
        co_return result;
    } catch (const std::exception& failure) {
        co_return errorResult(ingredient, failure);
    }
}

} // namespace quillmere
