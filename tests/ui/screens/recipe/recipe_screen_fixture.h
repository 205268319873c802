#pragma once

#include "../../shell_fixture.h"
#include "database/recipe_dao.h"
#include "providers/database_providers.h"
#include "services/collab/collab_service.h"
#include "support/await_task.h"
#include "ui/screens/recipe/recipe_screen.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/app_snackbar.h"

#include <QStringList>

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <vector>

namespace quillmere::test {

// The shell with the app's screens over a small real library:
//   "main"  Crème brûlée (Großmutter's), 4 servings, rating 3, a heading, a line linked to
//           "sauce" and one linked to the trashed "gone", steps with a heading;
//   "sauce" Caramel sauce, a live sub-recipe; "gone" a trashed one;
//   "junk"  a recipe whose stored nutrition is not JSON; "heads" only headings, no servings;
//   "plain" nothing but a title, in the "desserts" cookbook.
class RecipeScreenTest : public ShellTest {
protected:
    void TearDown() override
    {
        // A load still reading would resume after the library it reads is gone.
        waitUntil([this] {
            for (const quillmere::RecipeScreen* screen : m_window->findChildren<quillmere::RecipeScreen*>()) {
                if (screen->isLoadRunning())
                    return false;
            }
            return true;
        });
        settle();
        AppSnackbar::dismiss();
        ShellTest::TearDown();
    }

    void makeContext() override
    {
        m_context = makeTestContext(m_dir, kNowMs);
        registerScreens(m_pages, *m_context);
    }

    RecipeDao& dao() { return m_context->database().recipeDao(); }

    // A second handle on the library that waits while the app's connection writes.
    std::unique_ptr<RawSqlite> rawDatabase()
    {
        auto raw = std::make_unique<RawSqlite>(m_context->databasePath());
        sqlite3_busy_timeout(raw->handle(), 5000);
        return raw;
    }

    void addRecipe(const QString& id, const QString& title, const QString& cookbook = QStringLiteral("starter"),
        const std::function<void(RecipesCompanion&)>& edit = {})
    {
        RecipesCompanion row = RecipesCompanion::insert(id, cookbook, title);
        if (edit)
            edit(row);
        await(dao().insertRecipe(row));
    }

    // "#Name" is a heading; "name|notes" carries notes. Ids are <recipe>_i0, _i1, ...
    void addIngredients(const QString& recipeId, const std::vector<const char*>& lines)
    {
        std::unique_ptr<RawSqlite> raw = rawDatabase();
        int index = 0;
        for (const char* line : lines) {
            QString text = QString::fromUtf8(line);
            QString notes = QStringLiteral("NULL");
            if (text.startsWith(QLatin1Char('#'))) {
                text = text.mid(1);
                notes = QStringLiteral("'__header__'");
            } else if (text.contains(QLatin1Char('|'))) {
                notes = QStringLiteral("'%1'").arg(text.section(QLatin1Char('|'), 1));
                text = text.section(QLatin1Char('|'), 0, 0);
            }
            raw->exec(QStringLiteral("INSERT INTO ingredients (id, recipe_id, sort_order, name, notes) "
                                    "VALUES ('%1_i%2', '%1', %2, '%3', %4)")
                         .arg(recipeId)
                         .arg(index)
                         .arg(QString(text).replace(QLatin1Char('\''), QStringLiteral("''")), notes));
            ++index;
        }
    }

    void addSteps(const QString& recipeId, const std::vector<const char*>& lines)
    {
        std::unique_ptr<RawSqlite> raw = rawDatabase();
        int index = 0;
        for (const char* line : lines) {
            QString text = QString::fromUtf8(line);
            const bool heading = text.startsWith(QLatin1Char('#'));
            raw->exec(QStringLiteral("INSERT INTO steps (id, recipe_id, sort_order, instruction, notes) "
                                    "VALUES ('%1_step_%2', '%1', %2, '%3', %4)")
                         .arg(recipeId)
                         .arg(index)
                         .arg(heading ? text.mid(1) : text,
                             heading ? QStringLiteral("'__header__'") : QStringLiteral("NULL")));
            ++index;
        }
    }

    void buildLibrary()
    {
        // The app's connection creates the schema on its worker; the second handle writes only
        // after the first write through the app has come back.
        addRecipe(QStringLiteral("main"), QStringLiteral("Crème brûlée (Großmutter's)"), QStringLiteral("starter"),
            [](RecipesCompanion& row) {
                row.servings = std::optional<QString>(QStringLiteral("4"));
                row.prepTimeMinutes = std::optional<qint64>(10);
                row.cookTimeMinutes = std::optional<qint64>(30);
                row.rating = std::optional<qint64>(3);
                row.description = std::optional<QString>(QStringLiteral("Silky custard under glass-thin caramel."));
                row.notes = std::optional<QString>(QStringLiteral("Chill overnight."));
            });
        rawDatabase()->exec(QStringLiteral("INSERT INTO cookbooks (id, name, created_at) VALUES ('desserts', 'Desserts', 0)"));
        addIngredients(QStringLiteral("main"),
            {"#Für die Creme", "500 ml cream", "5 egg yolks", "100 g sugar", "#Topping", "brown sugar",
                "Caramel sauce", "Old glaze"});
        addSteps(QStringLiteral("main"), {"#Custard", "Heat the cream.", "Whisk the yolks with the sugar.",
                                             "Bake at 150 °C for 30 minutes.", "#Finish", "Torch the sugar."});
        addRecipe(QStringLiteral("sauce"), QStringLiteral("Caramel sauce"));
        addIngredients(QStringLiteral("sauce"), {"200 g sugar", "100 ml cream"});
        addRecipe(QStringLiteral("gone"), QStringLiteral("Old glaze"));
        await(dao().moveToTrash(QStringLiteral("gone")));
        await(dao().addIngredientRecipeLink(QStringLiteral("main"), QStringLiteral("main_i6"), QStringLiteral("sauce")));
        await(dao().addIngredientRecipeLink(QStringLiteral("main"), QStringLiteral("main_i7"), QStringLiteral("gone")));
        addRecipe(QStringLiteral("junk"), QStringLiteral("Junk nutrition"), QStringLiteral("starter"), [](RecipesCompanion& row) {
            row.nutritionJson = std::optional<QString>(QStringLiteral("{\"calories\": oops"));
        });
        addIngredients(QStringLiteral("junk"), {"1 apple"});
        addRecipe(QStringLiteral("heads"), QStringLiteral("Only headings"));
        addIngredients(QStringLiteral("heads"), {"#One", "#Two"});
        addRecipe(QStringLiteral("plain"), QStringLiteral("Plain"), QStringLiteral("desserts"));
    }

    // Opens the recipe's page over home and waits for its first load.
    RecipeScreen* open(const QString& id, int windowWidth = 1280, int windowHeight = 800)
    {
        m_window->resize(windowWidth, windowHeight);
        settle();
        m_router.go(QStringLiteral("/"));
        settle();
        m_router.push(QStringLiteral("/recipe/") + id);
        settle();
        RecipeScreen* screen = current();
        EXPECT_NE(screen, nullptr);
        if (screen)
            EXPECT_TRUE(waitUntil([&] { return screen->loadsFinished() > 0; }));
        settle();
        return current();
    }

    RecipeScreen* current() const { return qobject_cast<RecipeScreen*>(m_routerView->currentPage()); }

    // Gives the user a permission on a cookbook as the collaboration sync stores it.
    void grant(const QString& cookbookId, const QString& permission)
    {
        ASSERT_TRUE(m_context->collab().markCollabCookbook(cookbookId, permission).ok);
    }

    QString toastText() const
    {
        SnackbarToast* toast = AppSnackbar::current();
        return toast ? toast->message() : QString();
    }
};

} // namespace quillmere::test
