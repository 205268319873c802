/*
 * Holds the fixed nutrient rows and the link from each identifier to its text in the language
 * catalogue. nutrientTable builds the rows once, getNutrientInfo searches them, and
 * localizedNutrientLabel asks the catalogue links first and falls back on the rows. The identifier
 * text is what ties the two tables together, so a nutrient that is added or renamed has to be
 * changed in both; if its link is missing, the English label is shown.
 */
#include "services/nutrition/nutrient_descriptors.h"

#include "l10n/app_localizations.h"

#include <algorithm>

namespace quillmere {

namespace {

// The group texts are shared constants so that the rows of a group carry exactly the same text. In
// the table the rows of each group stand together.
constexpr auto kMacronutrients = "Macronutrients";
constexpr auto kMinerals = "Minerals";
constexpr auto kVitamins = "Vitamins";

// The values are filled in by position, so their order must follow the members of NutrientInfo.
// The texts are read as Latin-1, which rules out characters beyond that set.
NutrientInfo row(const char* identifier, const char* label, const char* unit, std::optional<double> dailyValue,
    const char* group, bool isSubItem = false)
{
    return {QString::fromLatin1(identifier), QString::fromLatin1(label), QString::fromLatin1(unit), dailyValue,
        QString::fromLatin1(group), isSubItem};
}

using CatalogueText = QString (AppLocalizations::*)() const;

// Pairs an identifier with a pointer to a catalogue method instead of with a text. The table can
// thus be a compile-time constant, and the language is settled by the catalogue object passed at
// the call.
struct CatalogueLabel {
    const char* identifier;
    CatalogueText text;
};

// Every row has a catalogue text; calories, carbohydrates, cholesterol, sodium and potassium take
// the nutrition panel's own labels.
constexpr CatalogueLabel kCatalogueLabels[] = {
    {"calories", &AppLocalizations::nutritionCalories},
    {"fat", &AppLocalizations::nutrientTotalFat},
    {"saturatedFat", &AppLocalizations::nutrientSaturatedFat},
    {"transFat", &AppLocalizations::nutrientTransFat},
    {"monounsaturatedFat", &AppLocalizations::nutrientMonounsaturatedFat},
    {"polyunsaturatedFat", &AppLocalizations::nutrientPolyunsaturatedFat},
    {"carbohydrates", &AppLocalizations::nutritionCarbs},
    {"fiber", &AppLocalizations::nutrientFiber},
    {"sugar", &AppLocalizations::nutrientSugars},
    {"protein", &AppLocalizations::nutrientProtein},
    {"cholesterol", &AppLocalizations::nutritionCholesterol},
    {"sodium", &AppLocalizations::nutritionSodium},
    {"potassium", &AppLocalizations::nutritionPotassium},
    {"calcium", &AppLocalizations::nutrientCalcium},
    {"iron", &AppLocalizations::nutrientIron},
    {"magnesium", &AppLocalizations::nutrientMagnesium},
    {"phosphorus", &AppLocalizations::nutrientPhosphorus},
    {"zinc", &AppLocalizations::nutrientZinc},
    {"copper", &AppLocalizations::nutrientCopper},
    {"manganese", &AppLocalizations::nutrientManganese},
    {"selenium", &AppLocalizations::nutrientSelenium},
    {"vitaminA", &AppLocalizations::nutrientVitaminA},
    {"vitaminC", &AppLocalizations::nutrientVitaminC},
    {"vitaminD", &AppLocalizations::nutrientVitaminD},
    {"vitaminE", &AppLocalizations::nutrientVitaminE},
    {"vitaminK", &AppLocalizations::nutrientVitaminK},
    {"vitaminB1", &AppLocalizations::nutrientThiaminB1},
    {"vitaminB2", &AppLocalizations::nutrientRiboflavinB2},
    {"vitaminB3", &AppLocalizations::nutrientNiacinB3},
    {"vitaminB5", &AppLocalizations::nutrientPantothenicAcidB5},
    {"vitaminB6", &AppLocalizations::nutrientVitaminB6},
    {"vitaminB12", &AppLocalizations::nutrientVitaminB12},
    {"folate", &AppLocalizations::nutrientFolate},
    {"choline", &AppLocalizations::nutrientCholine},
};

} // namespace

// Returns a reference to a function-local static, which is built on the first call, safely even
// when threads race for it, and stays valid until the program ends.
const std::array<NutrientInfo, 34>& nutrientTable()
{
    // The order carries meaning: a sub-item belongs to the nearest earlier row that is not one, so
    // "fiber" and "sugar" must stay after "carbohydrates". A daily value is in the row's own unit,
    // so 1150 mg of sodium is 1150 / 2300, or half; rows with nullopt have nothing to divide by.
    // The size is part of the type: one row too many does not compile, while one too few leaves an
    // empty row at the end.
    static const std::array<NutrientInfo, 34> table{
        row("calories", "Calories", "kcal", 2000, kMacronutrients),
        row("fat", "Total Fat", "g", 78, kMacronutrients),
        row("saturatedFat", "Saturated Fat", "g", 20, kMacronutrients, true),
        row("transFat", "Trans Fat", "g", std::nullopt, kMacronutrients, true),
        row("monounsaturatedFat", "Monounsaturated Fat", "g", std::nullopt, kMacronutrients, true),
        row("polyunsaturatedFat", "Polyunsaturated Fat", "g", std::nullopt, kMacronutrients, true),
        row("carbohydrates", "Carbohydrates", "g", 275, kMacronutrients),
        row("fiber", "Dietary Fiber", "g", 28, kMacronutrients, true),
        row("sugar", "Sugars", "g", 50, kMacronutrients, true),
        row("protein", "Protein", "g", 50, kMacronutrients),
        row("cholesterol", "Cholesterol", "mg", 300, kMacronutrients),
        row("sodium", "Sodium", "mg", 2300, kMacronutrients),
        row("potassium", "Potassium", "mg", 4700, kMinerals),
        row("calcium", "Calcium", "mg", 1300, kMinerals),
        row("iron", "Iron", "mg", 18, kMinerals),
        row("magnesium", "Magnesium", "mg", 420, kMinerals),
        row("phosphorus", "Phosphorus", "mg", 1250, kMinerals),
        row("zinc", "Zinc", "mg", 11, kMinerals),
        row("copper", "Copper", "mg", 0.9, kMinerals),
        row("manganese", "Manganese", "mg", 2.3, kMinerals),
        row("selenium", "Selenium", "mcg", 55, kMinerals),
        row("vitaminA", "Vitamin A", "mcg", 900, kVitamins),
        row("vitaminC", "Vitamin C", "mg", 90, kVitamins),
        row("vitaminD", "Vitamin D", "mcg", 20, kVitamins),
        row("vitaminE", "Vitamin E", "mg", 15, kVitamins),
        row("vitaminK", "Vitamin K", "mcg", 120, kVitamins),
        row("vitaminB1", "Thiamin (B1)", "mg", 1.2, kVitamins),
        row("vitaminB2", "Riboflavin (B2)", "mg", 1.3, kVitamins),
        row("vitaminB3", "Niacin (B3)", "mg", 16, kVitamins),
        row("vitaminB5", "Pantothenic Acid (B5)", "mg", 5, kVitamins),
        row("vitaminB6", "Vitamin B6", "mg", 1.7, kVitamins),
        row("vitaminB12", "Vitamin B12", "mcg", 2.4, kVitamins),
        row("folate", "Folate", "mcg", 400, kVitamins),
        row("choline", "Choline", "mg", 550, kVitamins),
    };
    return table;
}

// Scans the rows from the top and hands back a copy, so the caller may keep or change it without
// touching the table.
std::optional<NutrientInfo> getNutrientInfo(QStringView identifier)
{
    const auto& table = nutrientTable();
    const auto found = std::find_if(table.begin(), table.end(),
        [identifier](const NutrientInfo& info) { return info.identifier == identifier; });
    // An unknown identifier ends here, and so does one in other case, such as "Sodium".
    if (found == table.end())
        return std::nullopt;
    return *found;
}

// Tries three sources in turn, so it has something to show even for an identifier that neither
// table knows: "water" comes back as "water".
QString localizedNutrientLabel(QStringView identifier, const AppLocalizations& catalogue)
{
    for (const CatalogueLabel& entry : kCatalogueLabels) {
        // The method is called through its pointer on the catalogue passed in; "vitaminB1", for
        // instance, leads to nutrientThiaminB1.
        if (identifier == QLatin1String(entry.identifier))
            return (catalogue.*entry.text)();
    }
    if (const std::optional<NutrientInfo> info = getNutrientInfo(identifier))
        return info->label;
    return identifier.toString();
}

} // namespace quillmere
