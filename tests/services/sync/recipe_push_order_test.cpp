/*
 * Checks the order in which recipes are pushed: a recipe that others link to must come before
 * them. Each case gives the ids in their starting order, the links between them and the order
 * expected back, and one parameterised test compares the lists. A separate test runs a very long
 * chain.
 */
#include "services/sync/recipe_push_order.h"

#include <gtest/gtest.h>

namespace quillmere {

namespace recipe_push_order_test {

// In each link the first id is the recipe that uses the second one.
struct OrderCase {
    const char* name;
    QStringList ids;
    QList<std::pair<QString, QString>> links;
    QStringList expected;
};

class RecipePushOrderTest : public ::testing::TestWithParam<OrderCase> {};

std::pair<QString, QString> link(const char* source, const char* linked)
{
    return {QString::fromLatin1(source), QString::fromLatin1(linked)};
}

QStringList ids(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* name : names)
        out.append(QString::fromLatin1(name));
    return out;
}

} // namespace recipe_push_order_test

using namespace recipe_push_order_test;

TEST_P(RecipePushOrderTest, SubRecipesComeBeforeTheRecipesThatUseThem)
{
    EXPECT_EQ(RecipePushOrder::sorted(GetParam().ids, GetParam().links), GetParam().expected);
}

// In the last case base and side link to nothing and come first in their given order; mid follows
// once base is out, and top comes last because it needs both mid and side.
INSTANTIATE_TEST_SUITE_P(Orders, RecipePushOrderTest, ::testing::Values(
    OrderCase{"NoLinksKeepsTheOrder", ids({"a", "b", "c"}), {}, ids({"a", "b", "c"})},
    OrderCase{"AChainIsReversed", ids({"A", "B", "C"}), {link("A", "B"), link("B", "C")}, ids({"C", "B", "A"})},
    OrderCase{"ACycleFollowsAllOthersInItsOrder", ids({"A", "B", "x", "y"}), {link("A", "B"), link("B", "A")},
        ids({"x", "y", "A", "B"})},
    OrderCase{"ASelfLinkCountsAsACycle", ids({"s", "t"}), {link("s", "s")}, ids({"t", "s"})},
    OrderCase{"LinksOutsideThePushAreIgnored", ids({"a", "b"}), {link("a", "gone"), link("b", "a")}, ids({"a", "b"})},
    OrderCase{"ARecipeWaitsForEveryDependency", ids({"top", "mid", "base", "side"}),
        {link("top", "mid"), link("top", "side"), link("mid", "base")}, ids({"base", "side", "mid", "top"})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecipePushOrder, ALongChainNeedsNoRecursion)
{
    // 3,000 recipes each using the next one, listed top first: a walk from the top would go
    // 3,000 calls deep.
    QStringList chain;
    QList<std::pair<QString, QString>> links;
    for (int i = 0; i < 3'000; ++i)
        chain.append(QString::number(i));
    // Stops one short of the end, since the last recipe has no next one to link to: 3,000 ids give
    // 2,999 links.
    for (int i = 0; i + 1 < chain.size(); ++i)
        links.append({chain[i], chain[i + 1]});
    QStringList reversed(chain.rbegin(), chain.rend());
    EXPECT_EQ(RecipePushOrder::sorted(chain, links), reversed);
}

} // namespace quillmere
