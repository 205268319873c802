/*
 * Turns optional amounts into panel text; NaN and infinity are treated like a missing number.
 */
#include "ui/screens/editor/macro_figures.h"

#include <cmath>

#include "utils/js_number.h"

namespace quillmere {

QString MacroFigures::value(std::optional<double> grams)
{
    if (!grams || !std::isfinite(*grams))
        return QStringLiteral("-");
    if (*grams >= 1)
        return jsNumberToString(std::round(*grams));
    // The test comes before the rounding, so 0.96 gives "1.0" and not "1".
    return jsToFixed(*grams, 1);
}

QString MacroFigures::calories(std::optional<double> kcal)
{
    if (!kcal || !std::isfinite(*kcal))
        return QStringLiteral("0");
    return jsNumberToString(std::trunc(*kcal));
}

} // namespace quillmere
