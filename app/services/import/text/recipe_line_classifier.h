#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace quillmere {

// Tells ingredient lines from method lines in text that carries no markup: two scores from 0
// to 1, the two final filters, the test that moves misfiled ingredient lines out of a method,
// and the action-verb tests behind them. The thresholds belong to the callers (0.4 in the
// structured parse, 0.3 in its fallback). A score's rules are summed in their order and clamped
// only after: in doubles 0.2 + 0.1 is above 0.3, and real lines are decided by that. English
// only; lengths are UTF-16 units.
// Static operations; the word tables and patterns are built once on first use and read-only
// after, so any thread may call, the file readers' workers included.
class RecipeLineClassifier {
public:
    static double ingredientScore(QStringView line);
    static double instructionScore(QStringView line);
    // Callers pass a trimmed line.
    static bool isValidIngredient(QStringView line);
    static bool isValidInstruction(QStringView line);
    // Trims the line itself.
    static bool isLikelyIngredientLine(QStringView line);
    // Callers pass the lowercased line.
    static bool startsWithActionVerb(QStringView text);
    // Lowercases the line itself.
    static bool containsActionVerb(QStringView line);
    // Whether one of the words occurs as a plain, case-sensitive substring.
    static bool matchesAny(QStringView text, const QStringList& words);
    // Whether one of the measurement units stands as a word of its own in the line.
    static bool containsMeasurementUnit(QStringView line);

    // The 124 cooking verbs, lowercase.
    static const QSet<QString>& actionVerbs();
    // The 100 unit and size words, in the order they are tried.
    static const QStringList& measurementUnits();
    // The 15 vulgar fraction characters (½ ¼ ¾ ⅓ …).
    static QStringView unicodeFractions();
};

} // namespace quillmere
