#include <gtest/gtest.h>

#include "utils/js_number.h"

#include <cmath>
#include <limits>

using quillmere::isIntegral;
using quillmere::jsNumberToString;
using quillmere::jsToFixed;
using quillmere::parseDecimal;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(JsNumberToString, WritesShortestDigitsWithECMAScriptExponents)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-42, "-42"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3, "0.3333333333333333"},
        {1e21, "1e+21"},
        {1.5e21, "1.5e+21"},
        {123456789012345680000.0, "123456789012345680000"},
        {1e-7, "1e-7"},
        {-1.25e-7, "-1.25e-7"},
        {0.000001, "0.000001"},
        {0.0000012, "0.0000012"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {9007199254740992.0, "9007199254740992"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(jsNumberToString(c.value), QString::fromLatin1(c.text));
    }
}

TEST(JsToFixed, RoundsTheExactBinaryValueHalfAwayFromZero)
{
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {1.125, 2, "1.13"},   // exactly representable half: up
        {1.005, 2, "1.00"},   // stored just below 1.005
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {-0.0, 2, "0.00"},
        {-0.0000001, 2, "-0.00"}, // a negative value keeps its sign
        {0, 0, "0"},
        {1.45, 1, "1.4"},     // stored just below 1.45
        {9.995, 2, "9.99"},
        {99.5, 0, "100"},
        {999.9999, 2, "1000.00"},
        {0.000001234, 8, "0.00000123"},
        {123.456, 0, "123"},
        {1e20, 2, "100000000000000000000.00"},
        {1e21, 2, "1e+21"},
        {-1.5e21, 1, "-1.5e+21"},
        {0.1, 20, "0.10000000000000000555"},
        {kNaN, 2, "NaN"},
        {kInf, 2, "Infinity"},
        {-kInf, 0, "-Infinity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(jsToFixed(c.value, c.digits), QString::fromLatin1(c.text));
    }
}

TEST(JsToFixed, ClampsDigitsToTheAllowedRange)
{
    EXPECT_EQ(jsToFixed(1.5, -3), u"2"_qs);
    EXPECT_EQ(jsToFixed(0.5, 500).size(), 102); // "0." and 100 digits
}

TEST(IsIntegral, AcceptsOnlyFiniteWholeNumbers)
{
    EXPECT_TRUE(isIntegral(0));
    EXPECT_TRUE(isIntegral(-0.0));
    EXPECT_TRUE(isIntegral(-3));
    EXPECT_TRUE(isIntegral(1e300));
    EXPECT_FALSE(isIntegral(2.5));
    EXPECT_FALSE(isIntegral(1e-300));
    EXPECT_FALSE(isIntegral(kNaN));
    EXPECT_FALSE(isIntegral(kInf));
}

TEST(ParseDecimal, ReadsPlainDecimalNumbers)
{
    const struct {
        const char16_t* text;
        double value;
    } cases[] = {
        {u"0", 0},         {u"42", 42},         {u"-1.5", -1.5},   {u"+2", 2},
        {u"1e3", 1000},    {u"2.5E-2", 0.025},  {u".5", 0.5},      {u"5.", 5},
        {u"007", 7},       {u"1e400", kInf},    {u"-1e400", -kInf}, {u"1e-400", 0},
        {u"0.1", 0.1},     {u"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringView(c.text).toString().toStdString());
        const auto value = parseDecimal(QStringView(c.text));
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.value);
    }
    EXPECT_TRUE(std::signbit(*parseDecimal(u"-0")));
}

TEST(ParseDecimal, RefusesAnythingElse)
{
    const char16_t* cases[] = {
        u"", u" 1", u"1 ", u"+", u"-", u".", u"e5", u"1e", u"1e+", u"1.2.3", u"0x10", u"1,5",
        u"NaN", u"Infinity", u"inf", u"--1", u"1_000", u"\u0661", u"\uFF11", u"1\u00A0",
    };
    for (const char16_t* text : cases) {
        SCOPED_TRACE(QStringView(text).toString().toStdString());
        EXPECT_FALSE(parseDecimal(QStringView(text)).has_value());
    }
}

} // namespace
