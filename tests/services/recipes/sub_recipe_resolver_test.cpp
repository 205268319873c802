// The sub-recipe resolver over a real database file: plain recipes, loops, shared sub-recipes,
// the depth and node limits, headings, trashed sub-recipes and multi-link conflicts.
#include "database/recipe_dao_fixture.h"
#include "services/recipes/sub_recipe_resolver.h"

#include <stdexcept>

using namespace quillmere;
using namespace quillmere::test;

namespace {

// The helpers build small graphs of recipes, where a link ties one ingredient line to another
// recipe, and then flatten the resolved result into lists that are easy to compare.
class SubRecipeResolver : public RecipeDaoTest {
protected:
    // Must follow the ids that addIngredient gives, or a link would point at no line.
    QString ing(const QString& recipe, int index) { return recipe + QStringLiteral("_ing_%1").arg(index); }
    // The ingredient line `index` of `source` stands for `linked` at `scale`.
    void link(const QString& source, int index, const QString& linked, double scale = 1.0)
    {
        // The DAO call takes no scale and the new link starts at 1, so any other scale is written
        // with a direct update.
        await(dao().addIngredientRecipeLink(source, ing(source, index), linked));
        if (scale != 1.0)
            m_t.raw().exec(QStringLiteral("UPDATE recipe_links SET scale = %1 WHERE source_recipe_id = '%2' AND "
                                          "ingredient_id = '%3' AND linked_recipe_id = '%4'")
                               .arg(scale).arg(source, ing(source, index), linked));
    }
    // No title is given; the tests read the id back as the title.
    void addWithLines(const QString& id, const QStringList& lines)
    {
        addRecipe(id);
        for (int i = 0; i < lines.size(); ++i)
            addIngredient(id, i, lines[i]);
    }
    // The DAO is a named local so that it outlives the task, which await runs to its end before
    // returning.
    RecipeResolutionResult resolve(const QString& id, double scale = 1.0)
    {
        RecipeDao recipes = dao();
        return await(IngredientResolverService::resolveRecipe(id, recipes, scale));
    }
    // Keeps the order of the nodes and their repeats, so a sub-recipe reached by two paths is
    // listed twice.
    static QStringList nodeIds(const RecipeResolutionResult& r)
    {
        QStringList out;
        for (const auto& node : r.nodes)
            out.append(node.recipeId);
        return out;
    }
    // Lists only the lines that stay plain ingredients; lines replaced by a sub-recipe are kept in
    // linkedIngredients.
    static QStringList names(const ResolvedRecipeNode& node)
    {
        QStringList out;
        for (const auto& i : node.ingredients)
            out.append(i.ingredient.name);
        return out;
    }
};

TEST_F(SubRecipeResolver, RecipeWithoutLinksIsOneNodeOfItsIngredientsWithoutHeadings)
{
    addWithLines(QStringLiteral("soup"), {QStringLiteral("water"), QStringLiteral("salt")});
    // The "__header__" marker makes this row a heading. It sits between real lines to show that
    // "cream" moves up behind "salt" when the heading is left out.
    addIngredient(QStringLiteral("soup"), 2, QStringLiteral("For the topping"), QStringLiteral("__header__"));
    addIngredient(QStringLiteral("soup"), 3, QStringLiteral("cream"));

    const auto r = resolve(QStringLiteral("soup"), 2.0);
    ASSERT_EQ(nodeIds(r), QStringList{QStringLiteral("soup")});
    EXPECT_EQ(names(r.nodes[0]), (QStringList{QStringLiteral("water"), QStringLiteral("salt"), QStringLiteral("cream")}));
    // The requested scale is handed on to each ingredient as a factor; the amount text is not
    // touched at this stage.
    EXPECT_EQ(r.nodes[0].ingredients[0].scale, 2.0);
    EXPECT_EQ(r.nodes[0].ingredients[0].recipeTitle, QStringLiteral("soup"));
    EXPECT_TRUE(r.isSingleSimpleRecipe());
    EXPECT_FALSE(r.hitDepthLimit || r.hitRecipeLimit || r.hasConflicts());
    EXPECT_EQ(r.rootRecipes().size(), 1);
}

// An unknown id is no error: the result is empty, and an empty result does not count as a single
// simple recipe.
TEST_F(SubRecipeResolver, MissingRootGivesAnEmptyResult)
{
    const auto r = resolve(QStringLiteral("nothing"));
    EXPECT_TRUE(r.nodes.isEmpty());
    EXPECT_TRUE(r.conflicts.isEmpty());
    EXPECT_FALSE(r.hitDepthLimit || r.hitRecipeLimit);
    EXPECT_FALSE(r.isSingleSimpleRecipe());
}

// The second visit to "a" makes no node. Its id is noted in cycleRecipeIds instead, and "b" stays
// in the result as a normal child.
TEST_F(SubRecipeResolver, LoopIsCutWhereTheRecipeComesBack)
{
    addWithLines(QStringLiteral("a"), {QStringLiteral("b line")});
    addWithLines(QStringLiteral("b"), {QStringLiteral("a line")});
    link(QStringLiteral("a"), 0, QStringLiteral("b"));
    link(QStringLiteral("b"), 0, QStringLiteral("a"));

    const auto r = resolve(QStringLiteral("a"));
    EXPECT_EQ(nodeIds(r), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(r.cycleRecipeIds, QStringList{QStringLiteral("a")});
    EXPECT_EQ(r.nodes[1].parentRecipeId, QStringLiteral("a"));
    EXPECT_EQ(r.nodes[1].depth, 1);
}

// Two dishes made with the same dough need the dough twice, each at its own dish's scale.
TEST_F(SubRecipeResolver, SharedSubRecipeIsCountedUnderEachParentAtThatPathsScale)
{
    addWithLines(QStringLiteral("menu"), {QStringLiteral("pizza"), QStringLiteral("calzone")});
    addWithLines(QStringLiteral("pizza"), {QStringLiteral("dough"), QStringLiteral("cheese")});
    addWithLines(QStringLiteral("calzone"), {QStringLiteral("dough")});
    addWithLines(QStringLiteral("dough"), {QStringLiteral("flour")});
    // Scales multiply along the path. With the menu at 2, pizza is 2 x 2 = 4 and its dough 4 x 0.5
    // = 2, while calzone is 2 x 1 = 2 and its dough 2 x 0.25 = 0.5.
    link(QStringLiteral("menu"), 0, QStringLiteral("pizza"), 2.0);
    link(QStringLiteral("menu"), 1, QStringLiteral("calzone"));
    link(QStringLiteral("pizza"), 0, QStringLiteral("dough"), 0.5);
    link(QStringLiteral("calzone"), 0, QStringLiteral("dough"), 0.25);

    const auto r = resolve(QStringLiteral("menu"), 2.0);
    // Nodes come level by level: both dishes stand before either dough. Checks by index below
    // depend on this order.
    EXPECT_EQ(nodeIds(r), (QStringList{QStringLiteral("menu"), QStringLiteral("pizza"), QStringLiteral("calzone"),
                              QStringLiteral("dough"), QStringLiteral("dough")}));
    // Meeting the dough again on another path is not a loop, as neither dough lies beneath itself.
    EXPECT_TRUE(r.cycleRecipeIds.isEmpty());
    EXPECT_EQ(r.nodes[1].scale, 4.0);
    EXPECT_EQ(r.nodes[2].scale, 2.0);
    EXPECT_EQ(r.nodes[3].parentRecipeId, QStringLiteral("pizza"));
    EXPECT_EQ(r.nodes[3].ingredients[0].scale, 2.0);
    EXPECT_EQ(r.nodes[4].parentRecipeId, QStringLiteral("calzone"));
    EXPECT_EQ(r.nodes[4].ingredients[0].scale, 0.5);
    // The dough line has moved to linkedIngredients; leaving it here as well would count it next
    // to its own flour.
    EXPECT_EQ(names(r.nodes[1]), QStringList{QStringLiteral("cheese")});
    EXPECT_EQ(r.nodes[1].linkedIngredients.size(), 1);
}

TEST_F(SubRecipeResolver, ChainDeeperThanTenLevelsStopsAtDepthNine)
{
    // Twelve recipes in one chain, r0 to r11. Each link is added only once both of its ends exist.
    for (int i = 0; i < 12; ++i) {
        addWithLines(QStringLiteral("r%1").arg(i), {QStringLiteral("next")});
        if (i > 0)
            link(QStringLiteral("r%1").arg(i - 1), 0, QStringLiteral("r%1").arg(i));
    }
    const auto r = resolve(QStringLiteral("r0"));
    // The root has depth 0, so depths 0 to 9 make ten nodes, and r10 and r11 are left out. The
    // flag is what tells a caller that the result is cut short.
    ASSERT_EQ(r.nodes.size(), 10);
    EXPECT_EQ(r.nodes.last().depth, 9);
    EXPECT_TRUE(r.hitDepthLimit);
    EXPECT_FALSE(r.hitRecipeLimit);
}

// The root counts towards the limit: "feast" and 29 of its 40 parts make the 30 nodes.
TEST_F(SubRecipeResolver, ExpansionStopsAtThirtyRecipes)
{
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines.append(QStringLiteral("part %1").arg(i));
    addWithLines(QStringLiteral("feast"), lines);
    for (int i = 0; i < 40; ++i) {
        addWithLines(QStringLiteral("part%1").arg(i), {QStringLiteral("x")});
        link(QStringLiteral("feast"), i, QStringLiteral("part%1").arg(i));
    }
    const auto r = resolve(QStringLiteral("feast"));
    EXPECT_EQ(r.nodes.size(), 30);
    EXPECT_TRUE(r.hitRecipeLimit);
}

TEST_F(SubRecipeResolver, HeadingWithALinkAndLinkToTrashedRecipeAreNotFollowed)
{
    // The first line shares its name with the recipe "frosting" but has no link of its own, so it
    // must stay a plain ingredient: links decide, not names.
    addWithLines(QStringLiteral("cake"), {QStringLiteral("frosting"), QStringLiteral("jam")});
    addIngredient(QStringLiteral("cake"), 2, QStringLiteral("Filling"), QStringLiteral("__header__"));
    addWithLines(QStringLiteral("frosting"), {QStringLiteral("sugar")});
    addRecipe(QStringLiteral("jam"), {}, trashedAt(500));
    link(QStringLiteral("cake"), 2, QStringLiteral("frosting"));
    // A link to a trashed recipe falls back to the line itself, so "jam" is still listed and not
    // lost.
    link(QStringLiteral("cake"), 1, QStringLiteral("jam"));

    const auto r = resolve(QStringLiteral("cake"));
    EXPECT_EQ(nodeIds(r), QStringList{QStringLiteral("cake")});
    EXPECT_EQ(names(r.nodes[0]), (QStringList{QStringLiteral("frosting"), QStringLiteral("jam")}));
    EXPECT_TRUE(r.nodes[0].linkedIngredients.isEmpty());
}

// One line with two links cannot be expanded without a choice. The first pass stops there and
// reports the options, and the second takes the earlier result with the choices and adds the
// missing nodes.
TEST_F(SubRecipeResolver, TwoLinksMakeAConflictAndChosenOptionsExpandInTheSecondPass)
{
    addWithLines(QStringLiteral("tacos"), {QStringLiteral("salsa")});
    addWithLines(QStringLiteral("red"), {QStringLiteral("tomato")});
    addWithLines(QStringLiteral("green"), {QStringLiteral("tomatillo")});
    link(QStringLiteral("tacos"), 0, QStringLiteral("red"), 0.5);
    link(QStringLiteral("tacos"), 0, QStringLiteral("green"));
    await(db().insert(IngredientsCompanion::insert(QStringLiteral("g2"), QStringLiteral("green"), 1, QStringLiteral("lime"))));

    auto first = resolve(QStringLiteral("tacos"), 3.0);
    EXPECT_EQ(nodeIds(first), QStringList{QStringLiteral("tacos")});
    ASSERT_EQ(first.conflicts.size(), 1);
    EXPECT_EQ(first.conflicts[0].options.size(), 2);
    // An option carries the scale of its link alone, 0.5, not yet multiplied by the 3 of the
    // parent.
    EXPECT_EQ(first.conflicts[0].options[0].scale, 0.5);
    EXPECT_FALSE(first.isSingleSimpleRecipe());

    // Chosen in the opposite order to the links, which shows that the new nodes follow the order
    // of selection.
    first.conflicts[0].select(QStringLiteral("green"));
    first.conflicts[0].select(QStringLiteral("red"));
    RecipeDao recipes = dao();
    const auto second = await(IngredientResolverService::resolveWithConflictChoices(first, first.conflicts, recipes));
    EXPECT_EQ(nodeIds(second), (QStringList{QStringLiteral("tacos"), QStringLiteral("green"), QStringLiteral("red")}));
    // The parent's scale comes in now: green is 3 x 1 = 3 and red is 3 x 0.5 = 1.5.
    EXPECT_EQ(second.nodes[1].scale, 3.0);
    EXPECT_EQ(second.nodes[2].scale, 1.5);
    EXPECT_EQ(second.nodes[2].depth, 1);
    EXPECT_TRUE(second.conflicts.isEmpty());

    // Running the same choices again adds nothing.
    const auto again = await(IngredientResolverService::resolveWithConflictChoices(second, first.conflicts, recipes));
    EXPECT_EQ(nodeIds(again), nodeIds(second));

    // Two ways to misuse the second pass, both refused with an exception: a selected id that is
    // not among the options, and a conflict that belongs to no node of the given result.
    auto wrong = first;
    wrong.conflicts[0].selectedRecipeIds = {QStringLiteral("tacos")};
    EXPECT_THROW(await(IngredientResolverService::resolveWithConflictChoices(wrong, wrong.conflicts, recipes)),
        std::invalid_argument);
    EXPECT_THROW(await(IngredientResolverService::resolveWithConflictChoices({}, first.conflicts, recipes)),
        std::invalid_argument);
}

TEST_F(SubRecipeResolver, RecipeNamedTwiceIsExpandedOnce)
{
    addWithLines(QStringLiteral("a"), {QStringLiteral("x")});
    addWithLines(QStringLiteral("b"), {QStringLiteral("y")});
    RecipeDao recipes = dao();
    const auto r = await(IngredientResolverService::resolveMultipleRecipes(
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")}, recipes));
    EXPECT_EQ(nodeIds(r), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // A repeated root is reported in the same list as loops, although no recipe links to itself
    // here.
    EXPECT_EQ(r.cycleRecipeIds, QStringList{QStringLiteral("a")});
    EXPECT_EQ(r.rootRecipes().size(), 2);
}

TEST(ResolvedIngredientScaling, ScalesOnlyAnAmountAtAScaleOtherThanOne)
{
    struct Case {
        std::optional<QString> amount;
        std::optional<QString> unit;
        double scale;
        ScaledQuantity expected;
    };
    // A null amount becomes empty text whatever the scale, and its unit is kept. At scale 1 the
    // text stays as written, so "1 1/2" is not reformatted, while "2" at 0.5 becomes "1".
    const QList<Case> cases = {
        {std::nullopt, QStringLiteral("cup"), 3.0, {QString(), QStringLiteral("cup")}},
        {QStringLiteral("1 1/2"), std::nullopt, 1.0, {QStringLiteral("1 1/2"), QString()}},
        {QStringLiteral("2"), QStringLiteral("g"), 1.0, {QStringLiteral("2"), QStringLiteral("g")}},
        {QStringLiteral("2"), QStringLiteral("cup"), 0.5, {QStringLiteral("1"), QStringLiteral("cup")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount.value_or(QStringLiteral("<none>")).toStdString() + " x" + std::to_string(c.scale));
        Ingredient row;
        row.amount = c.amount;
        row.unit = c.unit;
        const ResolvedIngredient ingredient{row, QStringLiteral("t"), c.scale};
        EXPECT_EQ(ingredient.scaledWithUnit(), c.expected);
        // Both accessors have to agree on the amount, so a change to one must be carried over to
        // the other.
        EXPECT_EQ(ingredient.scaledAmount(), c.expected.amount);
    }
}

} // namespace
