#pragma once

#include "database/schema_rows.h"
#include "services/recipe_view/unit_converter.h"

#include <QString>
#include <QStringList>

namespace quillmere {

class LocalizedUnits;

// What one ingredient line of the recipe screen shows: the amount and unit after scaling,
// conversion and localisation (in that order), and which of the user's allergens its name
// brings. The stored row is never changed.
struct IngredientDisplayLine {
    QString amount;
    // Already in the user's language; empty when the line has no unit.
    QString unit;
    // Allergen keys found in the name or notes that the user chose, in detection order.
    QStringList allergenKeys;

    bool operator==(const IngredientDisplayLine&) const = default;
};

// Scaling runs only when the scale is not 1 and there is an amount (it may change the unit);
// the unit is counted with the amount read as a plain decimal, else as 1 ("1/2" is singular).
IngredientDisplayLine ingredientDisplayLine(const Ingredient& row, double scale,
    UnitConversion conversion, const LocalizedUnits& units, const QStringList& chosenAllergenKeys);

// The line as one text, "amount unit name", as the recipe screen and cooking mode show it.
QString ingredientDisplayText(const IngredientDisplayLine& line, const QString& name);

} // namespace quillmere
