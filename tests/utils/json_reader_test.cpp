/*
 * Checks the member readers that return a value together with a presence: absent, null, wrong kind
 * or present. Small documents go through Json::parse, then the readers look up keys and the
 * presence is compared with what is expected. Further checks cover the values, the choice between
 * two spellings of a key, and the split between integers and numbers in general.
 */
#include "utils/json_reader.h"

#include <gtest/gtest.h>

namespace quillmere {

TEST(JsonReader, TellsAbsentNullWrongKindAndPresentApart)
{
    const Json object = Json::parse(R"({"text": "a", "nothing": null, "number": 3, "flag": true, "inner": {}})");
    const struct {
        const char* key;
        // Presence expected from the text, bool and object readers in turn. Null and absent come
        // out the same from the three of them; wrongKind depends on which one asks.
        JsonPresence text;
        JsonPresence boolean;
        JsonPresence inner;
    } cases[] = {
        {"text", JsonPresence::present, JsonPresence::wrongKind, JsonPresence::wrongKind},
        {"nothing", JsonPresence::null, JsonPresence::null, JsonPresence::null},
        {"number", JsonPresence::wrongKind, JsonPresence::wrongKind, JsonPresence::wrongKind},
        {"flag", JsonPresence::wrongKind, JsonPresence::present, JsonPresence::wrongKind},
        {"inner", JsonPresence::wrongKind, JsonPresence::wrongKind, JsonPresence::present},
        {"missing", JsonPresence::absent, JsonPresence::absent, JsonPresence::absent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(readJsonText(object, c.key).presence, c.text);
        EXPECT_EQ(readJsonBool(object, c.key).presence, c.boolean);
        EXPECT_EQ(readJsonObject(object, c.key).presence, c.inner);
    }
    EXPECT_EQ(readJsonText(object, "text").value, QStringLiteral("a"));
    // An array has no named members, so the answer is absent; wrongKind speaks of the member, not
    // of its container.
    EXPECT_EQ(readJsonText(Json::array(), "text").presence, JsonPresence::absent);
}

TEST(JsonReader, ReadsTheAliasOnlyWhereTheFirstSpellingIsAbsentOrNull)
{
    const Json object = Json::parse(R"({"a": null, "a_x": "alias", "b": "own", "b_x": "alias", "c": 1, "c_x": "alias"})");
    EXPECT_EQ(readJsonTextEither(object, "a", "a_x").value, QStringLiteral("alias"));
    EXPECT_EQ(readJsonTextEither(object, "b", "b_x").value, QStringLiteral("own"));
    // The 1 under c is neither absent nor null, so its wrong kind is reported and the text under
    // c_x does not hide it.
    EXPECT_TRUE(readJsonTextEither(object, "c", "c_x").isWrongKind());
}

} // namespace quillmere

namespace quillmere {

TEST(JsonReader, IntegersAreWholeJsonIntegersOnlyAndNumbersAnyNumber)
{
    // 4.0 is parsed as a real and so is no integer, although it is whole. 18446744073709551615 is
    // 2^64 - 1, past the signed 64-bit maximum, so it is refused as an integer yet still read as a
    // number.
    const Json object = Json::parse(R"({"int": 4, "negative": -3, "whole": 4.0, "real": 2048.9, "huge": 18446744073709551615,
        "text": "4", "list": [1]})");
    const struct {
        const char* key;
        JsonPresence integer;
        JsonPresence number;
    } cases[] = {
        {"int", JsonPresence::present, JsonPresence::present},
        {"negative", JsonPresence::present, JsonPresence::present},
        {"whole", JsonPresence::wrongKind, JsonPresence::present},
        {"real", JsonPresence::wrongKind, JsonPresence::present},
        {"huge", JsonPresence::wrongKind, JsonPresence::present},
        {"text", JsonPresence::wrongKind, JsonPresence::wrongKind},
        {"list", JsonPresence::wrongKind, JsonPresence::wrongKind},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(readJsonInteger(object, c.key).presence, c.integer);
        EXPECT_EQ(readJsonNumber(object, c.key).presence, c.number);
    }
    EXPECT_EQ(readJsonInteger(object, "negative").value, -3);
    EXPECT_DOUBLE_EQ(readJsonNumber(object, "real").value, 2048.9);
    EXPECT_TRUE(readJsonArray(object, "list").isPresent());
    EXPECT_TRUE(readJsonArray(object, "int").isWrongKind());
}

} // namespace quillmere
