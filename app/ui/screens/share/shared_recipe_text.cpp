/*
 * Turns loosely typed JSON fields into optionals, and numbers and times into display strings. The
 * readers look a member up and give nullopt when it cannot serve, which leaves the choice of
 * fallback to the caller. The functions keep no state between calls.
 */
#include "ui/screens/share/shared_recipe_text.h"

#include "l10n/app_localizations.h"
#include "models/nutrition_data.h"
#include "utils/json_text_form.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace quillmere::shared_recipe_text {

// An empty string counts as present, so textOr returns it and not the fallback.
std::optional<QString> text(const Json& object, std::string_view key)
{
    const Json* value = jsonMember(object, key);
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_string())
        return jsonStringToQString(*value);
    return jsonTextForm(*value);
}

QString textOr(const Json& object, std::string_view key, const QString& fallback)
{
    return text(object, key).value_or(fallback);
}

std::optional<double> number(const Json& object, std::string_view key)
{
    const Json* value = jsonMember(object, key);
    if (!value || !value->is_number())
        return std::nullopt;
    const double read = value->get<double>();
    if (!std::isfinite(read))
        return std::nullopt;
    return read;
}

std::optional<qint64> whole(const Json& object, std::string_view key)
{
    const Json* value = jsonMember(object, key);
    if (!value || !value->is_number())
        return std::nullopt;
    // Integers skip the path through double, which would round large ones. An unsigned value above
    // INT64_MAX is clamped first, because the cast would otherwise make it negative.
    if (value->is_number_integer())
        return value->is_number_unsigned() ? qint64(std::min<quint64>(value->get<quint64>(), quint64(INT64_MAX)))
                                           : value->get<qint64>();
    // Truncation turns 4.9 into 4 and -4.9 into -4. The check below has to precede the cast, since
    // converting a NaN or an oversized double to qint64 is undefined.
    const double read = std::trunc(value->get<double>());
    // Values beyond what 64 bits hold are no sensible minutes or rating.
    if (!std::isfinite(read) || std::abs(read) > 9.0e15)
        return std::nullopt;
    return qint64(read);
}

QString formatNumber(double value)
{
    if (value >= 100)
        return QString::number(qint64(std::round(value)));
    // 12.0 is written as "12.0", loses its zero and then the bare point, and ends as "12".
    QString written = QString::number(value, 'f', value >= 10 ? 1 : 2);
    if (written.contains(u'.')) {
        while (written.endsWith(u'0'))
            written.chop(1);
        if (written.endsWith(u'.'))
            written.chop(1);
    }
    // A tiny negative such as -0.001 is written "-0.00" and trimmed to "-0", hence the last check.
    return written == QLatin1String("-0") ? QStringLiteral("0") : written;
}

QString formatExpiry(const QDateTime& expiresAt, const QDateTime& now, const AppLocalizations& texts)
{
    // Both divisions drop the remainder: 90 minutes left reads as 1 hour, 59 minutes 59 seconds as
    // 59 minutes. After the expiry the difference is zero or negative and falls through to the
    // expired label.
    const qint64 left = now.msecsTo(expiresAt);
    const qint64 hours = left / 3'600'000;
    if (hours > 0)
        return texts.shareViewerHoursRemaining(int(std::min<qint64>(hours, INT_MAX)));
    const qint64 minutes = left / 60'000;
    if (minutes < 1)
        return texts.shareViewerExpiredLabel();
    return texts.shareViewerMinutesRemaining(int(minutes));
}

std::optional<NutritionData> nutrition(const Json& recipe)
{
    const Json* value = jsonMember(recipe, "nutritionJson");
    if (!value)
        return std::nullopt;
    Json object;
    if (value->is_string()) {
        const std::string& written = value->get_ref<const std::string&>();
        JsonParseResult parsed = parseJson(QByteArrayView(written.data(), qsizetype(written.size())));
        if (!parsed.ok())
            return std::nullopt;
        object = std::move(parsed.value);
    } else {
        object = *value;
    }
    // This also turns away a JSON null and text that parses to an array or a bare number.
    if (!object.is_object())
        return std::nullopt;
    NutritionDataReadResult read = NutritionData::fromJson(object);
    return read.ok() ? read.data : std::nullopt;
}

} // namespace quillmere::shared_recipe_text
