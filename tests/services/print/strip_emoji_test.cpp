/*
 * Checks stripEmoji on a table of texts with their exact results. The rows cover removal of emoji,
 * also of those built from several code points, together with the tidying of the white space
 * around them. Others fix what must stay, such as digits, Japanese text and a lone surrogate.
 */
#include "services/print/strip_emoji.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

struct StripCase {
    const char* name;
    QString text;
    QString expected;
};

class StripEmoji : public testing::TestWithParam<StripCase> {};

TEST_P(StripEmoji, RemovesEmojiByCodePointAndTidiesTheWhiteSpaceLeft)
{
    EXPECT_EQ(stripEmoji(GetParam().text), GetParam().expected);
}

// Comparison is exact, so an invisible leftover such as a variation selector or a joiner fails a
// row. The keycap is the digit 1 followed by U+FE0F and U+20E3: the two marks go and the digit
// stays. A flag is a pair of regional indicators, and both have to go.
INSTANTIATE_TEST_SUITE_P(Cases, StripEmoji,
    testing::Values(
        StripCase{"PepperWithVariationSelector", QStringLiteral("Chili 🌶️ con carne"), QStringLiteral("Chili con carne")},
        StripCase{"KeycapKeepsItsDigit", QStringLiteral("1️⃣ Preheat"), QStringLiteral("1 Preheat")},
        StripCase{"FlagOfRegionalIndicatorsGoesWhole", QStringLiteral("Paella 🇪🇸"), QStringLiteral("Paella")},
        StripCase{"JoinedFamilyGoesWhole", QStringLiteral("For 👨‍👩‍👧 all"), QStringLiteral("For all")},
        StripCase{"TagSequenceFlag", QString::fromUcs4(U"Pie \U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F"),
            QStringLiteral("Pie")},
        StripCase{"SunAndHeartOfTheBasicPlaneStay", QStringLiteral("☀ sunny ❤️ love"), QStringLiteral("☀ sunny ❤ love")},
        StripCase{"SingleLineFeedStays", QStringLiteral("line one\nline two"), QStringLiteral("line one\nline two")},
        StripCase{"EmptyLineBetweenParagraphsBecomesOneSpace", QStringLiteral("first\n\nsecond"), QStringLiteral("first second")},
        StripCase{"RunsOfUnicodeSpacesBecomeOne", QStringLiteral("a\t \u00A0\u2003b"), QStringLiteral("a b")},
        StripCase{"TrimmedAtBothEnds", QStringLiteral("  🍋 lemon 🍋  "), QStringLiteral("lemon")},
        StripCase{"OnlyEmojiGivesEmpty", QStringLiteral("🍕🍔"), QString()},
        StripCase{"JapaneseStays", QStringLiteral("親子丼 🍚"), QStringLiteral("親子丼")},
        StripCase{"LoneSurrogateIsKept", QString(QChar(0xD83C)) + QStringLiteral("x"), QString(QChar(0xD83C)) + QStringLiteral("x")}),
    test::ParamName());

} // namespace
} // namespace quillmere
