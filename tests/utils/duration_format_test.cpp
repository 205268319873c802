#include <gtest/gtest.h>

#include "support/qt_print.h"

#include "utils/duration_format.h"

#include <climits>

using quillmere::countOrNull;
using quillmere::DurationTexts;
using quillmere::formatDurationMinutes;
using quillmere::formatTotalDuration;

TEST(DurationTexts, WritesMinutesHoursAndBothInEnglish)
{
    const DurationTexts english = DurationTexts::english();
    struct Case {
        std::optional<int> minutes;
        std::optional<QString> text;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt}, {0, std::nullopt}, {-5, std::nullopt},
        {59, QStringLiteral("59 min")}, {60, QStringLiteral("1 hr")},
        {90, QStringLiteral("1 hr 30 min")}, {120, QStringLiteral("2 hrs")},
        {61, QStringLiteral("1 hr 1 min")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes.value_or(-1));
        EXPECT_EQ(formatDurationMinutes(english, c.minutes), c.text);
    }
}

TEST(DurationTexts, AddsPreparationAndCookingTimes)
{
    const DurationTexts english = DurationTexts::english();
    EXPECT_EQ(formatTotalDuration(english, std::nullopt, std::nullopt), std::nullopt);
    EXPECT_EQ(formatTotalDuration(english, 15, std::nullopt), QStringLiteral("15 min"));
    EXPECT_EQ(formatTotalDuration(english, 20, 40), QStringLiteral("1 hr"));
    // Two huge stored times must not wrap around into "no time".
    EXPECT_EQ(formatTotalDuration(english, INT_MAX, 60), QStringLiteral("35791395 hr 7 min"));
}

TEST(DurationTexts, UsesTheCatalogueItIsGiven)
{
    const DurationTexts german {
        [](int m) { return QStringLiteral("%1 Min.").arg(m); },
        [](int h) { return QStringLiteral("%1 Std.").arg(h); },
        [](int h, int m) { return QStringLiteral("%1 Std. %2 Min.").arg(h).arg(m); },
    };
    EXPECT_EQ(formatDurationMinutes(german, 150), QStringLiteral("2 Std. 30 Min."));
}

TEST(CountOrNull, CallsTheFormatterOnlyForPositiveCounts)
{
    int calls = 0;
    const auto recipes = [&calls](int n) {
        ++calls;
        return QStringLiteral("%1 recipes").arg(n);
    };
    EXPECT_EQ(countOrNull(0, recipes), std::nullopt);
    EXPECT_EQ(countOrNull(-2, recipes), std::nullopt);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(countOrNull(3, recipes), QStringLiteral("3 recipes"));
    EXPECT_EQ(calls, 1);
}
