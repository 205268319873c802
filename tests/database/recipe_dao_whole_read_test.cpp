// Opening a recipe whole: the recipe with its lines, tags and links in one call, on a real file.
#include "database/recipe_dao_fixture.h"

#include "database/tags_dao.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

class RecipeWholeRead : public RecipeDaoTest {
protected:
    // The base SetUp runs before any row is added, and every test here starts from the same two
    // recipes: pizza with children and dough as the target of a link.
    void SetUp() override
    {
        RecipeDaoTest::SetUp();
        addRecipe(QStringLiteral("pizza"), QStringLiteral("Pizza"));
        addRecipe(QStringLiteral("dough"), QStringLiteral("Dough"));
        // Written out of order, so the read has to sort them.
        addIngredient(QStringLiteral("pizza"), 2, QStringLiteral("Basil"));
        // Positions are given as 2, 0, 1, so a read in insertion order would start with Basil
        // instead of Dough.
        addIngredient(QStringLiteral("pizza"), 0, QStringLiteral("Dough"));
        addIngredient(QStringLiteral("pizza"), 1, QStringLiteral("Tomato"));
        addStep(QStringLiteral("pizza"), 1, QStringLiteral("Bake"));
        addStep(QStringLiteral("pizza"), 0, QStringLiteral("Stretch"));
        // Dough gets a line of its own so that a read of pizza that failed to filter by recipe
        // would show Flour.
        addIngredient(QStringLiteral("dough"), 0, QStringLiteral("Flour"));
        await(db().tagsDao().setTagsForRecipe(QStringLiteral("pizza"), {QStringLiteral("tag_vegan")}));
        // The link is stored under the line id pizza_ing_0, which is also the key the links map is
        // expected to use.
        await(dao().addIngredientRecipeLink(QStringLiteral("pizza"), QStringLiteral("pizza_ing_0"),
            QStringLiteral("dough")));
    }
};

// Keeps the order of the rows, so comparing the result with a list checks sorting as well as
// content.
QStringList namesOf(const QList<Ingredient>& rows)
{
    QStringList out;
    for (const Ingredient& row : rows)
        out.append(row.name);
    return out;
}

// Each part is compared with its own DAO read and also with literal values, because two reads that
// were wrong in the same way, such as both empty, would still agree with each other.
TEST_F(RecipeWholeRead, BringsWhatTheSeparateReadsBringInOneCall)
{
    const std::optional<RecipeWithChildren> whole = await(dao().getRecipeWithChildren(QStringLiteral("pizza")));
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->recipe, await(dao().getRecipeById(QStringLiteral("pizza"))).value());
    EXPECT_EQ(namesOf(whole->ingredients), (QStringList{"Dough", "Tomato", "Basil"}));
    EXPECT_EQ(whole->ingredients, await(dao().getIngredientsForRecipe(QStringLiteral("pizza"))));
    EXPECT_EQ(whole->steps, await(dao().getStepsForRecipe(QStringLiteral("pizza"))));
    // Stops the test here if the size is wrong, since front() on an empty list is undefined; the
    // tag check below is guarded in the same way.
    ASSERT_EQ(whole->steps.size(), 2);
    EXPECT_EQ(whole->steps.front().instruction, QStringLiteral("Stretch"));
    EXPECT_EQ(whole->tags, await(db().tagsDao().getTagsForRecipe(QStringLiteral("pizza"))));
    ASSERT_EQ(whole->tags.size(), 1);
    EXPECT_EQ(whole->tags.front().id, QStringLiteral("tag_vegan"));
    EXPECT_EQ(whole->links, await(dao().getIngredientLinksMap(QStringLiteral("pizza"))));
    // The exact key list also guards the next line, where value() for an absent key would give an
    // empty list and front() would have nothing to return.
    ASSERT_EQ(whole->links.keys(), QStringList{QStringLiteral("pizza_ing_0")});
    EXPECT_EQ(whole->links.value(QStringLiteral("pizza_ing_0")).front().recipe.title, QStringLiteral("Dough"));
}

TEST_F(RecipeWholeRead, LeavesOutLinksToTrashedRecipesAndTheLinesOfOthers)
{
    // Only the target of the link is trashed, so pizza itself must still be found while its links
    // map becomes empty.
    await(dao().moveToTrash(QStringLiteral("dough")));
    const std::optional<RecipeWithChildren> whole = await(dao().getRecipeWithChildren(QStringLiteral("pizza")));
    ASSERT_TRUE(whole.has_value());
    EXPECT_TRUE(whole->links.isEmpty());
    EXPECT_FALSE(namesOf(whole->ingredients).contains(QStringLiteral("Flour")));
}

TEST_F(RecipeWholeRead, FindsNothingForAMissingOrTrashedRecipe)
{
    EXPECT_FALSE(await(dao().getRecipeWithChildren(QStringLiteral("missing"))).has_value());
    // The same id opens normally in the tests above, so the empty result comes from the trashing;
    // a caller gets the same answer for a trashed recipe as for an unknown one.
    await(dao().moveToTrash(QStringLiteral("pizza")));
    EXPECT_FALSE(await(dao().getRecipeWithChildren(QStringLiteral("pizza"))).has_value());
}

TEST_F(RecipeWholeRead, ARecipeWithoutLinesComesBackWithEmptyLists)
{
    addRecipe(QStringLiteral("bare"));
    const std::optional<RecipeWithChildren> whole = await(dao().getRecipeWithChildren(QStringLiteral("bare")));
    // A recipe without children is still a value, which keeps it distinct from the empty optional
    // of a recipe that was not found.
    ASSERT_TRUE(whole.has_value());
    EXPECT_TRUE(whole->ingredients.isEmpty());
    EXPECT_TRUE(whole->steps.isEmpty());
    EXPECT_TRUE(whole->tags.isEmpty());
    EXPECT_TRUE(whole->links.isEmpty());
}

} // namespace
