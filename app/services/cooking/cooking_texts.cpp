/*
 * Builds the step heading and the timer presets from numbers and localised words, leaving the
 * scale factor out when it is exactly 1.
 */
#include "services/cooking/cooking_texts.h"

#include "l10n/app_localizations.h"
#include "services/recipe_view/servings_scaling.h"
#include "utils/js_number.h"

#include <array>

namespace quillmere {

QString cookingStepLine(const AppLocalizations& l10n, int number, int stepCount, double scale)
{
    QString line = l10n.stepNumber(number) + QStringLiteral(" / ") + jsNumberToString(stepCount);
    if (scale != 1.0) {
        // Two decimals at most: seven servings of six read "1.17x", not "1.1667x".
        QString factor = trimScale(scale);
        // A scale of 2 gives "2.0" and 1.5 stays as it is. A factor in exponent form is left
        // alone, since ".0" after the exponent would not read as a number.
        if (isIntegral(scale) && !factor.contains(u'e'))
            factor += QStringLiteral(".0");
        line += QStringLiteral("  \u00B7  ") + factor + u'x';
    }
    return line;
}

QList<TimerPreset> timerPresets(const AppLocalizations& l10n)
{
    static constexpr std::array kMinutes = {1, 5, 10, 15, 30, 45};
    QList<TimerPreset> presets;
    // Label and duration come from the same number, so they cannot drift apart: 45 gives 2700
    // seconds.
    for (int minutes : kMinutes)
        presets.append({jsNumberToString(minutes) + u' ' + l10n.minutesAbbrev(), minutes * 60});
    presets.append({QStringLiteral("1 ") + l10n.hoursAbbrev(), 3600});
    return presets;
}

} // namespace quillmere
