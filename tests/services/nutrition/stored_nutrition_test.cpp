/*
 * Checks how stored nutrition text is read back: a JSON object whose members have the right kinds
 * gives a record, and absent or unusable text gives an empty optional.
 */
#include "services/nutrition/stored_nutrition.h"

#include <gtest/gtest.h>

using namespace quillmere;

TEST(StoredNutrition, ReadsAStoredRecord)
{
    const auto data = readStoredNutrition(QStringLiteral(R"({"calories":812.5,"calculatedServings":4})"));
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->calories, 812.5);
    EXPECT_EQ(data->calculatedServings, 4);
}

TEST(StoredNutrition, ReadsAnythingUnreadableAsNoNutrition)
{
    // One bad member rejects the whole record: the sound calories of 1 do not survive servings
    // written as 4.0, which is a real and not an integer.
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"absent", std::nullopt},
        {"empty text", QString()},
        {"not JSON", QStringLiteral("{calories: 3")},
        {"trailing text", QStringLiteral("{} x")},
        {"an array", QStringLiteral("[{\"calories\":1}]")},
        {"a number", QStringLiteral("12")},
        {"a value of the wrong kind", QStringLiteral(R"({"calories":"250"})")},
        {"servings as a real", QStringLiteral(R"({"calories":1,"calculatedServings":4.0})")},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(readStoredNutrition(text).has_value());
    }
}

TEST(StoredNutrition, AnEmptyObjectIsAnEmptyRecordNotNoNutrition)
{
    const auto data = readStoredNutrition(QStringLiteral("{}"));
    ASSERT_TRUE(data.has_value());
    EXPECT_FALSE(data->isNotEmpty());
}
