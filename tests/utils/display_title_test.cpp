#include <gtest/gtest.h>

#include "support/qt_print.h"

#include "utils/display_title.h"

using quillmere::DisplayTitle;
using quillmere::normalizeTitle;

TEST(DisplayTitles, CleanTitlesAndSplitOffAFinalNoteOnRequest)
{
    struct Case {
        const char* name;
        QString title;
        bool extractQualifier;
        DisplayTitle expected;
    };
    const Case cases[] = {
        {"DashesAndSpaces", QString::fromUtf8("  Chicken Soup — Easy  "), false,
            {QStringLiteral("Chicken Soup - Easy"), std::nullopt}},
        {"EnDash", QString::fromUtf8("Soup – Quick"), false, {QStringLiteral("Soup - Quick"), std::nullopt}},
        {"WrappedWhole", QStringLiteral("(Pancakes)"), false, {QStringLiteral("Pancakes"), std::nullopt}},
        {"TagAndQualifier", QStringLiteral("[Quick] Lasagna (vegetarian)"), true,
            {QStringLiteral("Lasagna"), QStringLiteral("Vegetarian")}},
        {"TagWithoutExtracting", QStringLiteral("[Quick] Lasagna (vegetarian)"), false,
            {QStringLiteral("Lasagna (vegetarian)"), std::nullopt}},
        {"WrappedWholeIsNoQualifier", QStringLiteral("(gluten free)"), true,
            {QStringLiteral("gluten free"), std::nullopt}},
        {"NestedParenthesesNoQualifier", QStringLiteral("Stew (a (b))"), true,
            {QStringLiteral("Stew (a (b))"), std::nullopt}},
        {"BlankQualifierIsNone", QStringLiteral("Stew (   )"), true, {QStringLiteral("Stew"), std::nullopt}},
        // The dot of the unwrapping pattern stops at a line break, so only the note pattern applies.
        {"NothingBeforeNoteMakesItTheTitle", QStringLiteral("(one\ntwo)"), true,
            {QStringLiteral("One\ntwo"), std::nullopt}},
        {"QualifierDashesKept", QString::fromUtf8("Chili (mild—hot)"), true,
            {QStringLiteral("Chili"), QString::fromUtf8("Mild—hot")}},
        {"Empty", QString(), true, {QString(), std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DisplayTitle got = normalizeTitle(c.title, c.extractQualifier);
        EXPECT_EQ(got.title, c.expected.title);
        EXPECT_EQ(got.qualifier, c.expected.qualifier);
    }
}
