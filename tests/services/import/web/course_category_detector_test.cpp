/*
 * Pins how a recipe's course and category are guessed from its title and description, and how a
 * course name given by a source becomes a built-in id. Detection works in place: a test builds an
 * ImportedRecipe, passes it to detectCourseAndCategory and reads the two suggested fields back.
 * mapToCourseId takes a bare name and returns an optional id instead.
 */
#include <gtest/gtest.h>

#include "models/imported_recipe.h"
#include "services/import/web/course_category_detector.h"

using quillmere::CourseCategoryDetector;
using quillmere::ImportedRecipe;

TEST(CourseCategoryDetection, GuessesFromTitleAndDescriptionInGroupOrder)
{
    // Steak holds the letters of tea, piece those of pie and Pancakes those of cake, so a
    // substring search could put these titles in another course. The two Banana Bread rows differ
    // in the description alone: "A sweet loaf" turns snack with bread into dessert with no
    // category, so a word there can outrank the title's.
    const struct {
        const char* title;
        const char* description; // nullptr: absent
        QString course;
        std::optional<QString> category;
    } cases[] = {
        // Keywords are whole words, a plural allowed.
        {"Chocolate Chip Pancakes", nullptr, QStringLiteral("breakfast"), std::nullopt},
        {"Grilled Steak", nullptr, QStringLiteral("main"), std::nullopt},
        {"A piece of cod", nullptr, QStringLiteral("main"), std::nullopt},
        {"Iced Tea", nullptr, QStringLiteral("beverage"), std::nullopt},
        {"Chipotle Chicken", nullptr, QStringLiteral("main"), std::nullopt},
        {"Cheese Dips", nullptr, QStringLiteral("appetizer"), std::nullopt},
        {"Peach Pie", "Sweet and sticky", QStringLiteral("dessert"), std::nullopt},
        // Groups whose word names no course: a category when it names one, else dropped; the
        // course is then the one a source's course of that name maps to.
        {"Tomato Bisque", nullptr, QStringLiteral("main"), QStringLiteral("soup")},
        {"Dinner Rolls", "Classic and soft", QStringLiteral("snack"), QStringLiteral("bread")},
        // A new user's banana bread came in as a main dish.
        {"Banana Bread", "Moist and easy", QStringLiteral("snack"), QStringLiteral("bread")},
        {"Banana Bread", "A sweet loaf", QStringLiteral("dessert"), std::nullopt},
        {"KALE SALAD with roasted nuts", nullptr, QStringLiteral("side"), QStringLiteral("salad")},
        {"Easy Vegan Brownies", nullptr, QStringLiteral("dessert"), std::nullopt},
        {"Meatless Monday Chili", "Gluten-free too", QStringLiteral("main"), std::nullopt},
        {"Spaghetti", "Pasta with garlic", QStringLiteral("main"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Each row needs a fresh recipe: a category already set survives a detection that finds
        // none, so a shared one would carry soup or bread into later rows.
        ImportedRecipe recipe(QString::fromUtf8(c.title), {}, {});
        if (c.description)
            recipe.description = QString::fromUtf8(c.description);
        CourseCategoryDetector::detectCourseAndCategory(recipe);
        EXPECT_EQ(recipe.suggestedCourse, c.course);
        EXPECT_EQ(recipe.suggestedCategory, c.category);
    }
}

// The two fields follow different rules. A guess overwrites the course, here dessert with main,
// while the category changes only when one is found, so family stays.
TEST(CourseCategoryDetection, ReplacesTheCourseButKeepsAnEarlierCategoryWhenNothingMatches)
{
    ImportedRecipe recipe(QStringLiteral("Beef Ragu"), {}, {},
                          {.suggestedCourse = QStringLiteral("dessert"),
                           .suggestedCategory = QStringLiteral("family")});
    CourseCategoryDetector::detectCourseAndCategory(recipe);
    EXPECT_EQ(recipe.suggestedCourse, QStringLiteral("main"));
    EXPECT_EQ(recipe.suggestedCategory, QStringLiteral("family"));
}

TEST(CourseMapping, MapsSourceCourseNamesToBuiltInIds)
{
    // Names match without regard to case or outer spaces. A name that maps to nothing, the empty
    // one included, gives nullopt and not a default such as main.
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
