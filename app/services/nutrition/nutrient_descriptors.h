#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace quillmere {

class AppLocalizations;

// One nutrient the nutrition displays can show: the `NutritionData` field it reads, its English
// label, unit and daily value (2,000 kcal basis, in the row's unit), its group and whether it is
// listed indented under the row before it. A plain value.
struct NutrientInfo {
    QString identifier;
    QString label;
    QString unit; // "kcal", "g", "mg" or "mcg"
    std::optional<double> dailyValue;
    QString group; // "Macronutrients", "Minerals" or "Vitamins"
    bool isSubItem = false;

    bool operator==(const NutrientInfo&) const = default;
};

// The 34 nutrient rows in display order: the one source of units, daily values, order and
// indentation for every nutrition view. Water has no row. Immutable; any thread.
const std::array<NutrientInfo, 34>& nutrientTable();

// The row whose identifier equals the text exactly (case-sensitive), or none.
std::optional<NutrientInfo> getNutrientInfo(QStringView identifier);

// The label to show for a nutrient in the catalogue's language: the catalogue's text where it
// has one, else the table's label, else the identifier itself.
QString localizedNutrientLabel(QStringView identifier, const AppLocalizations& catalogue);

} // namespace quillmere
