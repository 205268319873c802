#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere {

class LocalizedUnits;

// An amount text with its unit text; an empty unit means no unit.
struct ScaledQuantity {
    QString amount;
    QString unit;

    bool operator==(const ScaledQuantity&) const = default;
};

// Scales an ingredient's amount text ("2", "1 1/2", "0.25", "2-3", "1 to 2") by a factor and
// writes it by formatAmountFor, at factor 1 too, so a typed "1/2 cup" and a stored 0.5 cup read
// alike ("½"). Scaled single amounts move to a larger unit when they read cleanly there ("6 tsp"
// -> "2 tbsp"); ranges scale both ends and keep their unit; a text that is no amount ("to
// taste") comes back unchanged.
ScaledQuantity scaleQuantityString(QStringView amountText, QStringView unit, double factor);

// The number that decides a unit's plural: a range's upper end, else the amount; 1 for a text
// that is no amount.
double unitCountOf(QStringView amountText);

// Writes an already scaled amount, promoted one step to a larger unit (tsp -> tbsp, tbsp -> cup,
// cup -> quart, fl oz -> cup, oz -> lb, g -> kg, ml -> l, cl -> l, as the unit list says) when
// the result is a clean fraction there.
ScaledQuantity formatScaledWithUnit(double amount, QStringView unit);

// Pattern texts of one quantity ("2", "1.5", "3/4", "1 1/2", "½", "1 ½") and of the joint of a
// range ("-", "–", "—" or " to "), shared by the amount-range and instruction-text patterns.
QString quantityPatternText();
QString rangeJointPatternText();

// The unit words of texts written without a screen's language (stored lines, files): English.
const LocalizedUnits& englishUnits();

// "1 ½ cups flour": the scaled amount, the unit in the number of the amount (in English unless
// `units` says otherwise) and the name, each only when present.
QString scaledIngredientLabel(const std::optional<QString>& amountText,
    const std::optional<QString>& unit, QStringView name, double factor, const LocalizedUnits* units = nullptr);

} // namespace quillmere
