/*
 * Checks how a matched location, its query and the value passed along with it become the arguments
 * of a recipe list, and how the index of a community recipe is read from its path. Each case first
 * matches a location and then hands the match to the extraction function. Titles are flattened to
 * one prefixed string, so a literal text never compares equal to a title key.
 */
#include <gtest/gtest.h>

#include "router/route_arguments.h"

#include <QVariantMap>

using namespace quillmere;

namespace {

// ASSERT macros need a void function, so failures are recorded with EXPECT; without arguments the
// caller compares against default ones.
RecipeListArguments argsFor(const char* location, const QVariant& extra = {})
{
    const auto match = matchLocation(QString::fromUtf8(location));
    EXPECT_TRUE(match);
    const auto args = recipeListArguments(*match, extra);
    EXPECT_TRUE(args);
    return args.value_or(RecipeListArguments{});
}

QString titleOf(const RecipeListArguments& args)
{
    return args.title.literal ? QStringLiteral("literal:") + *args.title.literal : QStringLiteral("key:") + args.title.key;
}

} // namespace

TEST(RecipeListRouteArguments, TitleAndCookbookFollowTheQuery)
{
    struct Case {
        const char* location;
        const char* cookbook;
        const char* title;
    };
    // A category or course alone switches the title key to recipesTitle, but a cookbook does not.
    // A title in the query wins over either key. Without a cookbook in the query, /recipes leaves
    // the id empty while /recipes/all falls back to "starter".
    const Case cases[] = {
        {"/recipes", "", "key:sidebarAllRecipes"},
        {"/recipes?category=soups", "", "key:recipesTitle"},
        {"/recipes?course=dessert", "", "key:recipesTitle"},
        {"/recipes?course=dessert&title=Sweet", "", "literal:Sweet"},
        {"/recipes?category=x&title=Mine", "", "literal:Mine"},
        {"/recipes?cookbook=cb_1", "cb_1", "key:sidebarAllRecipes"},
        {"/recipes/all", "starter", "key:browseViewAll"},
        {"/recipes/all?cookbook=cb_2", "cb_2", "key:browseViewAll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        const auto args = argsFor(c.location);
        EXPECT_EQ(args.cookbookId, QString::fromUtf8(c.cookbook));
        EXPECT_EQ(titleOf(args), QString::fromUtf8(c.title));
    }
}

TEST(RecipeListRouteArguments, ListRouteReadsTheMapPassedAlong)
{
    const auto bare = argsFor("/recipes/list");
    EXPECT_EQ(bare.cookbookId, QStringLiteral("starter"));
    EXPECT_EQ(titleOf(bare), QStringLiteral("key:recipesTitle"));

    const QVariantMap map{{"cookbookId", "cb_5"}, {"courseId", "main"}, {"categoryId", "pasta"}, {"title", "Pasta"}};
    const auto full = argsFor("/recipes/list", map);
    EXPECT_EQ(full.cookbookId, QStringLiteral("cb_5"));
    EXPECT_EQ(full.courseId, QStringLiteral("main"));
    EXPECT_EQ(full.categoryId, QStringLiteral("pasta"));
    EXPECT_EQ(titleOf(full), QStringLiteral("literal:Pasta"));

    // Values of the wrong kind are ignored rather than converted.
    const auto wrong = argsFor("/recipes/list", QVariantMap{{"cookbookId", 7}, {"title", QVariant()}});
    // QVariant could turn the integer 7 into "7"; getting "starter" shows that the type is checked
    // first.
    EXPECT_EQ(wrong.cookbookId, QStringLiteral("starter"));
    EXPECT_EQ(titleOf(wrong), QStringLiteral("key:recipesTitle"));
}

TEST(RecipeListRouteArguments, OtherRoutesHaveNone)
{
    // The location does match a route, so the empty result comes from the extraction and not from
    // a failed match.
    const auto match = matchLocation(QStringLiteral("/recipe/1"));
    ASSERT_TRUE(match);
    EXPECT_FALSE(recipeListArguments(*match, {}));
}

TEST(CommunityRecipeRouteArguments, IndexIsZeroWhenNotANumber)
{
    // The whole segment has to parse: "2x" gives 0, not 2, and 99999999999 does not fit an int.
    // Negative numbers pass through, so a caller must check the range itself.
    const std::pair<const char*, int> cases[] = {
        {"/community/p/recipe/3", 3}, {"/community/p/recipe/abc", 0}, {"/community/p/recipe/99999999999", 0},
        {"/community/p/recipe/-1", -1}, {"/community/p/recipe/2x", 0}};
    for (const auto& [location, index] : cases) {
        SCOPED_TRACE(location);
        const auto match = matchLocation(QString::fromUtf8(location));
        ASSERT_TRUE(match);
        EXPECT_EQ(match->id(), Route::CommunityRecipe);
        EXPECT_EQ(communityRecipeIndex(*match), index);
    }
}
