/*
 * Checks the text jsonTextForm gives for a JSON value: strings without their quotes, lists and
 * objects in brackets, and numbers that show whether they were whole or real. The first two tests
 * build their values with ordered_json::parse. The last goes through quillmere::parseJson, so it
 * checks both that the parser keeps the kind of a number and that the text form then shows it.
 */
#include <gtest/gtest.h>

#include "utils/json_text_form.h"
#include "utils/json.h"

using nlohmann::ordered_json;
using quillmere::jsonTextForm;

TEST(JsonTextForm, WritesEachKindOfValueTheWayImportersQuoteIt)
{
    const struct {
        const char* name;
        const char* json;
        QString text;
    } cases[] = {
        {"text is unchanged", R"("  Süß 🍰 ")", QStringLiteral("  Süß 🍰 ")},
        {"whole number", "42", QStringLiteral("42")},
        {"negative whole number", "-7", QStringLiteral("-7")},
        {"real keeps a digit after the point", "4.0", QStringLiteral("4.0")},
        {"real in shortest form", "0.1", QStringLiteral("0.1")},
        {"negative zero real", "-0.0", QStringLiteral("-0.0")},
        {"booleans", "[true, false]", QStringLiteral("[true, false]")},
        {"null", "null", QStringLiteral("null")},
        {"list", R"(["a", 1, 2.5])", QStringLiteral("[a, 1, 2.5]")},
        {"object keeps key order", R"({"b": 1, "a": [2, {"c": "x"}]})",
         QStringLiteral("{b: 1, a: [2, {c: x}]}")},
        {"empty containers", R"([[], {}])", QStringLiteral("[[], {}]")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // ordered_json keeps members in the order they were read, so the object case can expect b
        // before a; a sorting JSON type would turn them round.
        EXPECT_EQ(jsonTextForm(ordered_json::parse(c.json)), c.text);
    }
}

TEST(JsonTextForm, WalksVeryDeepListsWithoutRecursion)
{
    // Deep enough that one stack frame per level could exhaust the stack. Each level adds one
    // bracket on either side, so the text is 400,000 characters long.
    constexpr int depth = 200'000;
    const std::string json = std::string(depth, '[') + std::string(depth, ']');
    const QString text = jsonTextForm(ordered_json::parse(json));
    EXPECT_EQ(text.size(), 2 * depth);
    EXPECT_TRUE(text.startsWith(u"[[[") && text.endsWith(u"]]]"));
}

// Outside JSON keeps whether a number was written whole or real, and the text form shows it:
// other apps' values read as "45" and "45.0" differ.
TEST(JsonTextForm, ParsedNumbersKeepTheirKind)
{
    const struct {
        const char* json;
        const char* text;
        bool whole;
    } cases[] = {
        {"45", "45", true}, {"45.0", "45.0", false}, {"0", "0", true}, {"0.0", "0.0", false}, {"2.50", "2.5", false},
        {"1e2", "100.0", false}, {"-3", "-3", true}, {"18446744073709551615", "18446744073709551615", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const quillmere::JsonParseResult parsed = quillmere::parseJson(QByteArrayView(c.json));
        ASSERT_TRUE(parsed.ok());
        // is_number_integer is true for unsigned numbers too, so 18446744073709551615, too large
        // for a signed 64-bit number, still counts as whole. 1e2 has no point but its exponent
        // makes it real, hence "100.0".
        EXPECT_EQ(parsed.value.is_number_integer(), c.whole);
        EXPECT_EQ(jsonTextForm(parsed.value), QString::fromUtf8(c.text));
    }
}
