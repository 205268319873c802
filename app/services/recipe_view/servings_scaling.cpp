/*
 * Finds the numbers in a free servings text and rewrites them for a scale factor, leaving the
 * words between them alone. Reading the base and writing the label share one pattern, so both
 * agree on what a number is. The factor itself is formatted here as well, for every label that
 * shows it.
 */
#include "services/recipe_view/servings_scaling.h"

#include "services/recipe_view/decimal_text.h"
#include "utils/js_number.h"
#include "utils/js_regexp.h"

#include <cmath>

namespace quillmere {
namespace {

const JsRegExp& numberPattern()
{
    // "1.5" is one match, "1,5" is two, and a minus sign is not part of a match.
    static const JsRegExp pattern(uR"((\d+\.?\d*))");
    return pattern;
}

} // namespace

std::optional<double> baseServings(const std::optional<QString>& servingsText)
{
    if (!servingsText)
        return std::nullopt;
    const std::optional<JsMatch> match = numberPattern().exec(*servingsText);
    if (!match)
        return std::nullopt;
    const std::optional<double> value = parseDecimal(match->captured(1));
    // cookBarStep divides by this value, so 0 must not get through. Only the first number is
    // tried: "0-4" gives none, not 4.
    if (!value || !(*value > 0))
        return std::nullopt;
    return value;
}

QString scaleServingsLabel(QStringView text, double scale)
{
    // Leaving early also spares the text the rounding below, which would turn "1.5" into "2".
    if (scale == 1.0)
        return text.toString();
    QString result = text.toString();
    const QList<JsMatch> matches = numberPattern().matchAll(text);
    // Last match first, so a replacement never moves the matches still to come.
    for (auto it = matches.crbegin(); it != matches.crend(); ++it) {
        const std::optional<double> value = parseDecimal(it->captured(1));
        if (!value)
            continue;
        // Servings are whole: both ends of "4-6" round ("5-8" at 1.25); below one a decimal stays.
        const double product = *value * scale;
        // At 0.5, "3" becomes 1.5 and is written "2", while "1" becomes "0.5". A product of 0.96
        // would read "1.0" with one decimal, so it is written whole; isIntegral does the same for
        // 0.
        const QString written = product >= 0.95 || isIntegral(product) ? jsToFixed(std::round(product), 0) : jsToFixed(product, 1);
        result.replace(it->capturedStart(1), it->capturedEnd(1) - it->capturedStart(1), written);
    }
    return result;
}

QString trimScale(double value)
{
    return fixedWithoutTrailingZeros(value, 2);
}

QString formatScale(double value)
{
    return trimScale(value) + u'\u00D7';
}

} // namespace quillmere
