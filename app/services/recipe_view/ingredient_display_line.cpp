/*
 * Prepares one stored ingredient for display. Amount and unit travel together through scaling and
 * conversion, and the unit is translated last, because the earlier steps work on the stored unit.
 * The allergen check reads the row's own text and does not depend on the quantity.
 */
#include "services/recipe_view/ingredient_display_line.h"

#include "data/allergen_data.h"
#include "services/ingredients/localized_units.h"
#include "services/recipe_view/recipe_sections.h"
#include "utils/js_number.h"

namespace quillmere {

IngredientDisplayLine ingredientDisplayLine(const Ingredient& row, double scale,
    UnitConversion conversion, const LocalizedUnits& units, const QStringList& chosenAllergenKeys)
{
    ScaledQuantity quantity {row.amount.value_or(QString()), row.unit.value_or(QString())};
    if (!quantity.amount.isEmpty())
        quantity = scaleQuantityString(quantity.amount, quantity.unit, scale);
    if (conversion != UnitConversion::none && !quantity.unit.isEmpty())
        quantity = UnitConverter::convert(quantity.amount, quantity.unit, conversion);

    IngredientDisplayLine line;
    line.amount = quantity.amount;
    // The count comes from the final amount, so singular or plural fits the number that is shown.
    if (!quantity.unit.isEmpty())
        line.unit = units.localizeUnit(quantity.unit, unitCountOf(quantity.amount));
    // The editor moves a bracketed "(peanut)" out of the name into the notes, so both are read.
    const QString notes = row.notes.value_or(QString());
    // The line break keeps the last word of the name apart from the first of the notes. A
    // heading's notes are only a marker and are left out.
    const QString text = notes.isEmpty() || isSectionHeading(row.notes) ? row.name : row.name + u'\n' + notes;
    line.allergenKeys = AllergenData::checkAvoided(text, chosenAllergenKeys).keys;
    return line;
}

QString ingredientDisplayText(const IngredientDisplayLine& line, const QString& name)
{
    QString text;
    if (!line.amount.isEmpty())
        text = line.amount + u' ';
    if (!line.unit.isEmpty())
        text += line.unit + u' ';
    // Each present part brings its own trailing space, so a row with neither amount nor unit is
    // just the name.
    return text + name;
}

} // namespace quillmere
