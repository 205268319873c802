#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace quillmere {

// The three catalogue texts a cooking time is written with, as functions so the message
// catalogue of the user's language can stand in for the English ones.
struct DurationTexts {
    std::function<QString(int minutes)> durationMinutes;
    std::function<QString(int hours)> durationHours;
    std::function<QString(int hours, int minutes)> durationHoursMinutes;

    // "45 min", "1 hr" / "2 hrs", "1 hr 30 min".
    static DurationTexts english();
};

// "45 min", "1 hr", "1 hr 30 min"; none for none, zero or negative minutes.
std::optional<QString> formatDurationMinutes(const DurationTexts& texts, std::optional<int> minutes);

// The preparation and cooking times added up (a missing one counts as 0), written as above.
std::optional<QString> formatTotalDuration(const DurationTexts& texts,
    std::optional<int> preparationMinutes, std::optional<int> cookingMinutes);

// The formatter's text for a count above 0, otherwise none without calling the formatter.
std::optional<QString> countOrNull(int count, const std::function<QString(int)>& formatter);

} // namespace quillmere
