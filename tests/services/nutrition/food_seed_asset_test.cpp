/*
 * Checks the bundled food list itself as well as its way into the database. The first test parses
 * the file and examines each row on its own; the second seeds the list through the food service
 * and compares the stored row count with the parsed one, then searches it. Both start from the
 * same path, so they judge the same data.
 */
#include "services/nutrition/usda_seed_asset.h"
#include "services/nutrition/usda_service.h"

#include "support/await_task.h"
#include "support/data_paths.h"
#include "support/food_service_harness.h"
#include "support/log_capture.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace quillmere {
namespace food_seed_asset_test {

QString assetPath()
{
    return test::sourceDir() + QStringLiteral("/assets/data/common_ingredients.json");
}

QByteArray assetBytes()
{
    QFile file(assetPath());
    // A file that cannot be opened gives empty bytes, so the trouble shows up in the tests' checks
    // on the parse and not here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(FoodSeedAsset, EveryFoodHasItsOwnIdADescriptionAndCalories)
{
    const UsdaSeedAssetParseResult parsed = parseUsdaSeedAsset(assetBytes());
    ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
    EXPECT_GT(parsed.rows.size(), 5000);
    QSet<qint64> ids;
    for (const UsdaFoodsCompanion& row : parsed.rows) {
        SCOPED_TRACE(row.fdcId.value());
        EXPECT_FALSE(ids.contains(row.fdcId.value()));
        ids.insert(row.fdcId.value());
        EXPECT_FALSE(row.description.value().isEmpty());
        EXPECT_EQ(row.dataType.value(), QStringLiteral("SR Legacy"));
        // The row is copied into the shape of a stored food so that calories are read by
        // fromDatabase from the nutrient JSON, not by a parser of the test's own.
        UsdaFood stored;
        stored.fdcId = row.fdcId.value();
        stored.description = row.description.value();
        stored.nutrientsJson = row.nutrientsJson.value();
        const std::optional<double> calories = UsdaFoodResult::fromDatabase(stored).calories();
        ASSERT_TRUE(calories);
        // Zero is allowed, as some foods have no calories; only an absent value fails, one line
        // up.
        EXPECT_GE(*calories, 0);
    }
}

TEST(FoodSeedAsset, EveryRowSeedsAndButterReadsAsUsdaGivesIt)
{
    const UsdaSeedAssetParseResult parsed = parseUsdaSeedAsset(assetBytes());
    ASSERT_TRUE(parsed.ok());
    test::FoodServiceHarness harness(assetPath());
    // Must exist before initialize runs, because the line checked below is logged during that
    // call.
    test::LogCapture log;
    test::await(harness.service().initialize());
    EXPECT_TRUE(log.lines().contains(QStringLiteral("Loaded %1 bundled ingredients").arg(parsed.rows.size())));
    EXPECT_EQ(harness.raw().count(QStringLiteral("usda_foods")), parsed.rows.size());

    // The limit of 1 makes this a test of ranking too: salted butter has to come first among all
    // foods that match.
    const QList<UsdaFoodResult> foods = test::await(harness.service().searchFoods(QStringLiteral("butter"), 1));
    ASSERT_EQ(foods.size(), 1);
    const UsdaFoodResult& butter = foods[0];
    EXPECT_EQ(butter.description, QStringLiteral("Butter, salted"));
    EXPECT_EQ(butter.calories(), 717.0);
    // Vitamin A as retinol activity equivalents and D in micrograms, converted from SR's IU.
    EXPECT_NEAR(butter.nutrients.value(1106), 684, 0.5);
    EXPECT_EQ(butter.nutrients.value(1114), 1.5);
    // The search was answered from the seeded rows alone, without a request to the server.
    EXPECT_EQ(harness.server().requestCount(), 0);
}

} // namespace food_seed_asset_test
} // namespace quillmere
