// Sub-recipe links over a real file: sort orders per ingredient line, re-linking, the time
// stamp of the source recipe, trashed sub-recipes, and the count of recipes that use one.
#include "database/recipe_dao_fixture.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// Links recipes to ingredient lines of other recipes through RecipeDao, then compares the stored
// rows with expected tuples. Each test starts from four live recipes with updated_at at 1000, so a
// source recipe stamped by the manual clock stands out from an untouched one. link() writes
// through the DAO, while links() and updatedAt() read the tables with raw SQL and so also see rows
// the DAO would hide. Raw UPDATEs set scales and sort orders, which the add call does not take as
// arguments.
class RecipeLinks : public RecipeDaoTest {
protected:
    void SetUp() override
    {
        // The base has to run first: it opens the database that addRecipe writes to.
        RecipeDaoTest::SetUp();
        for (const char* id : {"pizza", "dough", "sauce", "pesto"})
            addRecipe(QString::fromLatin1(id));
    }
    void link(const QString& source, const QString& ingredient, const QString& linked)
    {
        // Awaited one at a time, so links made in a row get their sort orders in call order. The
        // ingredient ids are free text here; no ingredient rows are written for them.
        await(dao().addIngredientRecipeLink(source, ingredient, linked));
    }
    // (ingredient, linked, scale, sort order) of every link of the source, in key order.
    QList<QVariantList> links(const QString& source = QStringLiteral("pizza"))
    {
        // Sorted by key and not by sort_order, so a wrong sort order shows up as a wrong value and
        // not as shuffled rows.
        return m_t.raw().rows(QStringLiteral("SELECT ingredient_id, linked_recipe_id, scale, sort_order FROM recipe_links "
                                             "WHERE source_recipe_id = '%1' ORDER BY ingredient_id, linked_recipe_id")
                                  .arg(source));
    }
    qint64 updatedAt(const QString& id = QStringLiteral("pizza"))
    {
        return scalar(QStringLiteral("SELECT updated_at FROM recipes WHERE id = '%1'").arg(id));
    }
    static QVariantList row(const char* ingredient, const char* linked, double scale, qint64 sortOrder)
    {
        // Same column order as the SELECT in links(), so whole lists can be compared at once.
        return {QString::fromLatin1(ingredient), QString::fromLatin1(linked), scale, sortOrder};
    }
};

TEST_F(RecipeLinks, EachIngredientLineCountsItsOwnSortOrderFromZero)
{
    link(QStringLiteral("pizza"), QStringLiteral("i0"), QStringLiteral("dough"));
    link(QStringLiteral("pizza"), QStringLiteral("i0"), QStringLiteral("sauce"));
    link(QStringLiteral("pizza"), QStringLiteral("i1"), QStringLiteral("pesto"));
    // The same line id under another source: it starts at 0 again, so the count belongs to the
    // pair of source and ingredient, not to the ingredient id alone.
    link(QStringLiteral("sauce"), QStringLiteral("i0"), QStringLiteral("pesto"));
    EXPECT_EQ(links(), (QList<QVariantList>{row("i0", "dough", 1.0, 0), row("i0", "sauce", 1.0, 1),
                           row("i1", "pesto", 1.0, 0)}));
    EXPECT_EQ(links(QStringLiteral("sauce")), QList<QVariantList>{row("i0", "pesto", 1.0, 0)});
}

TEST_F(RecipeLinks, LinkingAgainResetsTheScaleAndMovesTheLinkLast)
{
    link(QStringLiteral("pizza"), QStringLiteral("i0"), QStringLiteral("dough"));
    link(QStringLiteral("pizza"), QStringLiteral("i0"), QStringLiteral("sauce"));
    // Gives the dough link values that a fresh link would not have, to tell what a second link()
    // resets from what it keeps.
    m_t.raw().exec(QStringLiteral("UPDATE recipe_links SET scale = 0.5, created_at = 7 WHERE linked_recipe_id = 'dough'"));

    link(QStringLiteral("pizza"), QStringLiteral("i0"), QStringLiteral("dough"));
    // Dough had 0 and sauce has 1, so the new order is one past the highest, 2. Nothing is
    // renumbered and 0 stays free. The 0.5 is back at 1.0.
    EXPECT_EQ(links(), (QList<QVariantList>{row("i0", "dough", 1.0, 2), row("i0", "sauce", 1.0, 1)}));
    // The 7 is still there: linking again keeps the creation time of the existing link.
    EXPECT_EQ(scalar(QStringLiteral("SELECT created_at FROM recipe_links WHERE linked_recipe_id = 'dough'")), 7);
}

TEST_F(RecipeLinks, AddingAndRemovingMoveTheSourceRecipesUpdatedAt)
{
    StreamRecorder list(dao().watchRecipesForCookbook(QStringLiteral("starter")));
    // The first list has to arrive before the link is made, or the second delivery could not be
    // tied to it.
    ASSERT_TRUE(list.waitFor(1));
    link(QStringLiteral("pizza"), QStringLiteral("i0"), QStringLiteral("dough"));
    EXPECT_EQ(updatedAt(), nowSeconds());
    // The linked recipe keeps the fixture's 1000; only the source counts as changed.
    EXPECT_EQ(updatedAt(QStringLiteral("dough")), 1000);
    // The recipe row changed, so recipe lists hear of the link.
    ASSERT_TRUE(list.waitFor(2));

    clock().advanceMs(5000);
    link(QStringLiteral("pizza"), QStringLiteral("i0"), QStringLiteral("sauce"));
    link(QStringLiteral("pizza"), QStringLiteral("i0"), QStringLiteral("pesto"));
    await(dao().removeIngredientRecipeLink(QStringLiteral("pizza"), QStringLiteral("i0"), QStringLiteral("sauce")));
    // Removing sauce leaves a gap: dough keeps 0 and pesto keeps 2. Code that reads sort_order can
    // rely on the sequence, not on the numbers being adjacent.
    EXPECT_EQ(links(), (QList<QVariantList>{row("i0", "dough", 1.0, 0), row("i0", "pesto", 1.0, 2)}));

    // The clock moves once more, so the stamp checked below can only come from the removal that
    // follows.
    clock().advanceMs(5000);
    // No such link exists. The call still succeeds and still stamps the source, while both
    // remaining links stay.
    await(dao().removeIngredientRecipeLink(QStringLiteral("pizza"), QStringLiteral("i9"), QStringLiteral("nothing")));
    EXPECT_EQ(updatedAt(), nowSeconds());
    EXPECT_EQ(links().size(), 2);
}

TEST_F(RecipeLinks, NothingChecksTheRowsOrLoopsOfALink)
{
    // A recipe linked to itself, then a loop of dough and sauce, then a source and a target with
    // no recipe rows. Code that follows links has to guard against endless loops itself.
    link(QStringLiteral("pizza"), QStringLiteral("i0"), QStringLiteral("pizza"));
    link(QStringLiteral("dough"), QStringLiteral("i0"), QStringLiteral("sauce"));
    link(QStringLiteral("sauce"), QStringLiteral("i0"), QStringLiteral("dough"));
    link(QStringLiteral("ghost"), QStringLiteral("i0"), QStringLiteral("nowhere"));
    EXPECT_EQ(m_t.raw().count(QStringLiteral("recipe_links")), 4);
    EXPECT_EQ(idsOf(await(dao().getLinkedRecipes(QStringLiteral("pizza")))), QStringList{QStringLiteral("pizza")});
    // A link to a missing recipe is not read back.
    EXPECT_TRUE(await(dao().getIngredientLinksMap(QStringLiteral("ghost"))).isEmpty());
}

TEST_F(RecipeLinks, TheMapGroupsLinksByLineInLinkOrderWithTheirScales)
{
    link(QStringLiteral("pizza"), QStringLiteral("i1"), QStringLiteral("sauce"));
    link(QStringLiteral("pizza"), QStringLiteral("i0"), QStringLiteral("dough"));
    link(QStringLiteral("pizza"), QStringLiteral("i1"), QStringLiteral("pesto"));
    link(QStringLiteral("pizza"), QStringLiteral("i2"), QStringLiteral("dough"));
    // The order 5 puts i2 behind the other lines. Without it all three lines would start at 0 and
    // the order of their keys would be a tie.
    m_t.raw().exec(QStringLiteral("UPDATE recipe_links SET scale = 0.25 WHERE linked_recipe_id = 'pesto';"
                                  "UPDATE recipe_links SET sort_order = 5 WHERE ingredient_id = 'i2'"));

    const IngredientLinksMap map = await(dao().getIngredientLinksMap(QStringLiteral("pizza")));
    // Keys come in the order of their first link: i1 and i0 both start at 0, i2 at 5.
    ASSERT_EQ(map.size(), 3);
    // Only the last key is checked, because i0 and i1 both start at 0 and either may come first.
    EXPECT_EQ(map.keys().back(), QStringLiteral("i2"));
    const QList<RecipeLinkInfo> i1 = map.value(QStringLiteral("i1"));
    ASSERT_EQ(i1.size(), 2);
    EXPECT_EQ(i1[0].recipe.id, QStringLiteral("sauce"));
    EXPECT_EQ(i1[0].scale, 1.0);
    EXPECT_EQ(i1[1].recipe.id, QStringLiteral("pesto"));
    EXPECT_EQ(i1[1].scale, 0.25);
    EXPECT_EQ(map.value(QStringLiteral("i0")).front().recipe.id, QStringLiteral("dough"));
    EXPECT_EQ(map.value(QStringLiteral("i2")).front().recipe.id, QStringLiteral("dough"));
    // A line without links has no key at all, rather than a key with an empty list.
    EXPECT_FALSE(map.contains(QStringLiteral("i3")));

    // Used by two lines: twice in the map, once in the linked recipes.
    const QStringList linked = idsOf(await(dao().getLinkedRecipes(QStringLiteral("pizza"))));
    // Four links but three recipes, since dough is used by both i0 and i2.
    EXPECT_EQ(linked.size(), 3);
    EXPECT_EQ(linked.count(QStringLiteral("dough")), 1);
    // A recipe ranks by its earliest link: dough has orders 0 and 5 and counts as 0, sauce has 0,
    // and pesto has 1. Ranked by its latest link, dough would come last instead.
    EXPECT_EQ(linked.back(), QStringLiteral("pesto"));
}

TEST_F(RecipeLinks, ATrashedSubRecipeDropsOutUntilItIsRestored)
{
    link(QStringLiteral("pizza"), QStringLiteral("i0"), QStringLiteral("dough"));
    link(QStringLiteral("pizza"), QStringLiteral("i1"), QStringLiteral("sauce"));
    // The 0.5 marks this link, so that its return after the restore can be told from a new link at
    // 1.0.
    m_t.raw().exec(QStringLiteral("UPDATE recipe_links SET scale = 0.5 WHERE linked_recipe_id = 'dough'"));

    await(dao().moveToTrash(QStringLiteral("dough")));
    IngredientLinksMap map = await(dao().getIngredientLinksMap(QStringLiteral("pizza")));
    // Dough was the only link of i0, so the whole key goes while the recipe is in the trash.
    EXPECT_EQ(map.keys(), QStringList{QStringLiteral("i1")});
    EXPECT_EQ(idsOf(await(dao().getLinkedRecipes(QStringLiteral("pizza")))), QStringList{QStringLiteral("sauce")});

    await(dao().restoreRecipe(QStringLiteral("dough")));
    map = await(dao().getIngredientLinksMap(QStringLiteral("pizza")));
    ASSERT_TRUE(map.contains(QStringLiteral("i0")));
    // The scale survived, so trashing hides the link when it is read and does not delete its row.
    EXPECT_EQ(map.value(QStringLiteral("i0")).front().scale, 0.5);
    EXPECT_EQ(map.value(QStringLiteral("i0")).front().recipe.id, QStringLiteral("dough"));
}

TEST_F(RecipeLinks, CountOfUsersLeavesOutTheGivenAndTheTrashedRecipes)
{
    addRecipe(QStringLiteral("a"));
    addRecipe(QStringLiteral("b"));
    link(QStringLiteral("a"), QStringLiteral("i0"), QStringLiteral("dough"));
    // A second line of the same recipe: there are four links to dough but only three recipes that
    // use it, and recipes are what is counted.
    link(QStringLiteral("a"), QStringLiteral("i1"), QStringLiteral("dough"));
    link(QStringLiteral("b"), QStringLiteral("i0"), QStringLiteral("dough"));
    link(QStringLiteral("dough"), QStringLiteral("i0"), QStringLiteral("dough"));
    const QString dough = QStringLiteral("dough");

    EXPECT_EQ(await(dao().countRecipesLinkingTo(dough, {})), 3); // a, b and dough itself
    EXPECT_EQ(await(dao().countRecipesLinkingTo(dough, {dough})), 2);
    // Leaving out dough and a from the three users leaves b alone.
    EXPECT_EQ(await(dao().countRecipesLinkingTo(dough, {dough, QStringLiteral("a")})), 1);
    await(dao().moveToTrash(QStringLiteral("b")));
    // Now b is trashed and no longer counts as a user, although its link row is still there.
    EXPECT_EQ(await(dao().countRecipesLinkingTo(dough, {dough, QStringLiteral("a")})), 0);
    EXPECT_EQ(await(dao().countRecipesLinkingTo(QStringLiteral("unused"), {})), 0);
}

TEST_F(RecipeLinks, ALinkThatCannotStampItsRecipeIsNotWritten)
{
    // The trigger refuses updates of recipes but not inserts into recipe_links, so only the time
    // stamp of the source can fail.
    m_t.raw().exec(QStringLiteral("CREATE TRIGGER no_touch BEFORE UPDATE ON recipes "
                                  "BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
    const QString error =
        errorOf(dao().addIngredientRecipeLink(QStringLiteral("pizza"), QStringLiteral("i0"), QStringLiteral("dough")));
    EXPECT_TRUE(error.contains(QStringLiteral("disk is full"))) << error.toStdString();
    // The link is gone along with the failed stamp: both writes succeed together or not at all.
    EXPECT_TRUE(links().isEmpty());
}

TEST_F(RecipeLinks, LinksAddedAtOnceToOneLineGetDistinctSortOrders)
{
    // A named object that outlives the tasks. A coroutine member function holds only a pointer to
    // its object, so a temporary would be gone while the tasks still run.
    const RecipeDao recipes = dao();
    // QCoro tasks start when they are called, so all three adds are under way before the first one
    // is awaited.
    std::vector<QCoro::Task<void>> adds;
    for (const char* linked : {"dough", "sauce", "pesto"})
        adds.push_back(recipes.addIngredientRecipeLink(QStringLiteral("pizza"), QStringLiteral("i0"), QString::fromLatin1(linked)));
    for (auto& add : adds)
        await(std::move(add));
    QList<qint64> orders;
    // Column 3 is the sort order. Which recipe gets which number is left open, hence the sort
    // before comparing. Two adds that read the same highest value would give a duplicate such as
    // 0, 0, 1.
    for (const QVariantList& r : links())
        orders.append(r.at(3).toLongLong());
    std::sort(orders.begin(), orders.end());
    EXPECT_EQ(orders, (QList<qint64>{0, 1, 2}));
}

} // namespace
