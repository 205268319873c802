/*
 * Exercises the nutrition record: its JSON form in both directions, addition, scaling and copying
 * with new metadata. Most checks walk the table from nutrientFields(), whose entries pair a JSON
 * key with a member pointer, so a nutrient added to the table is covered without a new test. Two
 * builders supply the data, one with every field filled and one random but repeatable. Metadata is
 * handled apart from the nutrients throughout: addition drops it, while scaling keeps it.
 */
#include "models/nutrition_data.h"

#include <gtest/gtest.h>

#include <random>

using namespace quillmere;

namespace nutrition_data_test {

// A parse failure is reported with its message but does not end the test, since EXPECT is used in
// a function that must return a value.
Json parsed(const char* text)
{
    JsonParseResult result = parseJson(QByteArrayView(text));
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    return result.value;
}

// Gives every nutrient a different value, so two swapped fields show up in a comparison. The
// amount grows before it is stored: the first field gets 2.5, the next 3.5 and so on. The
// milliseconds are 89 so that writing them needs a leading zero.
NutritionData fullRecord()
{
    NutritionData data;
    double v = 1.5;
    for (const auto& field : NutritionData::nutrientFields())
        data.*field.member = (v += 1.0);
    return data.copyWith({.servingSize = QStringLiteral("1 serving"),
                          .isEstimated = true,
                          .calculatedAt = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89)),
                          .matchedIngredients = 7,
                          .totalIngredients = 9,
                          .calculatedServings = 4});
}

// A record with each nutrient present or absent at random, and metadata now and then.
NutritionData randomRecord(std::mt19937& rng)
{
    // Draws 0, 1 or 2 with equal chance, so a nutrient is present about two times in three and the
    // metadata about one time in three.
    std::uniform_int_distribution<int> coin(0, 2);
    std::uniform_real_distribution<double> amount(0.0, 900.0);
    NutritionData data;
    for (const auto& field : NutritionData::nutrientFields()) {
        if (coin(rng) != 0)
            data.*field.member = amount(rng);
    }
    if (coin(rng) == 0)
        data = data.copyWith({.isEstimated = true, .calculatedServings = 3});
    return data;
}

} // namespace nutrition_data_test

using namespace nutrition_data_test;

TEST(NutritionData, EmptyRecordWritesAnEmptyObjectAndReadsBackEmpty)
{
    const NutritionData empty;
    EXPECT_EQ(writeJson(empty.toJson()), QByteArray("{}"));
    const NutritionDataReadResult read = NutritionData::fromJson(parsed("{}"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read.data, empty);
    EXPECT_FALSE(empty.isNotEmpty());
    EXPECT_FALSE(read.data->isNotEmpty());
}

TEST(NutritionData, OnlyTheSixMainNutrientsMakeARecordNotEmpty)
{
    // One nutrient is set at a time, and to zero, which shows that presence counts and not the
    // amount.
    for (const auto& field : NutritionData::nutrientFields()) {
        SCOPED_TRACE(field.key);
        NutritionData data;
        data.*field.member = 0.0;
        const std::string key = field.key;
        const bool main = key == "calories" || key == "protein" || key == "carbohydrates" ||
                          key == "fat" || key == "fiber" || key == "sugar";
        EXPECT_EQ(data.isNotEmpty(), main);
    }
    // Metadata alone does not make a record count as filled.
    EXPECT_FALSE(NutritionData{}.copyWith({.servingSize = QStringLiteral("1"), .isEstimated = true})
                     .isNotEmpty());
}

TEST(NutritionData, WritesFieldsInTableOrderAndReadsEveryOneBack)
{
    const NutritionData full = fullRecord();
    const Json json = full.toJson();
    // 35 nutrients from the table plus the 6 metadata keys.
    ASSERT_EQ(json.size(), 41u);
    // One iterator runs through both loops, so the metadata must follow directly after the last
    // nutrient. The check relies on the JSON object keeping the order in which keys were inserted.
    auto it = json.begin();
    for (const auto& field : NutritionData::nutrientFields())
        EXPECT_EQ((it++).key(), field.key);
    for (const char* key : {"servingSize", "isEstimated", "calculatedAt", "matchedIngredients",
                            "totalIngredients", "calculatedServings"})
        EXPECT_EQ((it++).key(), key);
    // A local time carries no zone suffix, and its 89 milliseconds are padded to three digits.
    EXPECT_EQ(json["calculatedAt"], "2026-03-04T05:06:07.089");
    EXPECT_EQ(json["calculatedServings"].is_number_integer(), true);

    // Goes through text and not just the Json value, so number formatting and parsing are part of
    // the round trip.
    const NutritionDataReadResult read = NutritionData::fromJson(parsed(writeJson(json).constData()));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(*read.data, full);
}

TEST(NutritionData, WritesAUtcTimeWithZAndKeepsItUtc)
{
    // The suffix is what separates this from a local time: without it, the text would be read back
    // as 03:04:05 local, another moment wherever local time differs from UTC.
    const NutritionData data{.calculatedAt = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC)};
    EXPECT_EQ(data.toJson()["calculatedAt"], "2026-01-02T03:04:05.000Z");
    const NutritionDataReadResult read = NutritionData::fromJson(data.toJson());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.data->calculatedAt, data.calculatedAt);
}

TEST(NutritionData, ReadsAWholeNumberNutrientAsAReal)
{
    // The parser yields an integer for 250, which the reader must accept for a real field; writing
    // it again gives 250.0.
    const NutritionDataReadResult read = NutritionData::fromJson(parsed(R"({"calories": 250})"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.data->calories, 250.0);
    EXPECT_EQ(writeJson(read.data->toJson()), QByteArray(R"({"calories":250.0})"));
}

TEST(NutritionData, NullAndUnknownKeysReadAsAbsent)
{
    // The valid fat at the end shows that reading carries on past nulls and unknown keys.
    const NutritionDataReadResult read = NutritionData::fromJson(
        parsed(R"({"calories": null, "servingSize": null, "calculatedAt": null, "flavour": "x", "fat": 2})"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read.data, NutritionData{.fat = 2.0});
}

// The name becomes part of the generated test's name, so it must be unique in its list and hold
// only letters, digits or underscores.
struct RefusedJson {
    const char* name;
    const char* json;
};

class NutritionDataRefuses : public testing::TestWithParam<RefusedJson> {};

// Refusal is total: no partly filled record comes back, even when other fields were valid.
TEST_P(NutritionDataRefuses, AValueOfTheWrongKindAndGivesNoRecord)
{
    const NutritionDataReadResult read = NutritionData::fromJson(parsed(GetParam().json));
    EXPECT_FALSE(read.ok());
    EXPECT_FALSE(read.data.has_value());
}

// The second case has a good fat before the bad sodium, so one wrong field costs the whole record.
// Counts must be JSON integers: 4.0 is refused although it is whole. 18446744073709551615 is 2^64
// - 1, which fits an unsigned 64-bit number but not a signed one.
INSTANTIATE_TEST_SUITE_P(
    NutritionData, NutritionDataRefuses,
    testing::Values(RefusedJson{"NumericStringNutrient", R"({"calories": "250"})"},
                    RefusedJson{"BooleanNutrient", R"({"fat": 1, "sodium": true})"},
                    RefusedJson{"RealServings", R"({"calculatedServings": 4.0})"},
                    RefusedJson{"FractionalMatched", R"({"matchedIngredients": 2.5})"},
                    RefusedJson{"StringTotal", R"({"totalIngredients": "3"})"},
                    RefusedJson{"IntegerBeyondSigned64Bits", R"({"totalIngredients": 18446744073709551615})"},
                    RefusedJson{"NumberCalculatedAt", R"({"calculatedAt": 12345})"},
                    RefusedJson{"NumberServingSize", R"({"servingSize": 1})"},
                    RefusedJson{"StringIsEstimated", R"({"isEstimated": "true"})"},
                    RefusedJson{"NotAnObject", R"([1, 2])"}),
    [](const auto& info) { return std::string(info.param.name); });

// An expected value of nullopt means that the text can't be read as a time and the field stays
// absent.
struct CalculatedAtText {
    const char* name;
    const char* text;
    std::optional<QDateTime> expected;
};

class NutritionDataCalculatedAt : public testing::TestWithParam<CalculatedAtText> {};

// Unlike a value of the wrong kind, a string that is no time does not fail the read; the calories
// check shows that the rest of the record survives.
TEST_P(NutritionDataCalculatedAt, ReadsLenientlyAndLeavesAnUnreadableTimeAbsent)
{
    const Json object = {{"calories", 1}, {"calculatedAt", GetParam().text}};
    const NutritionDataReadResult read = NutritionData::fromJson(object);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.data->calculatedAt, GetParam().expected);
    EXPECT_EQ(read.data->calories, 1.0);
}

// Text without a zone is local time, and a bare date means midnight. A fraction is cut to
// milliseconds, so .123456 gives 123. An offset is converted to UTC: 07:08:09+02:00 becomes
// 05:08:09.
INSTANTIATE_TEST_SUITE_P(
    NutritionData, NutritionDataCalculatedAt,
    testing::Values(
        CalculatedAtText{"Yesterday", "yesterday", std::nullopt},
        CalculatedAtText{"DateOnly", "2026-05-06", QDateTime(QDate(2026, 5, 6), QTime(0, 0))},
        CalculatedAtText{"SpaceSeparator", "2026-05-06 07:08:09", QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9))},
        CalculatedAtText{"Fraction", "2026-05-06T07:08:09.123456", QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9, 123))},
        CalculatedAtText{"Zone", "2026-05-06T07:08:09+02:00",
                         QDateTime(QDate(2026, 5, 6), QTime(5, 8, 9), Qt::UTC)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NutritionData, AddingCountsAnAbsentSideAsZeroAndDropsMetadata)
{
    // Both sides are marked as estimated, so the sum loses the flag even when the two agree on it.
    const NutritionData withCalories = NutritionData{.calories = 100}.copyWith(
        {.isEstimated = true, .calculatedServings = 4});
    const NutritionData other = NutritionData{.protein = 3}.copyWith(
        {.servingSize = QStringLiteral("1"), .isEstimated = true, .calculatedServings = 2});
    const NutritionData sum = withCalories + other;
    EXPECT_EQ(sum, (NutritionData{.calories = 100, .protein = 3}));
    // A nutrient absent on both sides stays absent and does not turn into zero.
    EXPECT_FALSE(sum.fiber.has_value());
}

TEST(NutritionData, AdditionIsPerNutrientAndCommutative)
{
    // The fixed seed gives the same records on every run, so a failing round can be repeated.
    std::mt19937 rng(37);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const NutritionData a = randomRecord(rng);
        const NutritionData b = randomRecord(rng);
        const NutritionData sum = a + b;
        EXPECT_EQ(sum, b + a);
        EXPECT_FALSE(sum.isEstimated || sum.calculatedServings || sum.servingSize ||
                     sum.calculatedAt || sum.matchedIngredients || sum.totalIngredients);
        for (const auto& field : NutritionData::nutrientFields()) {
            const auto& x = a.*field.member;
            const auto& y = b.*field.member;
            // A nutrient is present in the sum when either side has it. The amounts can be
            // compared exactly because the expected value comes from the same single addition.
            ASSERT_EQ((sum.*field.member).has_value(), x || y) << field.key;
            if (x || y)
                EXPECT_EQ(*(sum.*field.member), x.value_or(0) + y.value_or(0)) << field.key;
        }
        // The empty record adds nothing but takes the metadata away.
        NutritionData bare = a;
        // Clears whatever metadata randomRecord may have set; the nutrients must come through the
        // addition unchanged.
        bare.servingSize.reset();
        bare.isEstimated.reset();
        bare.calculatedServings.reset();
        EXPECT_EQ(a + NutritionData{}, bare);
    }
}

TEST(NutritionData, ScalingMultipliesPresentNutrientsAndKeepsMetadata)
{
    std::mt19937 rng(1337);
    std::uniform_real_distribution<double> factors(0.0, 5.0);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const NutritionData a = randomRecord(rng);
        // Round 0 uses factor zero, where a present nutrient must become 0.0 and not vanish.
        const double factor = round == 0 ? 0.0 : factors(rng);
        const NutritionData s = a.scaled(factor);
        EXPECT_EQ(s.isEstimated, a.isEstimated);
        EXPECT_EQ(s.calculatedServings, a.calculatedServings);
        for (const auto& field : NutritionData::nutrientFields()) {
            const auto& before = a.*field.member;
            ASSERT_EQ((s.*field.member).has_value(), before.has_value()) << field.key;
            if (before)
                EXPECT_DOUBLE_EQ(*(s.*field.member), *before * factor) << field.key;
        }
    }
    const NutritionData full = fullRecord();
    // Multiplying by one is exact, so whole records can be compared, metadata included.
    EXPECT_EQ(full.scaled(1.0), full);
    EXPECT_EQ(full.scaled(0.5).calories, *full.calories / 2);
    EXPECT_EQ(full.scaled(0).water, 0.0);
}

TEST(NutritionData, CopyWithReplacesOnlyTheMetadataGiven)
{
    const NutritionData full = fullRecord();
    // An option left out keeps the old value, so setting the total back to the original must give
    // the first record again.
    const NutritionData copy = full.copyWith({.totalIngredients = 12});
    EXPECT_EQ(copy.totalIngredients, 12);
    EXPECT_EQ(copy.matchedIngredients, full.matchedIngredients);
    EXPECT_EQ(copy.copyWith({.totalIngredients = full.totalIngredients}), full);
}
