/*
 * Checks the JSON layer from parsing through lookup to writing. Parsing is tested for its depth
 * limit, error texts, member order and time on wide objects; writing is compared byte by byte.
 * Conversions between UTF-16 and UTF-8 must replace broken sequences, and the getters must give a
 * fallback for a missing or mistyped member. A failed parse gives a null value with an error text,
 * so ok() is what tells it from a document that is itself null.
 */
#include <gtest/gtest.h>

#include "utils/json.h"
#include "support/slowdown.h"

#include <QElapsedTimer>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace quillmere;

namespace {

struct ParseCase {
    const char* name;
    QByteArray input;
    bool ok;
    const char* errorPart; // part of the error text when !ok
};

// GoogleTest prints the parameter through this operator, found because it shares the namespace of
// ParseCase. Printing the name keeps inputs of up to a million bytes out of the output.
std::ostream& operator<<(std::ostream& os, const ParseCase& c) { return os << c.name; }

class JsonParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(JsonParse, AcceptsValidInputAndExplainsInvalidInput)
{
    const ParseCase& c = GetParam();
    const JsonParseResult result = parseJson(QByteArrayView(c.input));
    EXPECT_EQ(result.ok(), c.ok) << result.error.toStdString();
    // A failure must leave a null value, not a half-built document, and its text must not begin
    // with the prefix nlohmann puts before its own exception messages.
    if (!c.ok) {
        EXPECT_TRUE(result.value.is_null());
        EXPECT_TRUE(result.error.contains(QLatin1String(c.errorPart))) << result.error.toStdString();
        EXPECT_FALSE(result.error.startsWith(QLatin1String("[json.exception")));
    }
}

QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

// The depth limit itself must pass and one level more must fail. The million opening brackets are
// also unclosed, so the expected error shows that depth is refused before the missing end is
// noticed. In the string case an escaped quote parts the two runs: a depth count that took it for
// the end of the string would start counting braces. The names become test names, so they are
// written without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, JsonParse, ::testing::Values(
    ParseCase{"Object", R"({"a":[1,2.5,"x",true,null]})", true, ""},
    ParseCase{"ByteOrderMark", "\xEF\xBB\xBF{\"a\":1}", true, ""},
    ParseCase{"BracketsInsideStringsDoNotCountAsNesting",
              "\"" + QByteArray(2000, '[') + "\\\"" + QByteArray(2000, '{') + "\"", true, ""},
    ParseCase{"NestingAtTheLimit", nested(kMaxJsonDepth), true, ""},
    ParseCase{"NestingPastTheLimit", nested(kMaxJsonDepth + 1), false, "nesting deeper"},
    ParseCase{"HostileNesting", QByteArray(1'000'000, '['), false, "nesting deeper"},
    ParseCase{"Empty", "", false, "unexpected end of input"},
    ParseCase{"Truncated", R"({"a":)", false, "unexpected end of input"},
    ParseCase{"TrailingText", R"({"a":1} x)", false, "line 1, column"},
    ParseCase{"InvalidUtf8InString", "[\"a\xFF\"]", false, "ill-formed UTF-8"},
    ParseCase{"LoneSurrogateEscape", R"(["\ud800"])", false, "surrogate"},
    ParseCase{"SingleQuotes", "{'a':1}", false, "syntax error"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both roads into parseJson: bytes, and UTF-16 text (read by its own quick reader).
struct JsonRoad {
    const char* name;
    std::function<JsonParseResult(const QByteArray&)> parse;
};

// Both entries take UTF-8, so a test can send the same document down either road. The text road's
// timing therefore includes QString::fromUtf8; its temporary string lives until parseJson returns,
// which keeps the view valid.
const JsonRoad kJsonRoads[] = {
    {"bytes", [](const QByteArray& utf8) { return parseJson(QByteArrayView(utf8)); }},
    {"text", [](const QByteArray& utf8) { return parseJson(QStringView(QString::fromUtf8(utf8))); }},
};

// Object 3, member 17 gives "member 3.17". The object number makes a mix-up between objects of a
// list visible.
std::string wideMemberKey(int object, int member)
{
    return "member " + std::to_string(object) + "." + std::to_string(member);
}

// Keys counting down, so an order kept by sorting would show.
QByteArray wideObjectText(int object, int members)
{
    // Object 0 with 3 members gives {"member 0.2":0,"member 0.1":1,"member 0.0":2}. The keys hold
    // nothing that needs escaping.
    std::string text = "{";
    for (int i = 0; i < members; ++i) {
        if (i > 0)
            text += ',';
        text += '"' + wideMemberKey(object, members - 1 - i) + "\":" + std::to_string(i);
    }
    text += '}';
    return QByteArray::fromStdString(text);
}

bool hasWideMembersInOrder(const Json& value, int object, int members)
{
    // The loop ends with the value's last member and would not notice missing ones, so the size is
    // compared first. The kind check must come before it.key(), which works for objects alone. The
    // loop then mirrors the countdown in wideObjectText.
    if (!value.is_object() || value.size() != size_t(members))
        return false;
    int i = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++i) {
        if (it.key() != wideMemberKey(object, members - 1 - i) || it.value() != Json(i))
            return false;
    }
    return true;
}

// A JSON-LD block of one object of 100,000 members took half a minute to read: each member was placed
// with a walk over the ones before it.
TEST(JsonWideObjects, ParseInTimeGrowingWithTheirSizeAndKeepTheirMemberOrder)
{
    // Both shapes hold 100,000 members, as 1 x 100,000 and as 1,000 x 100, so one time bound
    // serves both.
    const struct {
        const char* name;
        int objects; // 0: the document is one bare object
        int members;
    } shapes[] = {
        {"one object of 100,000 members", 0, 100'000},
        {"a list of 1,000 objects of 100 members", 1'000, 100},
    };
    for (const auto& shape : shapes) {
        QByteArray document;
        if (shape.objects == 0) {
            document = wideObjectText(0, shape.members);
        } else {
            document = "[";
            for (int o = 0; o < shape.objects; ++o)
                document += (o > 0 ? "," : "") + wideObjectText(o, shape.members);
            document += ']';
        }
        for (const JsonRoad& road : kJsonRoads) {
            SCOPED_TRACE(std::string(shape.name) + " as " + road.name);
            // Building the document and checking its members stay outside the measured time.
            QElapsedTimer clock;
            clock.start();
            const JsonParseResult parsed = road.parse(document);
            const qint64 elapsedMs = clock.elapsed();
            ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
            // A bound for slow machines: the linear read takes some tens of milliseconds, the old
            // one half a minute.
            EXPECT_LT(elapsedMs, 2000 * test::kSlowdown);
            if (shape.objects == 0) {
                EXPECT_TRUE(hasWideMembersInOrder(parsed.value, 0, shape.members));
            } else {
                ASSERT_TRUE(parsed.value.is_array());
                ASSERT_EQ(parsed.value.size(), size_t(shape.objects));
                for (int o = 0; o < shape.objects; ++o)
                    ASSERT_TRUE(hasWideMembersInOrder(parsed.value[size_t(o)], o, shape.members)) << "object " << o;
            }
        }
    }
}

TEST(JsonWideObjects, RepeatedKeyKeepsItsFirstPlaceAndTakesItsLastValue)
{
    const struct {
        const char* name;
        int distinct;
        std::vector<std::pair<int, const char*>> repeats; // (key, value) members after the distinct ones
    } cases[] = {
        {"few members", 3, {{0, "second"}, {2, "second"}, {0, "third"}}},
        {"just past a handful", 8, {{7, "second"}}},
        {"wide", 2'000, {{1'999, "second"}, {0, "second"}, {1'000, "second"}, {0, "third"}}},
    };
    for (const auto& c : cases) {
        // The members in reading order, and the object nlohmann's own operator[] makes of them.
        std::vector<std::pair<std::string, Json>> members;
        for (int i = 0; i < c.distinct; ++i)
            members.emplace_back("key " + std::to_string(i), Json(i));
        for (const auto& [key, value] : c.repeats)
            members.emplace_back("key " + std::to_string(key), Json(value));
        // Assigning through operator[] appends a new key and overwrites a known one in place. The
        // "few members" case ends as key 0 "third", key 1 the number 1, key 2 "second", in that
        // order.
        Json expected = Json::object();
        std::string text = "{";
        for (const auto& [key, value] : members) {
            expected[key] = value;
            text += (text.size() > 1 ? "," : "") + Json(key).dump() + ":" + value.dump();
        }
        text += '}';
        // The repeats name keys that already exist, so they must not raise the count.
        ASSERT_EQ(expected.size(), size_t(c.distinct));
        for (const JsonRoad& road : kJsonRoads) {
            SCOPED_TRACE(std::string(c.name) + " as " + road.name);
            const JsonParseResult parsed = road.parse(QByteArray::fromStdString(text));
            ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
            // dump writes members in their stored order, so equal text proves both order and
            // values.
            EXPECT_EQ(parsed.value.dump(), expected.dump());
        }
    }
}

TEST(JsonWrite, KeepsKeyOrderAndNonAsciiText)
{
    // Sorting would move alpha before zeta and x before y. The byte comparison also rules out
    // escaped non-ASCII text and added spaces.
    const QByteArray input = "{\"zeta\":1,\"alpha\":\"Crème brûlée 🍰\",\"mid\":{\"y\":[],\"x\":{}}}";
    const JsonParseResult parsed = parseJson(QByteArrayView(input));
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(writeJson(parsed.value), input);
}

TEST(JsonWrite, IndentsWithTwoSpacesLikeStringify)
{
    Json value = Json::object();
    value["name"] = "Soup";
    value["tags"] = Json::array({"a", 1});
    value["empty"] = Json::array();
    value["none"] = Json::object();
    EXPECT_EQ(writeJson(value, JsonStyle::Indented),
              QByteArray("{\n  \"name\": \"Soup\",\n  \"tags\": [\n    \"a\",\n    1\n  ],\n"
                         "  \"empty\": [],\n  \"none\": {}\n}"));
}

TEST(JsonWrite, NumbersKeepTheirKind)
{
    // Json(4.0) must not be written as 4, or reading it back would give an integer.
    // 9007199254740993 is 2^53 + 1, which a double would round to 9007199254740992. JSON has no
    // form for NaN or infinity, hence null.
    const struct {
        const char* name;
        Json value;
        const char* text;
    } cases[] = {
        {"integer", Json(4), "4"},
        {"whole real keeps a fraction", Json(4.0), "4.0"},
        {"real", Json(0.1), "0.1"},
        {"negative integer", Json(-12), "-12"},
        {"integer beyond 2^53 stays exact", Json(qint64(9007199254740993)), "9007199254740993"},
        {"small real", Json(1e-7), "1e-07"},
        {"large real", Json(1e21), "1e+21"},
        {"NaN", Json(std::nan("")), "null"},
        {"infinity", Json(std::numeric_limits<double>::infinity()), "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(writeJson(c.value), QByteArray(c.text));
    }
    // A real read from text stays a real when written back.
    EXPECT_EQ(writeJson(parseJson(QByteArrayView("[1E2,2]")).value), QByteArray("[100.0,2]"));
}

TEST(JsonWrite, InvalidUtf8InAStringWritesAsReplacementCharacter)
{
    // A strict nlohmann dump throws on such a string. Here the byte FF becomes EF BF BD, which is
    // U+FFFD in UTF-8, and the text before it survives.
    const Json value = Json::array({std::string("ok\xFF", 3)});
    EXPECT_EQ(writeJson(value), QByteArray("[\"ok\xEF\xBF\xBD\"]"));
}

TEST(JsonText, ConvertsUtf16ToUtf8ReplacingLoneSurrogates)
{
    // A lone half becomes one U+FFFD and its neighbour is kept, as the z after D83D shows. A low
    // half followed by a high one is no pair, so it gives two replacements.
    const struct {
        const char* name;
        QString text;
        QByteArray utf8;
    } cases[] = {
        {"ascii", QStringLiteral("abc"), "abc"},
        {"bmp", QStringLiteral("é中"), "\xC3\xA9\xE4\xB8\xAD"},
        {"non-bmp pair", QString::fromUtf16(u"\U0001F370"), "\xF0\x9F\x8D\xB0"},
        {"lone high", QString::fromUtf16(u"a\xD83Dz"), "a\xEF\xBF\xBDz"},
        {"lone low at end", QString::fromUtf16(u"a\xDF70"), "a\xEF\xBF\xBD"},
        {"reversed pair", QString::fromUtf16(u"\xDF70\xD83C"), "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"high at end", QString::fromUtf16(u"\xD83C"), "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string utf8 = toUtf8String(c.text);
        EXPECT_EQ(QByteArray(utf8.data(), qsizetype(utf8.size())), c.utf8);
        EXPECT_EQ(toJson(c.text).get<std::string>(), utf8);
    }
}

TEST(JsonText, ReadsInvalidUtf8AsReplacementCharacter)
{
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(fromUtf8String("a\xFF" "b"), QString::fromUtf16(u"a\uFFFDb"));
    EXPECT_EQ(fromUtf8String("\xF0\x9F\x8D\xB0"), QString::fromUtf16(u"\U0001F370"));
}

TEST(JsonText, ParsesUtf16TextWithNonBmpCharacters)
{
    const JsonParseResult result = parseJson(QStringView(u"{\"t\":\"🍰 ok\"}"));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(jsonString(result.value, "t"), QString::fromUtf16(u"🍰 ok"));
}

TEST(JsonGetters, GiveTheFallbackForMissingOrMistypedMembers)
{
    const Json object = parseJson(QByteArrayView(
        R"({"s":"text","i":3,"f":4.0,"h":4.5,"b":true,"n":null,"o":{"k":1},"a":[1],)"
        R"("u":18446744073709551615,"neg":-7})")).value;
    ASSERT_TRUE(object.is_object());

    const struct {
        const char* key;
        // The values "?", -1, -1.0 and false are the fallbacks passed below. jsonInt takes 4.0 as
        // 4, where readJsonInteger calls it a wrong kind, but refuses 4.5 and 2^64 - 1. As a
        // double that last value rounds to 2^64, and so does the literal, so the exact comparison
        // holds.
        QString string;
        qint64 integer;
        double real;
        bool boolean;
        bool isObject;
        bool isArray;
    } cases[] = {
        {"s", QStringLiteral("text"), -1, -1.0, false, false, false},
        {"i", QStringLiteral("?"), 3, 3.0, false, false, false},
        {"f", QStringLiteral("?"), 4, 4.0, false, false, false},
        {"h", QStringLiteral("?"), -1, 4.5, false, false, false},
        {"b", QStringLiteral("?"), -1, -1.0, true, false, false},
        {"n", QStringLiteral("?"), -1, -1.0, false, false, false},
        {"o", QStringLiteral("?"), -1, -1.0, false, true, false},
        {"a", QStringLiteral("?"), -1, -1.0, false, false, true},
        {"u", QStringLiteral("?"), -1, 18446744073709551615.0, false, false, false},
        {"neg", QStringLiteral("?"), -7, -7.0, false, false, false},
        {"missing", QStringLiteral("?"), -1, -1.0, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(jsonString(object, c.key, QStringLiteral("?")), c.string);
        EXPECT_EQ(jsonInt(object, c.key, -1), c.integer);
        EXPECT_EQ(jsonDouble(object, c.key, -1.0), c.real);
        EXPECT_EQ(jsonBool(object, c.key, false), c.boolean);
        // The o and a members hold one element each, so size 1 tells the real container from a
        // fallback. The fallback still has the requested kind, so a caller can loop over the
        // result without testing it.
        EXPECT_EQ(jsonObject(object, c.key).size() == 1, c.isObject);
        EXPECT_TRUE(jsonObject(object, c.key).is_object());
        EXPECT_EQ(jsonArray(object, c.key).size() == 1, c.isArray);
        EXPECT_TRUE(jsonArray(object, c.key).is_array());
    }
}

TEST(JsonGetters, ReadsStringElementsOfAnArray)
{
    // A mistyped element gives the fallback in its own place instead of being skipped, so four
    // tags give four texts.
    const Json tags = parseJson(QByteArrayView(R"(["Suppe", 3, "Crème", null])")).value;
    QStringList texts;
    for (const Json& tag : tags)
        texts.append(jsonStringValue(tag, QStringLiteral("-")));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Suppe"), QStringLiteral("-"), QStringLiteral("Crème"),
                                  QStringLiteral("-")}));
}

TEST(JsonGetters, ToleratesAValueThatIsNoObject)
{
    for (const Json& value : {Json(), Json(3), Json("s"), Json::array({1})}) {
        SCOPED_TRACE(value.dump());
        // A null pointer stands for "no such member", also when the value is no object, so a
        // lookup needs no kind check beforehand.
        EXPECT_EQ(jsonMember(value, "a"), nullptr);
        EXPECT_EQ(jsonString(value, "a", QStringLiteral("d")), QStringLiteral("d"));
        EXPECT_EQ(jsonInt(value, "a", 9), 9);
        // The fallback is true here and false in the table test above, so a getter that ignored it
        // would fail in one of the two.
        EXPECT_TRUE(jsonBool(value, "a", true));
    }
}

} // namespace
