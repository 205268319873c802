#pragma once

#include "models/nutrition_data.h"
#include "services/nutrition/ingredient_nutrition_result.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace quillmere {

class AppLocalizations;

// The checks and status texts of the nutrition results view, kept apart from its widgets so
// they can be read and tested as plain functions. Pure; UI thread (the catalogue is).

// Warnings about implausible totals, in a fixed order and the catalogue's language; each text
// starts with the warning sign.
QStringList nutritionValidationWarnings(const NutritionData& total, const AppLocalizations& catalogue);

// A scale as the shortest decimal that reads back, always with a point: 0.5 → "0.5", 2 → "2.0".
QString scaleText(double scale);

// What a row of the ingredient breakdown says and which mark it carries.
struct IngredientStatusLine {
    enum class Kind { edited, matched, uncertain, notFound, error, linked, linkedMissing };
    Kind kind = Kind::notFound;
    QString text;
};

// The first case that fits wins: a name the user corrected reads "Manually edited" whatever
// the calculator said.
IngredientStatusLine ingredientStatusLine(const IngredientNutritionResult& row, const QSet<QString>& manuallyEdited,
    const QMap<QString, double>& chosenScales, const QMap<QString, double>& linkScales,
    const AppLocalizations& catalogue);

} // namespace quillmere
