/*
 * Seeds a library database and gives the link-page tests their way in and their way of reading
 * results. makeContext fills the tables through the same context the screens are registered with,
 * so what a page writes can be read back with storedLinks. openEditor drives the router to the
 * edited recipe, openLinkPage goes on from there, and openFresh chains the two. After a click that
 * writes, a test calls waitForWrite before it looks at cards, stored links or the toast. TearDown
 * lets running loads and writes end before the base class takes the shell down.
 */
#pragma once

#include "../../shell_fixture.h"
#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "providers/database_providers.h"
#include "support/await_task.h"
#include "ui/screens/editor/available_recipe_card.h"
#include "ui/screens/editor/ingredient_lines_model.h"
#include "ui/screens/editor/linked_recipe_card.h"
#include "ui/screens/editor/recipe_edit_screen.h"
#include "ui/screens/editor/recipe_link_screen.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/app_snackbar.h"

#include <QLabel>

namespace quillmere::test {

// A real library file with three cookbooks. "Pizza night" (home) is edited; its first line
// reads "1 cup marinara sauce (see recipe)". Home holds four more recipes, baking two, family
// one; the editor opens on the shell's router as the app pushes it.
class RecipeLinkScreenTest : public ShellTest {
protected:
    // The context has to exist before registerScreens, which takes it by reference. Rows go in
    // parent first: cookbooks, then a recipe, then the lines and steps that name it by id.
    void makeContext() override
    {
        m_context = makeTestContext(m_dir, kNowMs);
        registerScreens(m_pages, *m_context);
        m_router.setGuard(&m_guard);
        AppDatabase& db = m_context->database().database();
        for (const char* cookbook : {"home", "baking", "family"})
            await(db.insert(CookbooksCompanion::insert(QString::fromLatin1(cookbook), QString::fromLatin1(cookbook))));
        addRecipe("edited", "home", "Pizza night");
        auto line = IngredientsCompanion::insert(QStringLiteral("edited_ing_0"), QStringLiteral("edited"), 0,
            QStringLiteral("marinara sauce"));
        line.amount = std::optional(QStringLiteral("1"));
        line.unit = std::optional(QStringLiteral("cup"));
        // The note is shown in parentheses, and that part adds no search words, so this line
        // searches by its other words alone.
        line.notes = std::optional(QStringLiteral("see recipe"));
        await(db.insert(line));
        await(db.insert(IngredientsCompanion::insert(QStringLiteral("edited_ing_1"), QStringLiteral("edited"), 1,
            QStringLiteral("basil"))));
        // The times cover the cases of the card's total: 45 with no cook time, 20 + 40 = 60, 35 +
        // 60 = 95, and none at all for the pesto.
        addRecipe("marinara", "home", "Marinara sauce", 45, {}, "Slow-simmered tomatoes");
        addRecipe("thin", "home", "Thin-crust pizza dough", 20, 40);
        addRecipe("ragu", "home", "Slow ragù", 35, 60);
        addRecipe("pesto", "home", "Basil pesto");
        // The one candidate with an ingredient and a step, so a test can count that a copy takes
        // one of each along.
        addRecipe("sourdough", "baking", "Sourdough pizza dough", 30, 15);
        auto doughLine = IngredientsCompanion::insert(QStringLiteral("sourdough_ing_0"), QStringLiteral("sourdough"),
            0, QStringLiteral("bread flour"));
        await(db.insert(doughLine));
        await(db.insert(StepsCompanion::insert(QStringLiteral("sourdough_step_0"), QStringLiteral("sourdough"), 0,
            QStringLiteral("Fold every hour"))));
        addRecipe("focaccia", "baking", "Focaccia");
        // Holds cup, marinara and sauce, so it is the single title that matches all the words of
        // the edited line.
        addRecipe("nonna", "family", "Nonna's marinara sauce cup");
    }

    void TearDown() override
    {
        // Searches the whole window, not just the current page, so an editor lying under the link
        // page is waited for too. The result is ignored: running out of time here does not fail
        // the test.
        waitUntil([this] {
            for (const RecipeEditScreen* screen : m_window->findChildren<RecipeEditScreen*>()) {
                if (screen->state() == RecipeEditScreen::State::loading)
                    return false;
            }
            for (const RecipeLinkScreen* page : m_window->findChildren<RecipeLinkScreen*>()) {
                if (page->isBusy())
                    return false;
            }
            return true;
        });
        settle();
        // The snackbar is reached through static functions, not through the fixture, so a toast
        // left standing could be read by the next test.
        AppSnackbar::dismiss();
        ShellTest::TearDown();
    }

    void addRecipe(const char* id, const char* cookbook, const char* title, std::optional<qint64> prep = {},
        std::optional<qint64> cook = {}, const char* description = nullptr)
    {
        // Titles are decoded as UTF-8 because of "ragù"; read as Latin-1, the two bytes of its
        // last letter would become two characters.
        auto row = RecipesCompanion::insert(QString::fromLatin1(id), QString::fromLatin1(cookbook), QString::fromUtf8(title));
        row.prepTimeMinutes = prep;
        row.cookTimeMinutes = cook;
        if (description)
            row.description = std::optional(QString::fromUtf8(description));
        await(m_context->database().database().insert(row));
    }

    RecipeDao recipes() { return m_context->database().recipeDao(); }

    // Goes to the root first, so the editor is pushed on top of a page that back can return to.
    // Gives null after recording a failure; callers assert on it.
    RecipeEditScreen* openEditor(QSize window = {1100, 860})
    {
        m_window->resize(window);
        m_router.go(QStringLiteral("/"));
        settle();
        m_router.push(QStringLiteral("/recipe/edited/edit"));
        settle();
        auto* screen = qobject_cast<RecipeEditScreen*>(m_routerView->currentPage());
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return nullptr;
        EXPECT_TRUE(waitUntil([&] { return screen->state() != RecipeEditScreen::State::loading; }));
        screen->repaint();
        settle();
        return screen;
    }

    // Opens the link page for a line of the edited recipe and waits until it is on top.
    RecipeLinkScreen* openLinkPage(RecipeEditScreen* editor, const QString& lineId = QStringLiteral("edited_ing_0"))
    {
        // lineId must belong to the loaded recipe, since the row goes straight into lines().at().
        const int row = editor->linesModel()->rowOf(lineId);
        EXPECT_GE(row, 0);
        editor->showLinkRecipePicker(lineId, editor->linesModel()->lines().at(row).text);
        EXPECT_TRUE(waitUntil([&] { return qobject_cast<RecipeLinkScreen*>(m_routerView->currentPage()) != nullptr; }));
        settle();
        return qobject_cast<RecipeLinkScreen*>(m_routerView->currentPage());
    }

    // Null when the editor did not open or the link page is not on top, so callers assert before
    // using it.
    RecipeLinkScreen* openFresh()
    {
        RecipeEditScreen* editor = openEditor();
        return editor ? openLinkPage(editor) : nullptr;
    }

    // Keeps card order, so comparing with a list checks the sorting as well as the content.
    static QStringList titles(const QList<AvailableRecipeCard*>& cards)
    {
        QStringList out;
        for (const AvailableRecipeCard* card : cards)
            out.append(card->recipe().title);
        return out;
    }

    static QStringList titles(const QList<LinkedRecipeCard*>& cards)
    {
        QStringList out;
        for (const LinkedRecipeCard* card : cards)
            out.append(card->recipe().title);
        return out;
    }

    // The line's links as stored, as recipe ids in link order.
    QStringList storedLinks(const QString& lineId = QStringLiteral("edited_ing_0"))
    {
        QStringList ids;
        // A line without links yields an empty list.
        for (const RecipeLinkInfo& link : await(recipes().getIngredientLinksMap(QStringLiteral("edited"))).value(lineId))
            ids.append(link.recipe.id);
        return ids;
    }

    void waitForWrite(RecipeLinkScreen* page)
    {
        EXPECT_TRUE(waitUntil([&] { return !page->isBusy(); }));
        settle();
    }

    QString toastText() const
    {
        SnackbarToast* toast = AppSnackbar::current();
        return toast ? toast->message() : QString();
    }

    // With "INSERT" this creates refuse_INSERT, which aborts each insert into recipe_links from
    // then on; arg() fills both places of %1. Links a test needs beforehand must be stored before
    // this call.
    void refuse(const char* event)
    {
        await(m_context->database().database().customStatement(
            QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON recipe_links BEGIN SELECT RAISE(ABORT, 'links are locked'); END")
                .arg(QString::fromLatin1(event))));
    }
};

} // namespace quillmere::test
