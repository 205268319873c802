// UsdaDao over a real file: the ranked local search (filter, score terms, the 200-row cap), the
// food cache upserts, the shipped-food flag and the saved ingredient-to-food choices.
#include <gtest/gtest.h>

#include "database/usda_dao.h"
#include "support/param_name.h"
#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// Builds a row complete enough to be stored: leaving out nutrientsJson makes a write fail, as
// BundledBatchWithABadFoodStoresNone shows. The flag defaults to shipped, so tests pass false for
// a food that came from the server.
UsdaFoodsCompanion food(qint64 id, const QString& description, bool bundled = true)
{
    UsdaFoodsCompanion row;
    row.fdcId = id;
    row.description = description;
    row.nutrientsJson = QStringLiteral("{\"1008\":52}");
    row.isBundled = bundled;
    return row;
}

class UsdaDaoTest : public ::testing::Test {
protected:
    void SetUp() override { m_t.open(); }
    // Runs the DAO search to its end and keeps the descriptions in the order returned, so a test
    // can check filter, ranking and limit with one list comparison.
    QStringList search(const QString& query, int limit = 10)
    {
        QStringList found;
        for (const UsdaFood& row : await(m_dao.searchLocalFoods(query, limit)))
            found.append(row.description);
        return found;
    }

    // Must stay declared above m_dao, whose initialiser calls m_t.db(). The DAO is built before
    // SetUp opens the database, so it may not be used until then.
    TestDatabase m_t;
    UsdaDao m_dao{m_t.db()};
};

struct ScoreCase {
    const char* name;
    const char* description;
    bool bundled;
    const char* query;
    // Lower is better: an exact shipped match sits near -2000, while a branded food ends above
    // 500.
    double score;
};

class UsdaSearchScore : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(UsdaSearchScore, AddsUpItsTerms)
{
    UsdaFood row;
    row.description = QString::fromUtf8(GetParam().description);
    row.isBundled = GetParam().bundled;
    // Called on the class with a hand-made row, so the scoring is checked without opening a
    // database.
    EXPECT_DOUBLE_EQ(UsdaDao::searchScore(row, QString::fromUtf8(GetParam().query)), GetParam().score);
}

// The totals fit half a point per character, -200 for a shipped food, -800 for starting with the
// query and a further -1000 for equalling it. "Egg" shipped gives 1.5 - 200 - 800 - 1000 =
// -1998.5, and from the server -1798.5. "Egg, whole, raw, fresh" has 22 characters and three
// commas: 11 + 60 - 1000 = -929. "Kraft cheese, kraft" has 19 characters and names the brand
// twice, yet pays once: 9.5 + 500 = 509.5.
INSTANTIATE_TEST_SUITE_P(Terms, UsdaSearchScore,
    ::testing::Values(ScoreCase{"ExactShippedFood", "Egg", true, "egg", -1998.5},
        ScoreCase{"StartsWithQuery", "Eggs, scrambled", true, "egg", -992.5},
        ScoreCase{"ThreeCommasCost60", "Egg, whole, raw, fresh", true, "egg", -929},
        ScoreCase{"TwoCommasCostNothing", "Egg, whole, raw", true, "egg", -992.5},
        ScoreCase{"ServerFoodLacksTheShippedBonus", "Egg", false, "egg", -1798.5},
        ScoreCase{"BrandCosts500Once", "Kraft cheese, kraft", false, "cheese", 509.5},
        ScoreCase{"RestaurantCosts500", "Restaurant, egg roll", false, "egg", 510}),
    ParamName());

TEST_F(UsdaDaoTest, SearchRanksShippedExactMatchesFirst)
{
    // Stored worst match first, so neither insertion order nor id order could pass for the
    // ranking.
    await(m_dao.insertBundledFoods({food(3, QStringLiteral("Egg, whole, raw, fresh")),
        food(2, QStringLiteral("Eggs, scrambled")), food(1, QStringLiteral("Egg"))}));
    // Blanks around the query and its case don't count. The scores behind this order are -1998.5,
    // -992.5 and -929.
    EXPECT_EQ(search(QStringLiteral("  EGG ")), (QStringList{"Egg", "Eggs, scrambled", "Egg, whole, raw, fresh"}));
    // The limit cuts after ranking: the food dropped is the worst match, though it was inserted
    // first.
    EXPECT_EQ(search(QStringLiteral("egg"), 2), (QStringList{"Egg", "Eggs, scrambled"}));
}

TEST_F(UsdaDaoTest, OneWordQueriesDropSideMatchesThatTwoWordsKeep)
{
    await(m_dao.upsertFood(food(1, QStringLiteral("Butter, salted"))));
    // A lone word found just behind the comma is taken for a side match and dropped. With two
    // words the same row stays, and their order need not follow the description.
    EXPECT_TRUE(search(QStringLiteral("salted")).isEmpty());
    EXPECT_EQ(search(QStringLiteral("salted butter")), QStringList{"Butter, salted"});
}

TEST_F(UsdaDaoTest, EveryWordMustOccurInTheDescriptionOrTheKeywords)
{
    auto withKeywords = food(1, QStringLiteral("Chickpeas"));
    withKeywords.searchKeywords = std::optional(QStringLiteral("Garbanzo beans"));
    await(m_dao.upsertFood(withKeywords));
    await(m_dao.upsertFood(food(2, QStringLiteral("Beans, green"))));
    EXPECT_EQ(search(QStringLiteral("garbanzo")), QStringList{"Chickpeas"});
    // Both words come from the keywords here. "Beans, green" has the first but not the second, so
    // one matching word is not enough.
    EXPECT_EQ(search(QStringLiteral("beans garbanzo")), QStringList{"Chickpeas"});
    EXPECT_TRUE(search(QStringLiteral("beans red")).isEmpty());
}

TEST_F(UsdaDaoTest, PercentAndUnderscoreInAQueryMatchOnlyThemselves)
{
    await(m_dao.upsertFood(food(1, QStringLiteral("Milk 2 fat"))));
    await(m_dao.upsertFood(food(2, QStringLiteral("Milk 2% fat"))));
    // In an SQL LIKE pattern % and _ are wildcards. Unescaped, "2%" would also find "Milk 2 fat",
    // and "milk_" would match the blank after "Milk" in both rows.
    EXPECT_EQ(search(QStringLiteral("2%")), QStringList{"Milk 2% fat"});
    EXPECT_TRUE(search(QStringLiteral("milk_")).isEmpty());
}

TEST_F(UsdaDaoTest, OnlyTheFirst200MatchesInShippedThenShortOrderAreRanked)
{
    QList<UsdaFoodsCompanion> foods;
    // The number is padded to three digits, 000 to 199, so these descriptions are equally long and
    // length can't favour one over another.
    for (int i = 0; i < 200; ++i)
        foods.append(food(1000 + i, QStringLiteral("Apple, long shipped description number %1").arg(i, 3, 10, QLatin1Char('0'))));
    // Shorter and a better match, but from the server: sorted behind every shipped row.
    for (int i = 0; i < 50; ++i)
        foods.append(food(5000 + i, QStringLiteral("Apple %1").arg(i), false));
    // The 50 server rows go in through the same call, so the test relies on the flag being stored
    // as the row carries it.
    await(m_dao.insertBundledFoods(foods));
    // The limit of 300 is above both the cap and the 250 matches, so a result of 200 can come from
    // the cap alone.
    const QStringList found = search(QStringLiteral("apple"), 300);
    EXPECT_EQ(found.size(), 200);
    // The comma tells the two groups apart: the shipped descriptions have one, "Apple 0" to "Apple
    // 49" don't.
    EXPECT_TRUE(std::all_of(found.begin(), found.end(), [](const QString& d) { return d.contains(u','); }));
}

TEST_F(UsdaDaoTest, BundledBatchWithABadFoodStoresNone)
{
    UsdaFoodsCompanion broken;
    broken.fdcId = 9;
    broken.description = QStringLiteral("no nutrients");
    // The good food comes first in the list, so an empty table afterwards shows that its write was
    // undone too.
    EXPECT_FALSE(errorOf(m_dao.insertBundledFoods({food(1, QStringLiteral("Egg")), broken})).isEmpty());
    EXPECT_EQ(m_t.raw().count(QStringLiteral("usda_foods")), 0);
    EXPECT_FALSE(await(m_dao.hasBundledData()));
}

TEST_F(UsdaDaoTest, AServerResultReplacesAShippedFoodButKeepsItsCachingTime)
{
    await(m_dao.insertBundledFoods({food(1, QStringLiteral("Egg"))}));
    EXPECT_TRUE(await(m_dao.hasBundledData()));
    // Read before the clock moves on by an hour; a cached_at rewritten by the upsert would differ
    // from it.
    const QVariant cachedAt = m_t.raw().scalar(QStringLiteral("SELECT cached_at FROM usda_foods"));
    m_t.clock().advanceMs(3600000);
    auto fromServer = food(1, QStringLiteral("Egg, whole"), false);
    fromServer.servingSize = std::optional(50.0);
    await(m_dao.upsertFood(fromServer));
    EXPECT_EQ(m_t.raw().rows(QStringLiteral("SELECT description, is_bundled, serving_size, cached_at FROM usda_foods")),
        (QList<QVariantList>{{"Egg, whole", 0, 50.0, cachedAt}}));
    // The one shipped row now carries the server's flag, so the table no longer counts as holding
    // shipped data.
    EXPECT_FALSE(await(m_dao.hasBundledData()));
}

TEST_F(UsdaDaoTest, SavedChoicesAreKeyedByTheNormalisedNameAndReplaced)
{
    await(m_dao.upsertFood(food(7, QStringLiteral("Sugars, brown"))));
    // An older choice written directly, with a portion and a creation time that saveMapping
    // doesn't take, to show which columns survive replacement.
    m_t.raw().exec(QStringLiteral("INSERT INTO ingredient_usda_mappings (ingredient_name, fdc_id, grams_per, "
                                  "portion_description, created_at) VALUES ('brown sugar', 1, 4.2, 'tsp', 77)"));
    await(m_dao.saveMapping(7, QStringLiteral("  Brown   Sugar ")));
    // The name is trimmed, lower-cased and its inner blanks reduced to one, so it hits the
    // existing row. The portion belonged to food 1 and is cleared to NULL, while created_at stays
    // 77.
    EXPECT_EQ(m_t.raw().rows(QStringLiteral("SELECT ingredient_name, fdc_id, grams_per, portion_description, created_at "
                                            "FROM ingredient_usda_mappings")),
        (QList<QVariantList>{{"brown sugar", 7, QVariant(), QVariant(), 77}}));
    const auto found = await(m_dao.getMappingWithFood(QStringLiteral("brown sugar")));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->mapping.fdcId, 7);
    ASSERT_TRUE(found->food.has_value());
    EXPECT_EQ(found->food->description, QStringLiteral("Sugars, brown"));
}

TEST_F(UsdaDaoTest, AChoiceOfAnUncachedFoodComesWithoutFood)
{
    // Food 42 is never cached. The choice must still be saved and found, with an empty food, which
    // differs from "cumin", where there is no choice at all.
    await(m_dao.saveMapping(42, QStringLiteral("Saffron")));
    const auto found = await(m_dao.getMappingWithFood(QStringLiteral("SAFFRON")));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->mapping.fdcId, 42);
    EXPECT_FALSE(found->food.has_value());
    EXPECT_FALSE(await(m_dao.getMappingWithFood(QStringLiteral("cumin"))).has_value());
}

TEST_F(UsdaDaoTest, ManySavedChoicesAreReadTogetherUnderTheNamesAsGiven)
{
    await(m_dao.upsertFood(food(7, QStringLiteral("Sugars, brown"))));
    await(m_dao.saveMapping(7, QStringLiteral("brown sugar")));
    await(m_dao.saveMapping(42, QStringLiteral("saffron")));
    QStringList names{QStringLiteral(" Brown  Sugar"), QStringLiteral("brown sugar"), QStringLiteral("SAFFRON"),
        QStringLiteral("cumin")};
    // More names than one read binds, so the read goes in pieces.
    for (int i = 0; i < 600; ++i)
        names.append(QStringLiteral("spice %1").arg(i));
    const QMap<QString, MappingWithFood> found = await(m_dao.getMappingsWithFood(names));
    // Two spellings of one stored name give two entries, and names without a choice give none.
    // QMap sorts keys by code unit: blank, then "S", then "b".
    EXPECT_EQ(found.keys(), (QStringList{QStringLiteral(" Brown  Sugar"), QStringLiteral("SAFFRON"),
                                QStringLiteral("brown sugar")}));
    ASSERT_TRUE(found.value(QStringLiteral(" Brown  Sugar")).food.has_value());
    EXPECT_EQ(found.value(QStringLiteral("brown sugar")).food->description, QStringLiteral("Sugars, brown"));
    EXPECT_EQ(found.value(QStringLiteral("SAFFRON")).mapping.fdcId, 42);
    EXPECT_FALSE(found.value(QStringLiteral("SAFFRON")).food.has_value());
    EXPECT_TRUE(await(m_dao.getMappingsWithFood({})).isEmpty());
}

} // namespace
