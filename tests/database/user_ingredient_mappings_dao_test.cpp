// UserIngredientMappingsDao over a real file: how keys are normalised, replacing and removing
// a choice, and the watched map.
#include <gtest/gtest.h>

#include "database/user_ingredient_mappings_dao.h"
#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

class UserIngredientMappingsDaoTest : public ::testing::Test {
protected:
    void SetUp() override { m_t.open(); }
    // Reads the table past the DAO, so the tests see the keys as stored. The sorting gives the
    // expected lists a fixed order.
    QList<QVariantList> stored()
    {
        return m_t.raw().rows(
            QStringLiteral("SELECT ingredient, shopping_category_id FROM user_ingredient_mappings ORDER BY ingredient"));
    }

    // Comes before m_dao because the DAO's initialiser needs the database object; SetUp then opens
    // it before a test writes.
    TestDatabase m_t;
    UserIngredientMappingsDao m_dao{m_t.db()};
};

TEST_F(UserIngredientMappingsDaoTest, KeysAreLowerCasedAndTrimmedButKeepInnerBlanks)
{
    await(m_dao.setMapping(QStringLiteral(" Milk "), QStringLiteral("dairy")));
    // The double blank stays in the key, unlike in UsdaDao, which reduces "  Brown   Sugar " to
    // "brown sugar". The two normalisations can't be swapped without missing stored rows.
    await(m_dao.setMapping(QStringLiteral("brown  sugar"), QStringLiteral("cookingAndBaking")));
    // Letters outside ASCII must be lower-cased too. SQLite's built-in lower() would leave the "È"
    // as it is.
    await(m_dao.setMapping(QString::fromUtf8("CRÈME fraîche"), QStringLiteral("dairy")));
    EXPECT_EQ(stored(), (QList<QVariantList>{{"brown  sugar", "cookingAndBaking"}, {QString::fromUtf8("crème fraîche"), "dairy"},
                            {"milk", "dairy"}}));
}

TEST_F(UserIngredientMappingsDaoTest, SettingAKeyAgainReplacesItsCategoryAndTime)
{
    await(m_dao.setMapping(QStringLiteral("milk"), QStringLiteral("dairy")));
    // Moves the time on by a minute, so an updated_at left over from the first write would fail
    // the check below.
    m_t.clock().advanceMs(60000);
    await(m_dao.setMapping(QStringLiteral("MILK"), QStringLiteral("beverages")));
    EXPECT_EQ(stored(), (QList<QVariantList>{{"milk", "beverages"}}));
    // The column holds whole seconds while the clock gives milliseconds, hence the division by
    // 1000.
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT updated_at FROM user_ingredient_mappings")),
        QVariant(m_t.clock().nowMs() / 1000));
    const QList<UserIngredientMapping> all = await(m_dao.getAllMappings());
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.front().shoppingCategoryId, QStringLiteral("beverages"));
}

TEST_F(UserIngredientMappingsDaoTest, RemoveFindsTheKeyAndCountsWhatItDeleted)
{
    await(m_dao.setMapping(QStringLiteral("milk"), QStringLiteral("dairy")));
    // The argument is normalised as in setMapping, so " Milk" removes "milk". The second call
    // finds no row and reports 0 instead of failing.
    EXPECT_EQ(await(m_dao.removeMapping(QStringLiteral(" Milk"))), 1);
    EXPECT_EQ(await(m_dao.removeMapping(QStringLiteral("milk"))), 0);
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(UserIngredientMappingsDaoTest, TheWatchedMapFollowsEveryChange)
{
    // Declared before the stream, so it outlives the stream whose listener writes to it.
    QList<QHash<QString, QString>> seen;
    auto stream = m_dao.watchMappingsAsMap();
    stream->listen([&](const QHash<QString, QString>& map) { seen.append(map); });
    // Listening alone delivers the current map, here empty. Waiting for each delivery before the
    // next change ties each count to one step, and the assertion keeps back() from being called on
    // an empty list.
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 1; }));
    EXPECT_TRUE(seen.back().isEmpty());
    await(m_dao.setMapping(QStringLiteral("Milk"), QStringLiteral("dairy")));
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen.back(), (QHash<QString, QString>{{"milk", "dairy"}}));
    await(m_dao.removeMapping(QStringLiteral("milk")));
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 3; }));
    EXPECT_TRUE(seen.back().isEmpty());
}

} // namespace
