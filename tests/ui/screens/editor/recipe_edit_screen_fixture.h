#pragma once

#include "../../shell_fixture.h"
#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "database/sqlite_connection.h"
#include "database/tags_dao.h"
#include "providers/database_providers.h"
#include "services/editor/stored_recipe_content.h"
#include "support/await_task.h"
#include "support/editor_fixture_store.h"
#include "support/editor_recipe_fixture.h"
#include "ui/screens/editor/edit_snapshot.h"
#include "ui/screens/editor/recipe_edit_screen.h"
#include "ui/screens/recipe/recipe_screen.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/app_snackbar.h"

namespace quillmere::test {

// The shell with the app's screens over the editor's fixture recipes in a real library file; the
// router asks the editor's guard as the root view sets it up.
class RecipeEditScreenTest : public ShellTest {
protected:
    void makeContext() override
    {
        m_context = makeTestContext(m_dir, kNowMs);
        registerScreens(m_pages, *m_context);
        m_router.setGuard(&m_guard);
        m_fixtures = editorRecipeFixtures();
        storeEditorRecipeFixtures(m_context->database().database(), m_fixtures);
    }

    void TearDown() override
    {
        // A load still reading would resume after the library it reads is gone.
        waitUntil([this] {
            for (const RecipeEditScreen* screen : m_window->findChildren<RecipeEditScreen*>()) {
                if (screen->state() == RecipeEditScreen::State::loading)
                    return false;
            }
            for (const RecipeScreen* page : m_window->findChildren<RecipeScreen*>()) {
                if (page->isLoadRunning())
                    return false;
            }
            return true;
        });
        settle();
        AppSnackbar::dismiss();
        ShellTest::TearDown();
    }

    RecipeEditScreen* current() const { return qobject_cast<RecipeEditScreen*>(m_routerView->currentPage()); }

    // Pushes the location over home and waits until the editor has loaded and painted.
    RecipeEditScreen* openEditor(const QString& location, const QVariant& extra = {}, QSize window = {1280, 860})
    {
        m_window->resize(window);
        m_router.go(QStringLiteral("/"));
        settle();
        m_router.push(location, extra);
        settle();
        RecipeEditScreen* screen = current();
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return nullptr;
        EXPECT_TRUE(waitUntil([&] { return screen->state() != RecipeEditScreen::State::loading; }));
        screen->repaint();
        settle();
        return current();
    }

    RecipeEditScreen* openStored(const QString& id, QSize window = {1280, 860})
    {
        return openEditor(QStringLiteral("/recipe/") + id + QStringLiteral("/edit"), {}, window);
    }

    // What the editor's load gives for the stored recipe, read through the same DAOs.
    QString expectedSnapshot(const QString& id)
    {
        RecipeDao& recipes = m_context->database().recipeDao();
        const std::optional<Recipe> recipe = await(recipes.getRecipeById(id));
        EXPECT_TRUE(recipe.has_value());
        if (!recipe)
            return {};
        const QList<Ingredient> ingredients = await(recipes.getIngredientsForRecipe(id));
        const QList<Step> steps = await(recipes.getStepsForRecipe(id));
        QStringList tagIds;
        for (const Tag& tag : await(m_context->database().tagsDao().getTagsForRecipe(id)))
            tagIds.append(tag.id);
        EditorContent content = storedRecipeContent(*recipe, ingredients, steps, tagIds,
            m_context->database().database().idStamps());
        // Step ids made for a recipe without steps carry the time; compare by what is shown.
        return editSnapshot(content);
    }

    QString toastText() const
    {
        SnackbarToast* toast = AppSnackbar::current();
        return toast ? toast->message() : QString();
    }

    QList<EditorRecipeFixture> m_fixtures;
};

} // namespace quillmere::test
