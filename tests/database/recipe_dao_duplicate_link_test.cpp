// Copying a recipe into another cookbook and linking the copy from a line, as one write: the
// copy and its link both stay, or neither does.
#include "database/recipe_dao_fixture.h"

#include "database/recipe_copy_and_link.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// Copies a recipe from one cookbook to another and links an ingredient line to the copy, then
// reads the rows back. SetUp puts the edited recipe in home and the dough in baking, and gives the
// dough a link of its own, so the copy has both to carry that link along and to receive the new
// one. Tests share copyDough(), whose fixed id recipe_copy lets them look for the copy, or for its
// absence, after success or a refused link.
class RecipeDuplicateAndLink : public RecipeDaoTest {
protected:
    void SetUp() override
    {
        RecipeDaoTest::SetUp();
        for (const char* cookbook : {"home", "baking"})
            await(db().insert(CookbooksCompanion::insert(QString::fromLatin1(cookbook), QString::fromLatin1(cookbook))));
        addRecipe(QStringLiteral("edited"), QStringLiteral("Pizza night"), {}, QStringLiteral("home"));
        addIngredient(QStringLiteral("edited"), 0, QStringLiteral("pizza dough"));
        addRecipe(QStringLiteral("dough"), QStringLiteral("Sourdough pizza dough"), {}, QStringLiteral("baking"));
        addIngredient(QStringLiteral("dough"), 0, QStringLiteral("starter"));
        addIngredient(QStringLiteral("dough"), 1, QStringLiteral("flour"));
        addStep(QStringLiteral("dough"), 0, QStringLiteral("Mix"));
        addRecipe(QStringLiteral("levain"), QStringLiteral("Levain"), {}, QStringLiteral("baking"));
        await(dao().addIngredientRecipeLink(QStringLiteral("dough"), QStringLiteral("dough_ing_0"), QStringLiteral("levain")));
    }

    // Returns the task without awaiting it, so that a test can place the await where it expects
    // the exception.
    QCoro::Task<QString> copyDough()
    {
        return duplicateRecipeAndLink(db(), QStringLiteral("dough"),
            {.newId = QStringLiteral("recipe_copy"), .targetCookbookId = QStringLiteral("home")},
            QStringLiteral("edited"), QStringLiteral("edited_ing_0"));
    }
};

TEST_F(RecipeDuplicateAndLink, TheCopyLandsInTheTargetCookbookWithItsRowsAndTheLineLinksIt)
{
    EXPECT_EQ(await(copyDough()), u"recipe_copy");

    const std::optional<Recipe> copy = await(dao().getRecipeById(QStringLiteral("recipe_copy")));
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->cookbookId, u"home");
    // The title stays bare, without the (Copy) mark a copy beside its source gets, since home is
    // not the dough's cookbook.
    EXPECT_EQ(copy->title, u"Sourdough pizza dough");
    QStringList names;
    for (const Ingredient& row : await(dao().getIngredientsForRecipe(QStringLiteral("recipe_copy"))))
        names.append(row.name);
    EXPECT_EQ(names, QStringList({u"starter"_qs, u"flour"_qs}));
    EXPECT_EQ(await(dao().getStepsForRecipe(QStringLiteral("recipe_copy"))).size(), 1);
    // The copy's own line keeps its link to the levain.
    EXPECT_EQ(idsOf(await(dao().getLinkedRecipes(QStringLiteral("recipe_copy")))), QStringList({u"levain"_qs}));

    const IngredientLinksMap links = await(dao().getIngredientLinksMap(QStringLiteral("edited")));
    // An assertion that ends the test, because front() below must not run on an empty list.
    ASSERT_EQ(links.value(QStringLiteral("edited_ing_0")).size(), 1);
    EXPECT_EQ(links.value(QStringLiteral("edited_ing_0")).front().recipe.id, u"recipe_copy");
    EXPECT_EQ(links.value(QStringLiteral("edited_ing_0")).front().scale, 1.0);

    // The recipe copied from stays where it was, unlinked from the edited line.
    const std::optional<Recipe> original = await(dao().getRecipeById(QStringLiteral("dough")));
    ASSERT_TRUE(original.has_value());
    EXPECT_EQ(original->cookbookId, u"baking");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recipe_links WHERE linked_recipe_id = 'dough'")), 0);
}

// The trigger aborts only links whose source is the edited recipe, so the copied levain link can
// go in and just the new link from the edited line is refused.
TEST_F(RecipeDuplicateAndLink, ALinkThatFailsLeavesNoCopyBehind)
{
    // A write refused by the file itself, after the copy's rows went in.
    m_t.raw().exec(QStringLiteral("CREATE TRIGGER refuse_links BEFORE INSERT ON recipe_links "
                                  "WHEN NEW.source_recipe_id = 'edited' BEGIN SELECT RAISE(ABORT, 'links are locked'); END"));
    const qint64 recipesBefore = scalar(QStringLiteral("SELECT COUNT(*) FROM recipes"));
    EXPECT_THROW(await(copyDough()), std::exception);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recipes")), recipesBefore);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ingredients WHERE recipe_id = 'recipe_copy'")), 0);
    // Covers the levain link, which the copy would have kept.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recipe_links WHERE source_recipe_id = 'recipe_copy'")), 0);
}

TEST_F(RecipeDuplicateAndLink, AMissingSourceIsReportedAndNothingIsWritten)
{
    // A recipe in the trash must count as not there when it is the one to copy.
    await(dao().moveToTrash(QStringLiteral("dough")));
    try {
        await(copyDough());
        // Reached only if nothing was thrown; ADD_FAILURE records the failure without ending the
        // test.
        ADD_FAILURE() << "a trashed recipe was copied";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Recipe not found");
    }
    EXPECT_TRUE(await(dao().getIngredientLinksMap(QStringLiteral("edited"))).isEmpty());
}

} // namespace
