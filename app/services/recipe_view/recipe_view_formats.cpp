#include "services/recipe_view/recipe_view_formats.h"

#include "services/recipe_view/decimal_text.h"
#include "utils/js_number.h"

#include <cmath>

namespace quillmere {

QString formatFactMinutes(std::optional<qint64> minutes)
{
    if (!minutes || *minutes <= 0)
        return {};
    return formatShortMinutes(*minutes);
}

QString formatShortMinutes(qint64 minutes)
{
    if (minutes < 60)
        return jsNumberToString(double(minutes)) + QStringLiteral(" min");
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    if (rest == 0)
        return jsNumberToString(double(hours)) + u'h';
    return jsNumberToString(double(hours)) + QStringLiteral("h ") + jsNumberToString(double(rest)) + u'm';
}

QString formatNutrientNumber(double value)
{
    if (value >= 100)
        return jsToFixed(std::round(value), 0);
    return fixedWithoutTrailingZeros(value, value >= 10 ? 1 : 2);
}

} // namespace quillmere
