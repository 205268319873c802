/*
 * Turns minute counts into text through the functions of a DurationTexts, so the wording comes
 * from the caller and only the split into hours and minutes is made here. Both public duration
 * functions end in formatMinutes, which gives no text for zero or less.
 */
#include "utils/duration_format.h"

#include <QtGlobal>

namespace quillmere {

namespace {

std::optional<QString> formatMinutes(const DurationTexts& texts, qint64 minutes)
{
    if (minutes <= 0)
        return std::nullopt;
    if (minutes < 60)
        return texts.durationMinutes(static_cast<int>(minutes));
    // 90 splits into 1 and 30, while 120 leaves no rest and takes the hours-only text. The casts
    // fit: even two maximal int times make only about 72 million hours.
    const auto hours = static_cast<int>(minutes / 60);
    const auto rest = static_cast<int>(minutes % 60);
    if (rest > 0)
        return texts.durationHoursMinutes(hours, rest);
    return texts.durationHours(hours);
}

} // namespace

DurationTexts DurationTexts::english()
{
    return {
        [](int minutes) { return QString::number(minutes) + QStringLiteral(" min"); },
        [](int hours) {
            return hours == 1 ? QStringLiteral("1 hr") : QString::number(hours) + QStringLiteral(" hrs");
        },
        [](int hours, int minutes) {
            return QString::number(hours) + QStringLiteral(" hr ") + QString::number(minutes)
                + QStringLiteral(" min");
        },
    };
}

std::optional<QString> formatDurationMinutes(const DurationTexts& texts, std::optional<int> minutes)
{
    return minutes ? formatMinutes(texts, *minutes) : std::nullopt;
}

std::optional<QString> formatTotalDuration(const DurationTexts& texts,
    std::optional<int> preparationMinutes, std::optional<int> cookingMinutes)
{
    // Summed wide: two large stored times must not overflow into a negative total.
    const qint64 total = qint64(preparationMinutes.value_or(0)) + qint64(cookingMinutes.value_or(0));
    // Two missing times sum to 0 and so give no text.
    return formatMinutes(texts, total);
}

std::optional<QString> countOrNull(int count, const std::function<QString(int)>& formatter)
{
    if (count <= 0)
        return std::nullopt;
    return formatter(count);
}

} // namespace quillmere
