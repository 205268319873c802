#include "data/category_data.h"
#include "data/course_data.h"

#include <gtest/gtest.h>

#include <QSet>

namespace quillmere {
namespace {

TEST(BuiltInCourses, FindsACourseByItsExactId)
{
    const struct {
        const char* id;
        const char* expectedName;
    } cases[] = {
        {"main", "Main Dish"},
        {"side", "Side Dish"},
        {"snack", "Snack"},
        {"Main", nullptr},
        {"maindish", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto course = CourseData::getById(QString::fromUtf8(c.id));
        if (!c.expectedName) {
            EXPECT_EQ(course, std::nullopt);
            continue;
        }
        ASSERT_TRUE(course.has_value());
        EXPECT_EQ(course->name, QString::fromUtf8(c.expectedName));
    }
    EXPECT_EQ(CourseData::getById(QStringLiteral("main")),
        (Course{QStringLiteral("main"), QStringLiteral("Main Dish"), QStringLiteral("🍖"), 0xFFFFEBEE}));
}

TEST(BuiltInCategories, FindsACategoryByItsExactId)
{
    const struct {
        const char* id;
        const char* expectedName;
    } cases[] = {
        {"burrito-taco", "Burrito/Taco"},
        {"chicken-steak-meat", "Chicken/Steak/Meat"},
        {"muffin", "Muffin"},
        {"burrito", nullptr},
        {"Bean", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto category = CategoryData::getById(QString::fromUtf8(c.id));
        if (!c.expectedName) {
            EXPECT_EQ(category, std::nullopt);
            continue;
        }
        ASSERT_TRUE(category.has_value());
        EXPECT_EQ(category->name, QString::fromUtf8(c.expectedName));
    }
    EXPECT_EQ(CategoryData::getById(QStringLiteral("dessert"))->color, 0xFFF8BBD9u);
}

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
