#include "database/app_database.h"
#include "database/cookbook_dao.h"
#include "database/custom_taxonomy_dao.h"
#include "services/recipes/custom_taxonomy_lists.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace custom_taxonomy_lists_test {

using namespace quillmere;
using namespace quillmere::test;

template <typename Row>
QStringList namesOf(const QList<Row>& rows)
{
    QStringList names;
    for (const Row& row : rows)
        names.append(row.name);
    return names;
}

// Two cookbooks, each with custom entries of both kinds, stored out of order.
class CustomTaxonomyReading : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* cookbook : {"kitchen", "garden"}) {
            const QString id = QString::fromLatin1(cookbook);
            await(CookbookDao(database.db()).insertCookbook(CookbooksCompanion::insert(id, id)));
            for (const char* name : {"Supper", "Brunch"}) {
                const QString entry = QString::fromLatin1(name);
                await(taxonomy.insertEntry<TaxonomyKind::Course>(
                    CustomCoursesCompanion::insert(id + QStringLiteral("_course_") + entry, id, id + QLatin1Char(' ') + entry)));
            }
            await(taxonomy.insertEntry<TaxonomyKind::Category>(
                CustomCategoriesCompanion::insert(id + QStringLiteral("_cat"), id, id + QStringLiteral(" Zest"))));
        }
    }

    TestDatabase database;
    CustomTaxonomyDao taxonomy{database.db()};
};

TEST_F(CustomTaxonomyReading, ReadsBothKindsOfTheOneCookbookByName)
{
    const std::optional<CustomTaxonomyLists> lists = await(readCustomTaxonomy(taxonomy, QStringLiteral("kitchen")));
    ASSERT_TRUE(lists);
    EXPECT_EQ(namesOf(lists->courses), QStringList({"kitchen Brunch", "kitchen Supper"}));
    EXPECT_EQ(namesOf(lists->categories), QStringList({"kitchen Zest"}));
}

// Half a reading (courses without categories) would count known entries as unfiled.
TEST_F(CustomTaxonomyReading, AnUnreadableListGivesNothingAndIsLogged)
{
    database.raw().exec(QStringLiteral("DROP TABLE custom_categories;"));
    LogCapture log;
    EXPECT_FALSE(await(readCustomTaxonomy(taxonomy, QStringLiteral("kitchen"))));
    EXPECT_TRUE(log.contains(u"[Library] Custom courses and categories could not be read: "));
}

// A page closed while its read waits takes its library along (as each test does with its
// own): the second list was asked of a DAO and a database that were gone by then.
TEST(CustomTaxonomyReadingClosed, ALibraryGoneWhileTheReadWaitsIsNotAskedAgain)
{
    auto library = std::make_unique<TestDatabase>();
    library->open();
    auto dao = std::make_unique<CustomTaxonomyDao>(library->db());
    auto reading = readCustomTaxonomy(*dao, QStringLiteral("kitchen"));
    dao.reset();
    library.reset();
    const std::optional<CustomTaxonomyLists> lists = await(std::move(reading));
    if (lists) {
        EXPECT_TRUE(lists->courses.isEmpty());
        EXPECT_TRUE(lists->categories.isEmpty());
    }
}

} // namespace custom_taxonomy_lists_test
