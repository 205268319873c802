/*
 * Compares JsonUtf16Reader, which reads JSON straight from UTF-16 text, with the full parser run
 * on the same text as UTF-8. The reader either returns a value or declines with an empty optional.
 * Where it accepts, its value must match the full parser's in kinds and key order; where it
 * declines, parseJson on the text must end with the full parser's value and error. Both groups of
 * cases share ReaderCase and the strict comparison in sameKinds.
 */
#include <gtest/gtest.h>

#include "utils/json.h"
#include "utils/json_utf16_reader.h"

using namespace quillmere;

namespace {

// Equal values of equal kinds all the way down: 1 unsigned and 1 signed compare equal as Json.
bool sameKinds(const Json& a, const Json& b)
{
    // type() tells signed from unsigned, which == does not. Equal sizes are needed by the loops
    // below, which test only the end of a while they step through b.
    if (a.type() != b.type() || a.size() != b.size())
        return false;
    if (a.is_object()) {
        // Members are compared in step, so the same members in another order count as different.
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
            if (x.key() != y.key() || !sameKinds(x.value(), y.value()))
                return false;
        }
        return true;
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i) {
            if (!sameKinds(a[i], b[i]))
                return false;
        }
        return true;
    }
    // NaN is not equal to itself, so two NaN values need their own test. The types are already
    // known to match, so asking a alone is enough.
    return a == b || (a.is_number_float() && std::isnan(a.get<double>()) && std::isnan(b.get<double>()));
}

// The name becomes part of the test's name, so it must be unique within its suite and made of
// letters, digits or underscores.
struct ReaderCase {
    const char* name;
    QString text;
};

// GoogleTest prints parameters with this; without it a failing case would be shown as raw bytes.
std::ostream& operator<<(std::ostream& os, const ReaderCase& c) { return os << c.name; }

// A depth of 2 gives "[[]]".
QString nestedLists(int depth)
{
    return QString(depth, u'[') + QString(depth, u']');
}

// Valid texts the quick reader takes on: its value must be the full parser's, kinds included.
class JsonUtf16ReaderReads : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(JsonUtf16ReaderReads, GivesTheFullParsersValue)
{
    const QString& text = GetParam().text;
    // The UTF-8 bytes are a temporary that lives until the end of this statement, long enough for
    // the parse.
    const JsonParseResult full = parseJson(QByteArrayView(text.toUtf8()));
    ASSERT_TRUE(full.ok()) << full.error.toStdString();
    const std::optional<Json> quick = JsonUtf16Reader::read(text);
    // Declining is a failure here, even though parseJson could still give the right value: these
    // texts are meant to take the quick way.
    ASSERT_TRUE(quick.has_value());
    EXPECT_TRUE(sameKinds(*quick, full.value)) << quick->dump() << " vs " << full.value.dump();
}

// In the u"" literals a doubled backslash leaves one for JSON, so \\n is an escape in the
// document, while the single \n in the white space case is a real line break. The whole numbers
// reach 18 digits; longer ones are among the declined cases below.
INSTANTIATE_TEST_SUITE_P(Cases, JsonUtf16ReaderReads, ::testing::Values(
    ReaderCase{"KeyOrder", uR"( {"zeta": 1, "alpha": {"y": [], "x": {}}, "mid": [true, false, null]} )"_qs},
    ReaderCase{"RepeatedKeyKeepsFirstPlaceAndLastValue", uR"({"a": 1, "b": 2, "a": {"c": 3}})"_qs},
    ReaderCase{"Escapes", uR"(["\"\\\/\b\f\n\r\t", "\u00e9\u20ac\u0000", "\ud83c\udf70", "\uD83C\uDF70"])"_qs},
    ReaderCase{"NonAsciiText", u"{\"Crème brûlée 🍰\": \"日本語 — “quoted”\"}"_qs},
    ReaderCase{"LongTextsMixingRunsEscapesAndHighCharacters",
        u"[\"a plain run of ascii text, then é and 가나다 and ￥, then \\\"escaped\\\" and \\\\ \\u0041 at the end\","
        u" \"0123456789abcdef🍰0123456789abcdef\\n\"]"_qs},
    ReaderCase{"WholeNumbers", u"[0, -0, 7, -7, 999999999999999999, -999999999999999999]"_qs},
    ReaderCase{"Reals", u"[1.5, -0.0, 0.1, 1e5, 1E-5, 2.5e+3, -3.25E2, 123456789.123456789, 1e308]"_qs},
    ReaderCase{"WhiteSpaceEverywhere", u"\r\n\t [ 1 ,\n{ \"a\" :\t2 } ] \n"_qs},
    ReaderCase{"ScalarDocument", u"\"just text\""_qs},
    ReaderCase{"NestingAtTheLimit", nestedLists(kMaxJsonDepth)}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts the quick reader leaves alone: parseJson must still give the full parser's verdict.
class JsonUtf16ReaderDeclines : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(JsonUtf16ReaderDeclines, LeavesTheVerdictToTheFullParser)
{
    const QString& text = GetParam().text;
    // Checked by itself first, because the comparisons below would also hold if the reader had
    // accepted the text and happened to agree.
    EXPECT_FALSE(JsonUtf16Reader::read(text).has_value());
    const JsonParseResult viaText = parseJson(QStringView(text));
    const JsonParseResult full = parseJson(QByteArrayView(text.toUtf8()));
    EXPECT_EQ(viaText.ok(), full.ok());
    EXPECT_EQ(viaText.error, full.error);
    // The values must match after a failed parse as well, so both ways leave the same value
    // behind.
    EXPECT_TRUE(sameKinds(viaText.value, full.value)) << viaText.value.dump() << " vs " << full.value.dump();
}

// Declined does not mean invalid. 12345678901234567890 fits an unsigned 64-bit number and
// -9223372036854775808 is the smallest signed one, so the test asks for equal verdicts rather than
// for errors. One level past kMaxJsonDepth is declined while exactly that depth is read above,
// which pins the limit from both sides.
INSTANTIATE_TEST_SUITE_P(Cases, JsonUtf16ReaderDeclines, ::testing::Values(
    ReaderCase{"Empty", u""_qs},
    ReaderCase{"OnlySpace", u"  \n"_qs},
    ReaderCase{"ByteOrderMark", u"\uFEFF{\"a\": 1}"_qs},
    ReaderCase{"LongUnsigned", u"[12345678901234567890]"_qs},
    ReaderCase{"LongestSigned", u"[-9223372036854775808]"_qs},
    ReaderCase{"BeyondUnsigned", u"[123456789012345678901234567890]"_qs},
    ReaderCase{"RealOverflow", u"[1e400]"_qs},
    ReaderCase{"RealUnderflow", u"[1e-400]"_qs},
    ReaderCase{"NestingPastTheLimit", nestedLists(kMaxJsonDepth + 1)},
    ReaderCase{"TrailingText", uR"({"a": 1} x)"_qs},
    ReaderCase{"TwoValues", uR"({"a": 1} {"b": 2})"_qs},
    ReaderCase{"ControlCharacterInText", u"[\"a\tb\"]"_qs},
    ReaderCase{"UnknownEscape", uR"(["\x41"])"_qs},
    ReaderCase{"ShortUnicodeEscape", uR"(["\u12"])"_qs},
    ReaderCase{"LoneHighSurrogateEscape", uR"(["\ud800"])"_qs},
    ReaderCase{"LoneLowSurrogateEscape", uR"(["\udc00x"])"_qs},
    ReaderCase{"HighSurrogateThenOtherEscape", uR"(["\ud800\u0041"])"_qs},
    ReaderCase{"LeadingZero", u"[01]"_qs},
    ReaderCase{"BareFraction", u"[.5]"_qs},
    ReaderCase{"MissingFractionDigits", u"[1.]"_qs},
    ReaderCase{"MissingExponentDigits", u"[1e+]"_qs},
    ReaderCase{"LoneMinus", u"[-]"_qs},
    ReaderCase{"PlusSign", u"[+1]"_qs},
    ReaderCase{"CutLiteral", u"[tru]"_qs},
    ReaderCase{"TrailingCommaInList", u"[1,]"_qs},
    ReaderCase{"TrailingCommaInObject", uR"({"a": 1,})"_qs},
    ReaderCase{"MissingColon", uR"({"a" 1})"_qs},
    ReaderCase{"KeyNotText", u"{1: 2}"_qs},
    ReaderCase{"SingleQuotes", u"{'a': 1}"_qs},
    ReaderCase{"Unclosed", uR"({"a": [1, 2)"_qs},
    ReaderCase{"UnclosedText", uR"(["abc)"_qs}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonUtf16Reader, LoneSurrogatesInTextReadAsReplacementCharacters)
{
    // The question marks hold places 3 and 9 for the surrogates, since a string literal cannot
    // name a lone surrogate. If the text changes, both indexes must change with it.
    QString text = u"[\"a?b\", \"?\"]"_qs;
    text[3] = QChar(0xD800);
    text[9] = QChar(0xDC00);
    EXPECT_FALSE(JsonUtf16Reader::read(text).has_value());
    const JsonParseResult parsed = parseJson(QStringView(text));
    ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
    EXPECT_EQ(parsed.value, Json::parse(R"(["a\uFFFDb", "\uFFFD"])"));
}

} // namespace
