// The selected-cookbook providers over a real file and a real preference file: where the
// selection starts, the selected cookbook as the list of cookbooks loads and changes, and the
// recipes of whatever is selected.
#include <gtest/gtest.h>

#include "support/test_context.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// Every context a test makes opens the same temporary folder, so a test can close one and start a
// second over the data the first left behind.
class CookbookProvidersTest : public ::testing::Test {
protected:
    std::unique_ptr<AppContext> makeContext()
    {
        return makeTestContext(m_dir, 1'717'000'000'000);
    }
    // Waits until the selected cookbook has left the loading state, then gives its name. The
    // result is nullopt both when there is no value, as after an error, and when the value says
    // that no such cookbook exists.
    static std::optional<QString> selectedName(CookbookProviders& providers)
    {
        const auto& selected = providers.selectedCookbook();
        EXPECT_TRUE(waitUntil([&] { return selected.value().state() != AsyncValue<std::optional<Cookbook>>::State::loading; }));
        const auto* cookbook = selected.value().valueOrNull();
        return cookbook && *cookbook ? std::optional((*cookbook)->name) : std::nullopt;
    }
    static QStringList recipeTitles(LiveQuery<QList<Recipe>>& recipes)
    {
        // Waits for the data state itself, because the loop below dereferences the value and
        // relies on an answered query.
        EXPECT_TRUE(waitUntil([&] { return recipes.value().state() == AsyncValue<QList<Recipe>>::State::data; }));
        QStringList titles;
        for (const Recipe& recipe : *recipes.value().valueOrNull())
            titles.append(recipe.title);
        return titles;
    }

    TempDir m_dir;
};

TEST_F(CookbookProvidersTest, WithoutAStoredCookbookTheStarterIsSelected)
{
    auto context = makeContext();
    EXPECT_EQ(context->cookbooks().selectedCookbookId().value(), QStringLiteral("starter"));
    EXPECT_EQ(selectedName(context->cookbooks()), QStringLiteral("My Recipes"));
}

TEST_F(CookbookProvidersTest, TheStoredCookbookIsReadOnceAtTheStart)
{
    auto first = makeContext();
    await(first->database().cookbookDao().insertCookbook(
        CookbooksCompanion::insert(QStringLiteral("cb1"), QStringLiteral("Soups"))));
    EXPECT_TRUE(first->settings().setCurrentCookbook(QStringLiteral("cb1")).ok);
    // The first context is only there to leave a cookbook and a stored selection on disk. It goes
    // before the second one opens the same files.
    first.reset();

    auto context = makeContext();
    CookbookProviders& providers = context->cookbooks();
    EXPECT_EQ(selectedName(providers), QStringLiteral("Soups"));
    // A later write of the setting does not move a selection already read: the stored id is now
    // starter, the selected one stays cb1.
    EXPECT_TRUE(context->settings().setCurrentCookbook(QStringLiteral("starter")).ok);
    EXPECT_EQ(providers.selectedCookbookId().value(), QStringLiteral("cb1"));
}

TEST_F(CookbookProvidersTest, ADeletedSelectedCookbookGivesNoCookbookAndNoRecipes)
{
    auto context = makeContext();
    CookbookProviders& providers = context->cookbooks();
    providers.selectedCookbookId().set(QStringLiteral("gone"));
    EXPECT_EQ(selectedName(providers), std::nullopt);
    // Tells a finished query that found nothing from a failed one, which selectedName would also
    // give as nullopt.
    EXPECT_TRUE(providers.selectedCookbook().value().hasValue());
    EXPECT_TRUE(recipeTitles(providers.recipesInSelectedCookbook()).isEmpty());
}

TEST_F(CookbookProvidersTest, RecipesFollowTheSelectionAndNoneSelectedGivesOneEmptyList)
{
    auto context = makeContext();
    RecipeDao& recipes = context->database().recipeDao();
    await(recipes.insertRecipe(RecipesCompanion::insert(QStringLiteral("r1"), QStringLiteral("starter"), QStringLiteral("Bread"))));
    // No cookbook row cb1 is created in this test; the recipe is found by its cookbook id alone.
    await(recipes.insertRecipe(RecipesCompanion::insert(QStringLiteral("r2"), QStringLiteral("cb1"), QStringLiteral("Soup"))));
    CookbookProviders& providers = context->cookbooks();
    // One reference serves the whole test: the query changes what it watches when the selection
    // changes, so a reader need not fetch it again.
    LiveQuery<QList<Recipe>>& inSelected = providers.recipesInSelectedCookbook();
    EXPECT_EQ(recipeTitles(inSelected), QStringList{"Bread"});

    providers.selectedCookbookId().set(QStringLiteral("cb1"));
    EXPECT_EQ(recipeTitles(inSelected), QStringList{"Soup"});

    providers.selectedCookbookId().set(std::nullopt);
    EXPECT_TRUE(recipeTitles(inSelected).isEmpty());
    // Nothing is watched any more: a write to the old cookbook changes nothing.
    await(recipes.insertRecipe(RecipesCompanion::insert(QStringLiteral("r3"), QStringLiteral("cb1"), QStringLiteral("Stew"))));
    // When nothing should change there is no condition to wait for, so pending work gets a chance
    // to run before the check.
    settle();
    EXPECT_TRUE(inSelected.value().valueOrNull()->isEmpty());
}

TEST_F(CookbookProvidersTest, TheSelectedCookbookFollowsRenames)
{
    auto context = makeContext();
    CookbookProviders& providers = context->cookbooks();
    // Reading the old name first makes sure the query has answered before the rename is written.
    EXPECT_EQ(selectedName(providers), QStringLiteral("My Recipes"));
    await(context->database().cookbookDao().updateCookbook(QStringLiteral("starter"), QStringLiteral("Family"),
        std::nullopt, std::nullopt));
    // The old name can still be the settled value just after the write, so the name is polled
    // until the new one arrives.
    ASSERT_TRUE(waitUntil([&] { return selectedName(providers) == QStringLiteral("Family"); }));
}

} // namespace
