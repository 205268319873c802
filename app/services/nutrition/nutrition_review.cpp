/*
 * Turns calculated nutrition into the texts a user reads: warnings about totals that look
 * implausible, and one status line per ingredient row. Both work only from their arguments and
 * take their wording from the catalogue. Numbers in warnings are rounded to whole ones, while the
 * comparisons use the exact values.
 */
#include "services/nutrition/nutrition_review.h"

#include "l10n/app_localizations.h"
#include "utils/json_text_form.h"

#include <cmath>
#include <cstdlib>

namespace quillmere {

namespace {

const QString k_warningSign = QStringLiteral("\u26A0\uFE0F");

QString whole(double value)
{
    return QString::number(std::llround(value));
}

} // namespace

QStringList nutritionValidationWarnings(const NutritionData& n, const AppLocalizations& catalogue)
{
    QStringList warnings;
    const auto warn = [&warnings](const QString& text) { warnings.append(k_warningSign + u' ' + text); };
    // An absent value skips its check, and the limit itself still passes: 50 gives no warning,
    // 50.4 gives one that reads 50.
    if (n.fiber && *n.fiber > 50)
        warn(catalogue.nutritionWarningFiber(whole(*n.fiber)));
    if (n.sugar && n.carbohydrates && *n.sugar > *n.carbohydrates)
        warn(catalogue.nutritionWarningSugar(whole(*n.sugar), whole(*n.carbohydrates)));
    if (n.protein && *n.protein > 100)
        warn(catalogue.nutritionWarningProtein(whole(*n.protein)));
    if (n.calories && n.protein && n.carbohydrates && n.fat) {
        // Energy estimated at 4 kcal per gram of protein and carbohydrate and 9 per gram of fat.
        // With 20, 50 and 10 g that is 80 + 200 + 90 = 370, so calories below 170 or above 570
        // warn.
        const double expected = 4 * *n.protein + 4 * *n.carbohydrates + 9 * *n.fat;
        if (std::abs(*n.calories - expected) > 200)
            warn(catalogue.nutritionWarningCalories(whole(expected)));
    }
    if (n.fat && *n.fat > 150)
        warn(catalogue.nutritionWarningFat(whole(*n.fat)));
    return warnings;
}

QString scaleText(double scale)
{
    return jsonTextForm(nlohmann::ordered_json(scale));
}

IngredientStatusLine ingredientStatusLine(const IngredientNutritionResult& row, const QSet<QString>& manuallyEdited,
    const QMap<QString, double>& chosenScales, const QMap<QString, double>& linkScales,
    const AppLocalizations& catalogue)
{
    using Kind = IngredientStatusLine::Kind;
    const QString& name = row.ingredient.name;
    if (manuallyEdited.contains(name))
        return {Kind::edited, catalogue.nutritionManuallyEdited()};
    // The food service's description goes before the matched name; with neither, the text is
    // empty.
    const QString foodText = row.usdaFood ? row.usdaFood->description : row.matchedName.value_or(QString());
    const QString linkedTitle = row.linkedRecipeTitle.value_or(catalogue.nutritionLinkedRecipeFallback());
    switch (row.status) {
    case MatchStatus::matched:
        return {Kind::matched, foodText};
    case MatchStatus::uncertain:
        return {Kind::uncertain, foodText + QStringLiteral(" (") + catalogue.nutritionUncertain() + u')'};
    case MatchStatus::notFound:
        return {Kind::notFound, catalogue.nutritionNotFound()};
    case MatchStatus::error:
        return {Kind::error, row.note.value_or(catalogue.errorGeneric())};
    case MatchStatus::linkedRecipe: {
        // A scale chosen by the user goes before the one stored with the link, both looked up by
        // ingredient name. A scale of 1 is left out of the text, while 0.5 adds "(0.5x)" after the
        // title.
        std::optional<double> scale;
        if (const auto chosen = chosenScales.constFind(name); chosen != chosenScales.cend())
            scale = *chosen;
        else if (const auto stored = linkScales.constFind(name); stored != linkScales.cend())
            scale = *stored;
        if (scale && *scale != 1.0)
            return {Kind::linked, linkedTitle + QStringLiteral(" (") + scaleText(*scale) + QStringLiteral("x)")};
        return {Kind::linked, linkedTitle};
    }
    case MatchStatus::linkedRecipeMissing:
        return {Kind::linkedMissing, catalogue.nutritionLinkedRecipeNoData(linkedTitle)};
    }
    // Reached only by a value outside the cases above. Without a default label, compilers that
    // check switches can report a status added later.
    return {Kind::error, catalogue.errorGeneric()};
}

} // namespace quillmere
