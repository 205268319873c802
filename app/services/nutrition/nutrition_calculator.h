#pragma once

#include "database/schema_rows.h"
#include "models/nutrition_data.h"
#include "services/nutrition/linked_recipe_nutrition.h"
#include "services/nutrition/nutrition_calculation_result.h"
#include "utils/cancel_token.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class UsdaService;

// Estimates a recipe's nutrition from its ingredient lines. Each line is answered, in this order,
// by a linked sub-recipe, a value the user entered, the negligible-ingredient rules, the
// built-in food table or the food service, turned into grams and added up. Keeps no state of its
// own, so runs may overlap. One per open database, owned by the app context beside the
// UsdaService it uses; UI thread.
class NutritionCalculator final {
public:
    explicit NutritionCalculator(UsdaService& usda) : m_usda(usda) {}

    // The whole recipe's total (calculatedServings absent) and one result per line, in order.
    // Lines run one after another; a line's failure is its `error` result. Linked entries are
    // taken by name: the line's lower-cased, trimmed name equals the key's. `servingsText` does
    // not change the result. A cancelled token stops the run between lines and aborts the
    // request in flight; the result then holds the lines done.
    QCoro::Task<NutritionCalculationResult> calculateForRecipe(QList<Ingredient> ingredients,
        QString languageCode, std::optional<QMap<QString, LinkedRecipeNutrition>> linkedRecipes,
        QMap<QString, NutritionData> overrides, QString servingsText, CancelToken cancel = {});

private:
    // `savedChoice` is the food saved for `refined`, read for the whole run up front.
    QCoro::Task<IngredientNutritionResult> matchThroughFoodService(Ingredient ingredient, QString stripped,
        QString refined, std::optional<UsdaFoodResult> savedChoice, CancelToken cancel);

    UsdaService& m_usda;
};

} // namespace quillmere
