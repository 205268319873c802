#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere {

// The weight in grams of one ingredient line, since every nutrient value is per 100 g: weight
// units, volume units times a density chosen from the name, counted items (cloves, slices, cans,
// whole fruits) with typical weights, and a typical amount when the line gives no usable amount.
// Fixed tables and substring tests only. Pure; any thread.

// None only when the amount is usable but the unit is one no rule knows ("handful"). An absent,
// empty, unreadable or non-positive amount ("0", "2-3") gives the default grams of the name.
std::optional<double> parseAmountToGrams(const std::optional<QString>& amount, QStringView name,
                                         const std::optional<QString>& unit);

// The steps of parseAmountToGrams, with the unit lower-cased and trimmed and a positive amount.
// "oz" is always a weight; a fluid ounce is "fl oz" or written out.
std::optional<double> convertDirectWeight(double amount, QStringView unit);
std::optional<double> convertVolumeToGrams(double amount, QStringView unit, QStringView name);
std::optional<double> convertCountToGrams(double amount, QStringView unit, QStringView name);
double defaultGramsForIngredient(QStringView name);

// Whether a name is a cheese for the density table.
bool isCheeseIngredient(QStringView name);

} // namespace quillmere
