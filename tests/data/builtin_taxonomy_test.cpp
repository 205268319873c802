/*
 * Checks the built-in courses and categories, two lists with the same shape of entry. Two
 * templates carry the checks for both: one looks up single ids through a getById function, the
 * other compares a whole list with the expected ids. The tests supply the data and add a few exact
 * values.
 */
#include "data/category_data.h"
#include "data/course_data.h"

#include <gtest/gtest.h>

#include <QSet>

namespace quillmere {
namespace {

struct IdCase {
    const char* id;
    const char* expectedName; // nullptr: no such built-in id
};

// Item is deduced from the function passed in, so one body serves Course and Category lookups.
template <typename Item>
void expectLookups(std::optional<Item> (*getById)(const QString&), std::initializer_list<IdCase> cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto item = getById(QString::fromUtf8(c.id));
        if (!c.expectedName) {
            EXPECT_EQ(item, std::nullopt);
            continue;
        }
        // Inside a helper a failed ASSERT leaves only the helper: the remaining cases are skipped,
        // but the calling test goes on.
        ASSERT_TRUE(item.has_value());
        EXPECT_EQ(item->name, QString::fromUtf8(c.expectedName));
    }
}

TEST(BuiltInCourses, FindsACourseByItsExactId)
{
    expectLookups(&CourseData::getById,
        {{"main", "Main Dish"}, {"side", "Side Dish"}, {"snack", "Snack"}, {"Main", nullptr},
            {"maindish", nullptr}, {"", nullptr}});
    // Compares the record as a whole, so a changed name, emoji or colour of this course fails
    // here.
    EXPECT_EQ(CourseData::getById(QStringLiteral("main")),
        (Course{QStringLiteral("main"), QStringLiteral("Main Dish"), QStringLiteral("🍖"), 0xFFFFEBEE}));
}

TEST(BuiltInCategories, FindsACategoryByItsExactId)
{
    expectLookups(&CategoryData::getById,
        {{"burrito-taco", "Burrito/Taco"}, {"chicken-steak-meat", "Chicken/Steak/Meat"},
            {"muffin", "Muffin"}, {"burrito", nullptr}, {"Bean", nullptr}, {"", nullptr}});
    EXPECT_EQ(CategoryData::getById(QStringLiteral("dessert"))->color, 0xFFF8BBD9u);
}

// The ids must be given in list order, as entries are compared by index. Names must differ within
// one list only; both lists may use the same one.
template <typename Item>
void expectCompleteUniqueList(const QList<Item>& items, const QStringList& ids)
{
    ASSERT_EQ(items.size(), ids.size());
    QSet<QString> names;
    for (qsizetype i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(ids.at(i).toStdString());
        EXPECT_EQ(items.at(i).id, ids.at(i));
        EXPECT_FALSE(items.at(i).name.isEmpty());
        EXPECT_FALSE(items.at(i).emoji.isEmpty());
        // Opaque card colours.
        EXPECT_EQ(items.at(i).color >> 24, 0xFFu);
        EXPECT_FALSE(names.contains(items.at(i).name));
        names.insert(items.at(i).name);
    }
}

// In both lists this order is alphabetical by id, so a new entry belongs at its sorted place.
TEST(BuiltInTaxonomy, ListsEveryBuiltInIdOnceInPickerOrder)
{
    expectCompleteUniqueList(CourseData::courses(),
        {"appetizer", "beverage", "breakfast", "brunch", "dessert", "main", "sauce", "side", "snack"});
    expectCompleteUniqueList(CategoryData::categories(),
        {"bean", "beverage", "bread", "burrito-taco", "casserole", "chicken-steak-meat", "dessert",
            "fish", "fruit", "muffin", "pasta", "rice", "salad", "sandwich", "sauce", "soup",
            "vegetable"});
}

} // namespace
} // namespace quillmere
