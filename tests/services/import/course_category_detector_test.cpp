/*
 * Checks how an imported recipe gets a course and a category from its words, and how a course name
 * given by the source becomes a built-in id. Detection writes its guesses into the recipe it is
 * handed, while the mapping returns an id or nothing. The two follow separate rules, so a change
 * to one need not show in the other. No database is involved.
 */
#include <gtest/gtest.h>

#include "models/imported_recipe.h"
#include "services/import/course_category_detector.h"

using quillmere::CourseCategoryDetector;
using quillmere::ImportedRecipe;

// Words are found inside other words, and the order of the groups decides between several matches:
// "steak" holds "tea", so Grilled Steak becomes a beverage. Reordering the groups can change these
// results.
TEST(CourseCategoryDetection, GuessesFromTitleAndDescriptionInGroupOrder)
{
    const struct {
        const char* title;
        const char* description; // nullptr: absent
        QString course;
        std::optional<QString> category;
    } cases[] = {
        {"Chocolate Chip Pancakes", nullptr, QStringLiteral("breakfast"), std::nullopt},
        {"Grilled Steak", nullptr, QStringLiteral("beverage"), std::nullopt}, // "tea" in "steak"
        {"Easy Vegan Brownies", nullptr, QStringLiteral("dessert"), QStringLiteral("vegan")},
        {"Roast Chicken", "a weeknight dinner", QStringLiteral("main"), QStringLiteral("quick-easy")},
        {"Tomato Bisque", nullptr, QStringLiteral("soup"), std::nullopt},
        {"Dinner Rolls", "Classic and soft", QStringLiteral("bread"), QStringLiteral("comfort-food")},
        {"KALE SALAD", nullptr, QStringLiteral("salad"), std::nullopt},
        {"Meatless Monday Chili", "Gluten-free too", QStringLiteral("main"), QStringLiteral("vegetarian")},
        {"Spaghetti", "Pasta with garlic", QStringLiteral("main"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ImportedRecipe recipe(QString::fromUtf8(c.title), {}, {});
        if (c.description)
            recipe.description = QString::fromUtf8(c.description);
        CourseCategoryDetector::detectCourseAndCategory(recipe);
        EXPECT_EQ(recipe.suggestedCourse, c.course);
        EXPECT_EQ(recipe.suggestedCategory, c.category);
    }
}

// The two fields are treated differently: the course is overwritten, here dessert by main, while a
// category is replaced only when a new one is found.
TEST(CourseCategoryDetection, ReplacesTheCourseButKeepsAnEarlierCategoryWhenNothingMatches)
{
    ImportedRecipe recipe(QStringLiteral("Beef Ragu"), {}, {},
                          {.suggestedCourse = QStringLiteral("dessert"),
                           .suggestedCategory = QStringLiteral("family")});
    CourseCategoryDetector::detectCourseAndCategory(recipe);
    EXPECT_EQ(recipe.suggestedCourse, QStringLiteral("main"));
    EXPECT_EQ(recipe.suggestedCategory, QStringLiteral("family"));
}

// Names are matched whole, after trimming and without regard to case. "Breads" gives snack here
// although detection has a bread course, and unknown names such as "lunch" give no id instead of a
// default.
TEST(CourseMapping, MapsSourceCourseNamesToBuiltInIds)
{
    const struct {
        const char* name;
        std::optional<QString> id;
    } cases[] = {
        {" Main Course ", QStringLiteral("main")}, {"Breads", QStringLiteral("snack")},
        {"Appetizers", QStringLiteral("appetizer")}, {"DESSERT", QStringLiteral("dessert")},
        {"sides", QStringLiteral("side")}, {"Entrée", QStringLiteral("main")},
        {"smoothies", QStringLiteral("beverage")}, {"Marinades", QStringLiteral("sauce")},
        {"cookie", std::nullopt}, {"", std::nullopt}, {"lunch", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CourseCategoryDetector::mapToCourseId(QString::fromUtf8(c.name)), c.id);
    }
}
