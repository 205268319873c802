/*
 * Checks how linked community recipes are laid out as nested cards and how the set of recipes
 * reachable from a selection is collected. Each test describes a graph as lists of indices, which
 * a helper turns into recipes, and compares the order, depth and flag of the result. Cycles,
 * shared children and bad indices are covered because links come as plain numbers that can point
 * anywhere.
 */
#include "services/community/community_recipe_hierarchy.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

namespace quillmere {

namespace community_recipe_hierarchy_test {

// Recipes by the indices each links to, in link order.
QList<CommunityRecipe> linked(const QList<QList<int>>& links)
{
    QList<CommunityRecipe> recipes;
    for (qsizetype i = 0; i < links.size(); ++i) {
        CommunityRecipe recipe;
        recipe.title = QString(QChar(char16_t(u'A' + i)));
        // Just the linked index varies; the other two values are the same for each link.
        for (const int c : links.at(i))
            recipe.recipeLinks.append({0, c, 1.0});
        recipes.append(recipe);
    }
    return recipes;
}

struct ShapeCase {
    const char* name;
    QList<QList<int>> links;
    // (index, depth, has sub-recipes) in card order
    QList<CommunityRecipeCard> cards;
};

class CommunityRecipeCards : public testing::TestWithParam<ShapeCase> {};

} // namespace community_recipe_hierarchy_test

using namespace community_recipe_hierarchy_test;

TEST_P(CommunityRecipeCards, NestsDepthFirstAndGivesEveryRecipeACard)
{
    const QList<CommunityRecipeCard> cards = communityRecipeCards(linked(GetParam().links));
    EXPECT_EQ(cards, GetParam().cards);
    const QList<QList<int>>& links = GetParam().links;
    qsizetype linkCount = 0;
    for (const QList<int>& list : links)
        linkCount += list.size();
    // A card is either a top-level recipe or the end of a link, so this bound fails if shared
    // branches are expanded again under each parent. The diamond has 4 recipes and 4 links, and
    // its 5 cards stay below 8.
    EXPECT_LE(cards.size(), links.size() + linkCount);
    for (int i = 0; i < int(links.size()); ++i)
        EXPECT_TRUE(std::any_of(cards.begin(), cards.end(), [i](const CommunityRecipeCard& c) { return c.index == i; })) << i;
}

// The third value stays true for a recipe that is repeated but not opened again: in the two-recipe
// cycle A is listed at depth 0 and again at depth 2, where the walk stops. Links that are ignored
// do not set it.
INSTANTIATE_TEST_SUITE_P(CommunityRecipeHierarchy, CommunityRecipeCards,
    testing::Values(
        ShapeCase{"Flat", {{}, {}}, {{0, 0, false}, {1, 0, false}}},
        // Only one level was drawn before: C had no card at all.
        ShapeCase{"ChainGoesAllTheWayDown", {{1}, {2}, {}}, {{0, 0, true}, {1, 1, true}, {2, 2, false}}},
        ShapeCase{"CycleStartsAtTheFirstAndStopsWhereItCameFrom", {{1}, {0}}, {{0, 0, true}, {1, 1, true}, {0, 2, true}}},
        ShapeCase{"SelfLinkIsIgnored", {{0}, {}}, {{0, 0, false}, {1, 0, false}}},
        ShapeCase{"IndexOutOfRangeIsIgnored", {{7, -1}, {}}, {{0, 0, false}, {1, 0, false}}},
        ShapeCase{"DiamondExpandsTheSharedOneOnce", {{1, 2}, {3}, {3}, {}},
            {{0, 0, true}, {1, 1, true}, {3, 2, false}, {2, 1, true}, {3, 2, false}}},
        ShapeCase{"TwoParentsEachShowTheChild", {{2}, {2}, {}}, {{0, 0, true}, {2, 1, false}, {1, 0, true}, {2, 1, false}}},
        ShapeCase{"TwiceLinkedIsListedTwice", {{1, 1}, {}}, {{0, 0, true}, {1, 1, false}, {1, 1, false}}},
        ShapeCase{"CycleBehindARoot", {{1}, {2}, {1}}, {{0, 0, true}, {1, 1, true}, {2, 2, true}, {1, 3, true}}}),
    test::ParamName());

// A walk that recursed once per link would be 20000 calls deep here and could exhaust the stack.
TEST(CommunityRecipeHierarchy, ALongChainNeedsNoDeepCallStack)
{
    QList<QList<int>> links;
    for (int i = 0; i < 20000; ++i)
        links.append(i + 1 < 20000 ? QList<int>{i + 1} : QList<int>{});
    const QList<CommunityRecipeCard> cards = communityRecipeCards(linked(links));
    ASSERT_EQ(cards.size(), 20000);
    EXPECT_EQ(cards.last().depth, 19999);
}

TEST(CommunityRecipeHierarchy, TheClosureFollowsLinksToAnyDepthOnce)
{
    // 0 → 2 → 4, 1 → 3, 4 → 0 (a cycle back), 3 → 9 (out of range).
    const QList<CommunityRecipe> recipes = linked({{2}, {3}, {4}, {9}, {0}});
    EXPECT_EQ(communitySubRecipeClosure(recipes, {0}), (QList<int>{0, 2, 4}));
    EXPECT_EQ(communitySubRecipeClosure(recipes, {1}), (QList<int>{1, 3}));
    // The order is breadth first: the two seeds, then 0 from 4 and 3 from 1, then 2 from 0. The
    // link from 2 back to 4 adds nothing.
    EXPECT_EQ(communitySubRecipeClosure(recipes, {4, 1}), (QList<int>{4, 1, 0, 3, 2}));
    // A seed is kept even when no recipe has that index; the range check shows on links.
    EXPECT_EQ(communitySubRecipeClosure(recipes, {12}), (QList<int>{12}));
}

} // namespace quillmere
