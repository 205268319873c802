/*
 * Pins the table of known meal types and the lookups built on it. The first case compares the
 * whole table in order; the second shows that a label needs the exact word, while the time and
 * emoji lookups ignore case, and what an unknown word gets.
 */
#include "services/planner/meal_types.h"

#include "l10n/app_localizations_delegate.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace meal_types_test {

TEST(MealTypes, TableHoldsTheSixWordsWithTheirTimesEmojiAndColours)
{
    struct Row {
        const char16_t* word;
        int minutes;
        const char16_t* emoji;
        quint32 color;
    };
    // Minutes count from midnight, so 480 is 08:00 and 1170 is 19:30. Rows are compared by
    // position, so the order is part of the check.
    const QList<Row> rows = {{u"Breakfast", 480, u"\U0001F305", 0xFFC98A12}, {u"Lunch", 720, u"\u2600\uFE0F", 0xFF12938C},
        {u"Dinner", 1080, u"\U0001F319", 0xFFB8532C}, {u"Appetizer", 1020, u"\U0001F957", 0xFF4C8A3F},
        {u"Dessert", 1170, u"\U0001F370", 0xFFB0477E}, {u"Snack", 900, u"\U0001F36A", 0xFF2F6FB0}};
    ASSERT_EQ(MealTypes::known().size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const MealTypeInfo& info = MealTypes::known().at(i);
        SCOPED_TRACE(info.word.toStdString());
        EXPECT_EQ(info.word, QString::fromUtf16(rows.at(i).word));
        EXPECT_EQ(QTime(0, 0).secsTo(info.defaultTime) / 60, rows.at(i).minutes);
        EXPECT_EQ(info.emoji, QString::fromUtf16(rows.at(i).emoji));
        EXPECT_EQ(info.cardColor, rows.at(i).color);
    }
}

TEST(MealTypes, LabelsMatchExactlyWhileTimesMatchAnyCase)
{
    const auto english = lookupAppLocalizations(AppLocale(QStringLiteral("en")));
    ASSERT_TRUE(english);
    EXPECT_EQ(MealTypes::label(*english, u"Dinner"_qs), english->mealTypeDinner());
    // A word that is not an exact match comes back as typed instead of translated.
    EXPECT_EQ(MealTypes::label(*english, u"dinner"_qs), u"dinner"_qs);
    EXPECT_EQ(MealTypes::defaultTime(u"dinner"), QTime(18, 0));
    EXPECT_EQ(MealTypes::emoji(u"DINNER"), u"\U0001F319"_qs);
    EXPECT_EQ(MealTypes::label(*english, u"Brunch"_qs), u"Brunch"_qs);
    // An unknown word still gets usable values: noon, a plate emoji and a colour of its own.
    EXPECT_EQ(MealTypes::defaultTime(u"Brunch"), QTime(12, 0));
    EXPECT_EQ(MealTypes::emoji(u"Brunch"), u"\U0001F37D\uFE0F"_qs);
    EXPECT_EQ(MealTypes::cardColor(u"Brunch"), 0xFF8A6D3Bu);
}

} // namespace meal_types_test
} // namespace quillmere
