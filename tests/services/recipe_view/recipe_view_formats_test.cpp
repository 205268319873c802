/*
 * Pins the exact text produced for durations, nutrient amounts and tag icon names. The time
 * formatters take a catalogue from catalogueOf, so the same kind of value can be checked in
 * English and in Japanese, while the nutrient and icon functions need only their own input. Tests
 * that loop over a table tag each row with SCOPED_TRACE, so a failure names the input.
 */
#include "l10n/app_locale.h"
#include "l10n/app_localizations_delegate.h"
#include "services/recipe_view/recipe_tag_icons.h"
#include "services/recipe_view/recipe_view_formats.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace recipe_view_formats_test {

// Where a test dereferences the result inline, the temporary pointer keeps the catalogue alive
// until the whole expression has ended.
std::shared_ptr<const AppLocalizations> catalogueOf(const char* code)
{
    return lookupAppLocalizations(AppLocale(QString::fromLatin1(code)));
}

TEST(RecipeViewFormats, FactMinutesAreMinutesOrHoursAndMinutes)
{
    // Missing, zero and negative minutes give empty text. From 60 on, the value splits into hours
    // and minutes and a zero remainder is left out. Hours do not roll over into days: 1441 is 24 *
    // 60 + 1, so it reads "24h 1m".
    const struct {
        std::optional<qint64> minutes;
        const char* text;
    } cases[] = {
        {std::nullopt, ""}, {0, ""}, {-5, ""}, {1, "1 min"}, {45, "45 min"}, {59, "59 min"},
        {60, "1h"}, {90, "1h 30m"}, {135, "2h 15m"}, {120, "2h"}, {1441, "24h 1m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes.value_or(-999));
        EXPECT_EQ(formatFactMinutes(c.minutes, *catalogueOf("en")), QString::fromLatin1(c.text));
    }
}

// Preparation 50 and cooking 45 show 50 min, 45 min and a total of 1h 35m.
TEST(RecipeViewFormats, SharedTimeChipsUseTheSameForms)
{
    const auto en = catalogueOf("en");
    EXPECT_EQ(formatShortMinutes(20, *en), QStringLiteral("20 min"));
    EXPECT_EQ(formatShortMinutes(50 + 45, *en), QStringLiteral("1h 35m"));
    EXPECT_EQ(formatShortMinutes(120, *en), QStringLiteral("2h"));
}

// Minutes read in the catalogue's language; hours keep their unit signs.
TEST(RecipeViewFormats, MinutesFollowTheCataloguesLanguage)
{
    EXPECT_EQ(formatShortMinutes(20, *catalogueOf("ja")), QString::fromUtf8("20分"));
    EXPECT_EQ(formatShortMinutes(90, *catalogueOf("ja")), QStringLiteral("1h 30m"));
}

TEST(RecipeViewFormats, NutrientNumbersKeepFewerDecimalsAsTheyGrow)
{
    // The rows fit no decimals from 100 up, one from 10 and two below that, with trailing zeros
    // dropped: 9.999 rounds to 10.00 and prints "10". The exact half 1.125 rounds up, but 1.005 is
    // stored slightly below its written value and gives "1".
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {123.6, "124"}, {100.5, "101"}, {99.95, "100"}, {12.0, "12"}, {12.34, "12.3"},
        {4.5, "4.5"}, {0.333, "0.33"}, {0.0, "0"}, {1.005, "1"}, {1.125, "1.13"}, {10.05, "10.1"},
        {9.999, "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formatNutrientNumber(c.value), QString::fromLatin1(c.text));
    }
}

TEST(RecipeViewFormats, TagIconsAreTheKnownGlyphsElseTheLabel)
{
    const char* known[] = {"restaurant", "timer", "local_fire_department", "eco", "favorite", "star",
        "cake", "icecream", "local_pizza", "ramen_dining", "coffee", "local_bar", "dinner_dining",
        "lunch_dining", "breakfast_dining", "brunch_dining", "set_meal", "soup_kitchen",
        "bakery_dining", "egg", "grass", "spa", "bolt", "flash_on", "slow_motion_video", "schedule",
        "kitchen", "microwave", "outdoor_grill", "blender", "grain", "cruelty_free", "no_meals",
        "people", "family_restroom", "child_friendly", "celebration", "weekend", "date_range",
        "wb_sunny", "nightlight", "public", "flag", "rice_bowl", "tapas", "kebab_dining"};
    // Counts the list above, not the glyphs the function knows, so adding a name there means
    // raising this number too.
    EXPECT_EQ(std::size(known), 46u);
    for (const char* name : known) {
        SCOPED_TRACE(name);
        EXPECT_EQ(recipeTagIconGlyph(QString::fromLatin1(name)), QString::fromLatin1(name));
    }
    // Matching is exact: a capital letter or a leading blank is enough to fall back to the label
    // glyph, as is a null string.
    for (const QString& other : {QStringLiteral("\U0001F355"), QStringLiteral("Timer"), QStringLiteral(" timer"),
             QStringLiteral("pizza"), QString()}) {
        SCOPED_TRACE(other.toStdString());
        EXPECT_EQ(recipeTagIconGlyph(other), QStringLiteral("label"));
    }
}

} // namespace recipe_view_formats_test
} // namespace quillmere
