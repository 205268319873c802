/*
 * Checks how values are read out of a pulled JSON row and which bad input is tolerated. Dates that
 * cannot be read become none, whereas text, booleans, lists and ids of the wrong type throw
 * PulledPageError. The date cases share one parameterised body; two plain tests cover the other
 * types, the extraction of rows from a page, and id prefixes.
 */
#include "services/sync/pulled_row.h"

#include "support/param_name.h"
#include "support/scoped_local_zone.h"

#include <gtest/gtest.h>

namespace quillmere {

namespace pulled_row_test {

struct DateCase {
    const char* name;
    // Pasted unchanged into the JSON source, so a text value must bring its own quotes.
    const char* json; // the value of "at"
    // Without a value, dateNullable() must give none and date() must fall back to 0, the epoch.
    std::optional<qint64> expectedMs;
};

class PulledDates : public ::testing::TestWithParam<DateCase> {};

// 2024-05-01T10:00:00Z
constexpr qint64 kAt = 1'714'557'600'000;

TEST_P(PulledDates, ReadIsoTextOrIntegerMillisecondsAndAnythingElseAsNone)
{
    // Text without a zone is read as local time, so the zone is fixed first: 12:00 in Berlin on 1
    // May is 10:00 UTC, which is kAt.
    const test::ScopedLocalZone zone("Europe/Berlin");
    const DateCase& c = GetParam();
    const Json row = Json::parse(std::string(R"({"id": "r1", "at": )") + c.json + "}");
    const PulledRow reader(row, "recipes");
    const std::optional<QDateTime> nullable = reader.dateNullable("at");
    // Must be an ASSERT, because the next check dereferences the optional.
    ASSERT_EQ(nullable.has_value(), c.expectedMs.has_value());
    if (c.expectedMs)
        EXPECT_EQ(nullable->toMSecsSinceEpoch(), *c.expectedMs);
    EXPECT_EQ(reader.date("at").toMSecsSinceEpoch(), c.expectedMs.value_or(0));
}

// Digits beyond milliseconds are cut, not rounded: .250999 gives 250. A real number is refused
// even when its size would fit a date.
INSTANTIATE_TEST_SUITE_P(Cases, PulledDates, ::testing::Values(
    DateCase{"UtcWithMilliseconds", R"("2024-05-01T10:00:00.250Z")", kAt + 250},
    DateCase{"UtcWithMicroseconds", R"("2024-05-01T10:00:00.250999Z")", kAt + 250},
    DateCase{"WithAnOffset", R"("2024-05-01T12:00:00+02:00")", kAt},
    DateCase{"WithoutAZoneIsLocalTime", R"("2024-05-01T12:00:00")", kAt},
    DateCase{"IntegerMilliseconds", "1714557600000", kAt},
    DateCase{"ARealIsNoDate", "1714557600000.5", std::nullopt},
    DateCase{"ABooleanIsNoDate", "true", std::nullopt},
    DateCase{"UnparsableText", R"("next tuesday")", std::nullopt},
    DateCase{"Null", "null", std::nullopt}),
    test::ParamName());

TEST(PulledRow, AMissingKeyReadsAsNoneAndAWrongTypeFailsThePage)
{
    const Json row = Json::parse(R"({"id": "r1", "title": 5, "rating": 4.7, "isFavorite": "yes", "tags": {}})");
    const PulledRow reader(row, "recipes");
    EXPECT_EQ(reader.text("notes"), std::nullopt);
    // Unlike the date reader, integer() accepts a real number and drops its fraction, so 4.7 reads
    // as 4.
    EXPECT_EQ(reader.integer("rating"), 4);
    // The cast to void discards the result openly, as only the exception matters here.
    EXPECT_THROW(static_cast<void>(reader.text("title")), PulledPageError);
    EXPECT_THROW(static_cast<void>(reader.boolean("isFavorite")), PulledPageError);
    EXPECT_THROW(static_cast<void>(reader.list("tags")), PulledPageError);

    EXPECT_THROW(static_cast<void>(PulledRow(Json::parse(R"({"name": "x"})"), "tags").id()), PulledPageError);
    EXPECT_THROW(static_cast<void>(PulledRow(Json::parse(R"({"id": 7})"), "tags").id()), PulledPageError);
}

TEST(PulledRow, TableValuesThatAreNoListReadAsEmptyAndNonObjectsAreDropped)
{
    // An object, a number and a missing key each give no rows; of the five entries in "c", the two
    // objects remain.
    const Json page = Json::parse(R"({"a": {"id": "x"}, "b": 3, "c": [1, {"id": "y"}, "z", null, {"id": "w"}]})");
    EXPECT_TRUE(PulledRow::rowsOf(jsonMember(page, "a")).empty());
    EXPECT_TRUE(PulledRow::rowsOf(jsonMember(page, "b")).empty());
    EXPECT_TRUE(PulledRow::rowsOf(jsonMember(page, "missing")).empty());
    EXPECT_EQ(PulledRow::rowsOf(jsonMember(page, "c")).size(), 2u);
    // Both prefixes go, so the id is what follows the last colon; an id without a colon is
    // returned unchanged.
    EXPECT_EQ(PulledRow::bareId(QStringLiteral("u1:fam:tag_vegan")), QStringLiteral("tag_vegan"));
    EXPECT_EQ(PulledRow::bareId(QStringLiteral("tag_vegan")), QStringLiteral("tag_vegan"));
}

} // namespace pulled_row_test

} // namespace quillmere
