/*
 * Runs countBrowseEntries in both of its forms over one table of cases. Each case's rows go in
 * first as recipes and then as pairs of a stored value with its number of recipes, and both calls
 * have to give the same course and category entries. The lists are compared whole, so a wrong
 * order, a missing entry or an extra one with a zero count fails the case. A new case only needs a
 * row in the table, because the grouped input is derived from the same rows.
 */
#include <gtest/gtest.h>

#include "services/recipes/browse_counts.h"
#include "support/param_name.h"

#include <optional>
#include <vector>

using namespace quillmere;

namespace browse_counts_test {

Recipe recipeWith(std::optional<QString> course, std::optional<QString> category = {})
{
    Recipe recipe;
    recipe.id = QStringLiteral("r");
    recipe.courseId = std::move(course);
    recipe.categoryId = std::move(category);
    return recipe;
}

struct Case {
    const char* name;
    // Course first, then category, as stored. A null means the recipe has no value, which is a
    // different input from an empty string.
    std::vector<std::pair<std::optional<QString>, std::optional<QString>>> recipes;
    QStringList customCourses;
    QStringList customCategories;
    // Expected entries in exact order; the flag is true for a built-in id and false for a custom
    // one.
    QList<BrowseCount> courses;
    QList<BrowseCount> categories;
};

class BrowseCountsCases : public ::testing::TestWithParam<Case> {};

TEST_P(BrowseCountsCases, CountEachRecipeUnderTheEntryItNames)
{
    const Case& c = GetParam();
    QList<Recipe> recipes;
    for (const auto& [course, category] : c.recipes)
        recipes.append(recipeWith(course, category));
    const BrowseCounts counts = countBrowseEntries(recipes, c.customCourses, c.customCategories);
    EXPECT_EQ(counts.courses, c.courses);
    EXPECT_EQ(counts.categories, c.categories);

    // The same over counts of each stored value, as the home's grouped reads give them.
    QList<QPair<QString, qint64>> courseTallies;
    QList<QPair<QString, qint64>> categoryTallies;
    // Groups by the whole stored text: a null adds no row, an empty string gets its own, and
    // "soup,salad" stays one row, so splitting at commas is left to the function under test.
    const auto tally = [](QList<QPair<QString, qint64>>& tallies, const std::optional<QString>& value) {
        if (!value)
            return;
        // The binding is a reference, so the increment reaches the row in the list and not a copy.
        for (auto& [stored, recipes] : tallies) {
            if (stored == *value) {
                ++recipes;
                return;
            }
        }
        tallies.append({*value, 1});
    };
    for (const auto& [course, category] : c.recipes) {
        tally(courseTallies, course);
        tally(categoryTallies, category);
    }
    const BrowseCounts tallied = countBrowseEntries(courseTallies, categoryTallies, c.customCourses, c.customCategories);
    EXPECT_EQ(tallied.courses, c.courses);
    EXPECT_EQ(tallied.categories, c.categories);
}

const QString kMain = QStringLiteral("main");

// Built-in courses match by id or English name in any case, so "Main Dish", "main" and "MAIN" make
// 3, while custom ids match exactly. "soup, salad" splits into "soup" and " salad", and the second
// piece counts only because a custom category has that same leading space.
INSTANTIATE_TEST_SUITE_P(BrowseCounts, BrowseCountsCases,
    ::testing::Values(
        Case{"EnglishNameAndIdBothFindTheBuiltInCourse",
            {{QStringLiteral("Main Dish"), {}}, {QStringLiteral("main"), {}}, {QStringLiteral("MAIN"), {}}}, {}, {},
            {{kMain, true, 3}}, {}},
        Case{"UnknownCourseIsNotCounted", {{QStringLiteral("Lunch"), {}}, {QString(), {}}, {std::nullopt, {}}}, {}, {},
            {}, {}},
        Case{"CustomCourseCountsOnlyExactlyAsStored",
            {{QStringLiteral("course_lunch"), {}}, {QStringLiteral("Course_Lunch"), {}}},
            {QStringLiteral("course_lunch")}, {}, {{QStringLiteral("course_lunch"), false, 1}}, {}},
        Case{"EqualCountsKeepTheTableOrder",
            {{QStringLiteral("main"), {}}, {QStringLiteral("appetizer"), {}}, {QStringLiteral("dessert"), {}},
                {QStringLiteral("dessert"), {}}},
            {}, {},
            {{QStringLiteral("dessert"), true, 2}, {QStringLiteral("appetizer"), true, 1}, {kMain, true, 1}}, {}},
        Case{"BuiltInCoursesComeBeforeCustomOnesOfTheSameCount",
            {{QStringLiteral("zz_custom"), {}}, {QStringLiteral("snack"), {}}}, {QStringLiteral("zz_custom")}, {},
            {{QStringLiteral("snack"), true, 1}, {QStringLiteral("zz_custom"), false, 1}}, {}},
        Case{"CategoryPiecesSplitOnBareCommas",
            {{{}, QStringLiteral("soup,salad")}}, {}, {},
            {}, {{QStringLiteral("salad"), true, 1}, {QStringLiteral("soup"), true, 1}}},
        Case{"PiecesAreNotTrimmed",
            {{{}, QStringLiteral("soup, salad")}}, {}, {QStringLiteral(" salad")},
            {}, {{QStringLiteral("soup"), true, 1}, {QStringLiteral(" salad"), false, 1}}},
        Case{"ACategoryListedTwiceCountsTwice",
            {{{}, QStringLiteral("soup,,soup")}}, {}, {}, {}, {{QStringLiteral("soup"), true, 2}}}),
    test::ParamName());

} // namespace browse_counts_test
