/*
 * Gives tests of the cookbooks page a signed-out or signed-in shell, ways to fill the library, and
 * ways to read and operate what is on screen. A test usually writes its cookbooks and recipes
 * first, opens the page, and then works through the returned screen. Menus, sheets and dialogs are
 * looked up in the window among the visible widgets, as hidden ones may still exist. Helpers that
 * change something settle the event loop before they return, except for the database writers,
 * which wait for their own task.
 */
#pragma once

#include "../../account_shell_fixture.h"

#include "database/cookbook_dao.h"
#include "database/recipe_dao.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "router/route_table.h"
#include "support/await_task.h"
#include "ui/screens/cookbooks/cookbook_grid_model.h"
#include "ui/screens/cookbooks/cookbook_grid_view.h"
#include "ui/screens/cookbooks/cookbooks_screen.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/context_menu.h"

#include <QPushButton>

namespace quillmere::test {

// The cookbooks page in the shell over the fake service. The library starts with "starter"
// ("My Recipes"); tests add cookbooks and recipes through the DAOs.
class CookbooksScreenTest : public AccountShellTest {
protected:
    CookbooksScreen* openCookbooks(int width = 1280)
    {
        // Straight to the page: a home left loading below it would outlive the context.
        m_window->resize(width, 800);
        go(routeLocation(Route::Cookbooks));
        auto* screen = m_window->findChild<CookbooksScreen*>();
        EXPECT_NE(screen, nullptr);
        if (screen)
            waitUntil([&] { return screen->model().rowCount() > 0 || screen->emptyState(); });
        settle();
        return screen;
    }

    void resizeWindow(int width)
    {
        m_window->resize(width, 800);
        settle();
    }

    void addCookbook(const QString& id, const QString& name)
    {
        static_cast<void>(await(m_context->database().cookbookDao().insertCookbook(CookbooksCompanion::insert(id, name))));
    }

    // Adds the live recipes first and the trashed ones after them, numbered through. With a count
    // of 2 and 1 trashed, cb gets cb_r0 and cb_r1 live and cb_r2 in the trash. Numbering restarts
    // at 0, so a second call for the same cookbook repeats ids.
    void addRecipes(const QString& cookbook, int count, int trashed = 0)
    {
        for (int i = 0; i < count + trashed; ++i) {
            // Numbers are padded to two digits, as in "Recipe 07", so titles sort by text as they
            // do by number up to 99.
            auto row = RecipesCompanion::insert(QStringLiteral("%1_r%2").arg(cookbook).arg(i), cookbook,
                QStringLiteral("Recipe %1").arg(i, 2, 10, QLatin1Char('0')));
            if (i >= count)
                row.deletedAt = std::optional(QDateTime::fromMSecsSinceEpoch(kNowMs));
            static_cast<void>(await(m_context->database().recipeDao().insertRecipe(row)));
        }
    }

    void signIn(const QString& userId = QStringLiteral("u1"))
    {
        // Signs in with a token minted by the fake service, without going through a sign-in page.
        auto restoring = m_context->auth().restoreFromTransfer(Secret(m_account.fake.mintToken(userId)));
        ASSERT_TRUE(await(std::move(restoring)));
        settle();
        // Clears a toast the sign-in may have raised, so that toastText later reports the test's
        // own.
        AppSnackbar::dismiss();
        settle();
    }

    // The ids in the model's row order, so a test can check sorting and filtering in one
    // comparison.
    QStringList shownIds(const CookbooksScreen* screen) const
    {
        QStringList ids;
        for (int i = 0; i < screen->model().rowCount(); ++i)
            ids.append(screen->model().tile(i).cookbook.id);
        return ids;
    }

    std::optional<QString> selectedId() const { return m_context->cookbooks().selectedCookbookId().value(); }

    QString toastText() const
    {
        SnackbarToast* toast = AppSnackbar::current();
        return toast ? toast->message() : QString();
    }

    // Finds the open sheet by the type of its content; null when none is visible.
    template <typename Content>
    Content* sheetContent() const
    {
        settle();
        for (Content* content : m_window->findChildren<Content*>()) {
            if (content->isVisible())
                return content;
        }
        return nullptr;
    }

    AppContextMenu* openMenu() const
    {
        settle();
        for (AppContextMenu* menu : m_window->findChildren<AppContextMenu*>()) {
            if (menu->isVisible())
                return menu;
        }
        return nullptr;
    }

    QStringList menuLabels(const std::vector<ContextMenuItem>& items) const
    {
        QStringList labels;
        for (const ContextMenuItem& item : items)
            labels.append(item.label);
        return labels;
    }

    // Presses the dialog's button ("choiceDialogConfirm" or "choiceDialogDecline").
    bool answer(const QString& button)
    {
        // Dialogs may open with a delay, so the button is polled for. The result is false if it
        // does not appear in time.
        QPushButton* found = nullptr;
        if (!waitUntil([&] {
                for (QPushButton* candidate : m_window->findChildren<QPushButton*>(button)) {
                    if (candidate->isVisible())
                        found = candidate;
                }
                return found != nullptr;
            }))
            return false;
        found->click();
        settle();
        return true;
    }

    // Runs the menu entry with that label.
    void choose(CookbooksScreen* screen, const QString& cookbookId, const QString& label)
    {
        // Takes the entries from the screen and runs the action directly, without opening a menu
        // on screen.
        for (const ContextMenuItem& item : screen->menuFor(cookbookId, true)) {
            if (item.label == label) {
                // A disabled entry carries a reason, and running it would test something a user
                // cannot do.
                ASSERT_TRUE(item.disabledReason.isEmpty());
                item.action();
                settle();
                return;
            }
        }
        FAIL() << "no entry " << label.toStdString();
    }

    QPoint tileCentre(const CookbooksScreen* screen, const QString& id) const
    {
        const int row = screen->model().rowOf(id);
        // The point is in the same coordinates as the grid's tile rectangles, rounded to whole
        // pixels for mouse events.
        return screen->grid()->tileRectOf(row).center().toPoint();
    }
};

} // namespace quillmere::test
