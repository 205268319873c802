#include <gtest/gtest.h>

#include "support/qt_print.h"

#include "services/ingredients/ingredient_parser.h"
#include "services/ingredients/parsed_ingredient_checks.h"

#include <cmath>
#include <limits>

using quillmere::parseAmount;
using quillmere::parseIngredient;
using quillmere::ParsedIngredient;

namespace {

std::optional<QString> unit(const char* word)
{
    return QString::fromUtf8(word);
}

struct LineCase {
    const char* name;
    const char* line;
    std::optional<double> amount;
    std::optional<QString> unit;
    const char* ingredientName;
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.line;
}

class IngredientLineParsing : public ::testing::TestWithParam<LineCase> {};

TEST_P(IngredientLineParsing, SplitsAmountUnitAndName)
{
    const LineCase& c = GetParam();
    quillmere::test::expectLineSplitsInto(c.line, c.amount, c.unit, c.ingredientName);
}

const LineCase kLines[] = {
    {"Empty", "", std::nullopt, std::nullopt, ""},
    {"AllBlank", " \t\u00A0 ", std::nullopt, std::nullopt, ""},
    {"NameOnly", "Salt", std::nullopt, std::nullopt, "Salt"},
    {"ToTasteStaysWhole", "salt to taste", std::nullopt, std::nullopt, "salt to taste"},
    {"UnitWithoutAmount", "Pinch of salt", std::nullopt, unit("pinch"), "salt"},
    {"MixedNumber", "1 1/2 cups flour", 1.5, unit("cup"), "flour"},
    {"DigitWithVulgarFraction", "1½ Tbsp. olive oil", 1.5, unit("tbsp"), "olive oil"},
    {"DigitSpaceVulgarFraction", "1 ½ tsp salt", 1.5, unit("tsp"), "salt"},
    {"LoneVulgarFraction", "½ tsp salt", 0.5, unit("tsp"), "salt"},
    {"AbbreviatedCupWithDot", "3 c. sugar", 3, unit("cup"), "sugar"},
    {"Decimal", "2.5 kg potatoes", 2.5, unit("kg"), "potatoes"},
    {"FractionWithSpaces", "3 / 4 cup milk", 0.75, unit("cup"), "milk"},
    {"NoUnit", "2 eggs", 2, std::nullopt, "eggs"},
    {"NothingLeftKeepsWholeLine", "2 cups", 2, unit("cup"), "2 cups"},
    {"MultiDigitNumberStaysWhole", "12 eggs", 12, std::nullopt, "eggs"},
    {"MultiDigitNumberAlone", "12", 12, std::nullopt, "12"},
    {"MultiDigitMixedNumber", "12 1/2 oz chocolate", 12.5, unit("oz"), "chocolate"},
    {"OfIsDropped", "1 cup of milk", 1, unit("cup"), "milk"},
    {"GermanGrams", "200 g Mehl", 200, unit("g"), "Mehl"},
    {"GermanSpoonKeepsCleanedWord", "3 EL Öl", 3, unit("el"), "Öl"},
    {"GermanCloves", "2 Zehen Knoblauch", 2, unit("zehen"), "Knoblauch"},
    {"GermanVonIsDropped", "1 Prise von Salz", 1, unit("prise"), "Salz"},
    {"UpperCaseUmlautUnit", "2 STÜCK Eier", 2, unit("stück"), "Eier"},
    {"SpanishDeIsDropped", "2 tazas de harina", 2, unit("tazas"), "harina"},
    {"UnknownAliasKeepsCleanedWord", "2 Tbsps butter", 2, unit("tbsps"), "butter"},
    {"ZeroDenominatorStillRemovesNumber", "1/0 cup milk", std::nullopt, unit("cup"), "milk"},
    {"ZeroIsAnAmount", "0 g salt", 0, unit("g"), "salt"},
    {"DecimalCommaNotRead", "1,5 kg potatoes", 1, std::nullopt, ",5 kg potatoes"},
    {"OfCourse", "of course", std::nullopt, std::nullopt, "course"},
    {"OfAlone", "of", std::nullopt, std::nullopt, "of"},
    {"UnitNeedsWordBoundary", "2 large eggs", 2, std::nullopt, "large eggs"},
    {"CloveIsNotCup", "3 cloves garlic", 3, unit("cloves"), "garlic"},
    {"SurroundingSpaceTrimmed", "  1 lb  beef  ", 1, unit("lb"), "beef"},
};

INSTANTIATE_TEST_SUITE_P(Lines, IngredientLineParsing, ::testing::ValuesIn(kLines),
    [](const auto& info) { return std::string(info.param.name); });

struct AmountCase {
    const char* name;
    const char* text;
    std::optional<double> amount;
};

void PrintTo(const AmountCase& c, std::ostream* os)
{
    *os << c.text;
}

class AmountReading : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountReading, ReadsTheAmountText)
{
    const AmountCase& c = GetParam();
    const std::optional<double> amount = parseAmount(QString::fromUtf8(c.text));
    if (c.amount) {
        ASSERT_TRUE(amount.has_value());
        EXPECT_DOUBLE_EQ(*amount, *c.amount);
    } else {
        EXPECT_FALSE(amount.has_value()) << *amount;
    }
}

const AmountCase kAmounts[] = {
    {"Empty", "", std::nullopt},
    {"Blank", "   ", std::nullopt},
    {"Whole", "2", 2},
    {"MultiDigit", "12", 12},
    {"Decimal", "1.5", 1.5},
    {"LeadingPoint", ".5", 0.5},
    {"TrailingPoint", "5.", 5},
    {"Exponent", "1e2", 100},
    {"Zero", "0", 0},
    {"Fraction", "3/4", 0.75},
    {"FractionWithSpaces", "1 / 4", 0.25},
    {"MixedNumber", "1 1/2", 1.5},
    {"ThreePiecesAdd", "1 2 1/2", 3.5},
    {"TwoNumbersWithoutSlash", "1 2", std::nullopt},
    {"Word", "abc", std::nullopt},
    {"ZeroNumerator", "0/4", std::nullopt},
    {"ZeroDenominator", "1/0", std::nullopt},
    {"NonNumericNumeratorCountsZero", "2 x/3", 2},
    {"NonNumericDenominatorCountsOne", "3/y", 3},
    {"DoubleSlashPieceAddsNothing", "2 1/2/3", 2},
    {"LoneVulgarFraction", "½", 0.5},
    {"ThirdIsThreeDecimals", "⅓", 0.333},
    {"DigitAndVulgarFraction", "1½", 1.5},
    {"DigitSpaceVulgarFraction", "2 ¾", 2.75},
    {"TextBeforeFractionCountsZero", "about ½", 0.5},
    {"TextAfterFractionIgnored", "1½ cups", 1.5},
    {"FirstListedFractionWins", "¼½", 0.5},
    // Guards: nothing that later code rounds or counts with may be NaN, infinite or negative.
    {"NotANumberWord", "NaN", std::nullopt},
    {"InfinityWord", "Infinity", std::nullopt},
    {"NegativeInfinityWord", "-Infinity", std::nullopt},
    {"Overflow", "1e400", std::nullopt},
    {"OverflowingFraction", "1e308/1e-308", std::nullopt},
    {"InfinityBeforeFraction", "Infinity½", std::nullopt},
    {"NotANumberBeforeFraction", "NaN½", std::nullopt},
    {"NotANumberPiece", "NaN 1/2", std::nullopt},
    {"InfinityPiece", "Infinity 1/2", std::nullopt},
    {"Negative", "-2", std::nullopt},
    {"NegativeFraction", "-1/2", std::nullopt},
    {"NegativeBeforeFraction", "-1½", std::nullopt},
    {"NegativeZeroIsZero", "-0", 0},
};

INSTANTIATE_TEST_SUITE_P(Texts, AmountReading, ::testing::ValuesIn(kAmounts),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IngredientLineParsing, NeverYieldsAnAmountThatCannotBeRoundedSafely)
{
    const char* hostile[] = {"NaN cups flour", "Infinity g sugar", "1e999 ml water",
        "99999999999999999999999999 eggs", "1/0 tsp salt", "0/0 tsp salt"};
    for (const char* line : hostile) {
        SCOPED_TRACE(line);
        const ParsedIngredient parsed = parseIngredient(QString::fromUtf8(line));
        if (parsed.amount) {
            EXPECT_TRUE(std::isfinite(*parsed.amount));
            EXPECT_GE(*parsed.amount, 0);
        }
    }
}

TEST(ParsedIngredientText, JoinsThePresentPartsWithTheAmountAsCooksReadIt)
{
    struct Case {
        ParsedIngredient parsed;
        const char* text;
    };
    const Case cases[] = {
        {{1.5, QStringLiteral("cup"), QStringLiteral("flour")}, "1 ½ cup flour"},
        {{2, std::nullopt, QStringLiteral("eggs")}, "2 eggs"},
        {{std::nullopt, QStringLiteral("pinch"), QStringLiteral("salt")}, "pinch salt"},
        {{std::nullopt, std::nullopt, QStringLiteral("Salt")}, "Salt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.parsed.toString(), QString::fromUtf8(c.text));
    }
}

} // namespace
