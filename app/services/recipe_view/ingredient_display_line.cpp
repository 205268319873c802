#include "services/recipe_view/ingredient_display_line.h"

#include "data/allergen_data.h"
#include "services/ingredients/localized_units.h"
#include "utils/js_number.h"

namespace quillmere {

IngredientDisplayLine ingredientDisplayLine(const Ingredient& row, double scale,
    UnitConversion conversion, const LocalizedUnits& units, const QStringList& chosenAllergenKeys)
{
    ScaledQuantity quantity {row.amount.value_or(QString()), row.unit.value_or(QString())};
    if (scale != 1.0 && !quantity.amount.isEmpty())
        quantity = scaleQuantityString(quantity.amount, quantity.unit, scale);
    if (conversion != UnitConversion::none && !quantity.unit.isEmpty())
        quantity = UnitConverter::convert(quantity.amount, quantity.unit, conversion);

    IngredientDisplayLine line;
    line.amount = quantity.amount;
    if (!quantity.unit.isEmpty())
        line.unit = units.localizeUnit(quantity.unit, parseDecimal(quantity.amount).value_or(1.0));
    line.allergenKeys = AllergenData::checkAvoided(row.name, chosenAllergenKeys).keys;
    return line;
}

} // namespace quillmere
