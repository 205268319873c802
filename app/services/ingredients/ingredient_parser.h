#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere {

class JsRegExp;

// One ingredient line split into its leading amount, its unit word and the rest, the name.
// A plain value; parsing it never fails (a line that cannot be split is all name).
struct ParsedIngredient {
    // None when the line has no leading number or the number text gives no usable amount; the
    // lower end of a range ("1-2 tsp" -> 1).
    std::optional<double> amount;
    // Canonical where the alias table knows the word ("cup", "tbsp", ...), otherwise the matched
    // word lower-cased without dots ("tazas", "el"); none when no unit word was found.
    std::optional<QString> unit;
    QString ingredientName;
    // The upper end of a range ("1-2 tsp", "2 to 3 cups", "1 or 2 onions"); none otherwise.
    std::optional<double> upperAmount;

    // The amount as formatAmount writes it, a range as "1-2": the text to keep beside the unit,
    // which scaleQuantityString scales ("2-4"). Empty without an amount.
    QString amountText() const;

    // The present parts joined by single spaces: amount text, unit, name.
    QString toString() const;

    bool operator==(const ParsedIngredient&) const = default;
};

// Splits a typed ingredient line such as "1 1/2 cups of flour", "½ tsp salt" or "3 EL Öl".
// Also read as people and cookbooks write them: ranges ("1-2 tsp", "250g-300g"), a second
// measure after the first ("150g/5oz", "2 cups (283g)", which is dropped), "about"/"~"/"up to"/
// "a" before the amount, "Optional:" and "scant" kept as notes, a size between the count and the
// unit ("1 medium bunch chard", "1 (12-ounce) jar"), a measure joined by a hyphen
// ("13-ounce can"), the piece after the food ("3 celery ribs"), the name before the amount
// ("Dark rum, 2 tablespoons"), "juice of 1 lemon" or "leaves from 4 sprigs thyme" (the whole
// food counted, the part named), vague counts ("a few sprigs": the unit, no amount), number
// words that open a line ("Two eggs"), a decimal comma that cannot be a list ("1,5 kg", but not
// "1,2,3"); "2% milk" has no amount.
ParsedIngredient parseIngredient(QStringView line);

// Reads an amount text ("1", "1.5", "3/4", "1 1/2", "½", "1½"). Never returns a value that is
// not finite or below zero, so callers may round or cast what they get.
std::optional<double> parseAmount(QStringView text);

// A unit word lower-cased, without dots and trimmed ("Tbsp." -> "tbsp"), before it is looked up.
QString cleanUnitWord(QStringView word);

// The stored form of a unit word ("Tablespoons" -> "tbsp", "litre" -> "l", "pinches" ->
// "pinch"); a word the unit list does not name, or names without one ("Tazas"), comes back
// cleaned ("tazas").
QString canonicalUnit(QStringView word);

// The pattern of the leading amount of a line (group 1 is the amount text, group 2 the upper end
// of a range), anchored at the start; kept as the reference that readLeadingAmount follows.
const JsRegExp& ingredientAmountPattern();

// The leading amount of a line as ingredientAmountPattern() matches it, read without running the
// pattern: its groups 1 and 2 (null when there is no range) and where the whole match ends.
struct LeadingAmount {
    QStringView amount;
    QStringView upper;
    qsizetype end = 0;
};
std::optional<LeadingAmount> readLeadingAmount(QStringView text);

} // namespace quillmere
