/*
 * Writes durations and nutrient amounts as short texts, with the facts card's variant turning away
 * absent and non-positive minutes before it uses the shared form.
 */
#include "services/recipe_view/recipe_view_formats.h"

#include "l10n/app_localizations.h"
#include "services/recipe_view/decimal_text.h"
#include "utils/js_number.h"

#include <cmath>

namespace quillmere {

QString formatFactMinutes(std::optional<qint64> minutes, const AppLocalizations& l10n)
{
    if (!minutes || *minutes <= 0)
        return {};
    return formatShortMinutes(*minutes, l10n);
}

QString formatShortMinutes(qint64 minutes, const AppLocalizations& l10n)
{
    if (minutes < 60)
        return l10n.durationMinutes(minutes);
    const qint64 hours = minutes / 60;
    // 90 minutes split into 1 and 30.
    const qint64 rest = minutes % 60;
    if (rest == 0)
        return jsNumberToString(double(hours)) + u'h';
    return jsNumberToString(double(hours)) + QStringLiteral("h ") + jsNumberToString(double(rest)) + u'm';
}

QString formatNutrientNumber(double value)
{
    // The limit is tested before rounding, so 99.96 takes the one-decimal path and still reads
    // "100".
    if (value >= 100)
        return jsToFixed(std::round(value), 0);
    return fixedWithoutTrailingZeros(value, value >= 10 ? 1 : 2);
}

} // namespace quillmere
