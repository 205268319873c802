// Screens meet a library that fails under them; whatever they raise (toasts, their own
// failure text) is the catalogue's, never SQLite's message, the SQL or a path of the library.
#include "recipe/recipe_screen_fixture.h"

#include "database/app_database.h"
#include "database/sqlite_connection.h"
#include "router/route_table.h"
#include "support/param_name.h"
#include "ui/screens/cookbooks/cookbook_edit_screen.h"
#include "ui/screens/editor/recipe_edit_screen.h"
#include "ui/screens/recipe/recipe_actions_menu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

namespace quillmere::test {
namespace {

// Every toast that goes up while it exists, by its text.
class ToastRecorder final : public QObject {
public:
    // A filter on the application object sees the events of other widgets too, so toasts that a
    // screen creates deep inside itself are caught without a pointer to them.
    ToastRecorder() { qApp->installEventFilter(this); }
    ~ToastRecorder() override { qApp->removeEventFilter(this); }
    QStringList texts;

protected:
    // Takes the message at the moment the toast is shown, so it stays in the list after the toast
    // has gone.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* toast = qobject_cast<SnackbarToast*>(watched))
                texts.append(toast->message());
        }
        // False lets the event go on to its receiver; the recorder only watches.
        return false;
    }
};

// Declared ahead because ScreenFault holds a pointer to one of its member functions, while the
// class itself needs ScreenFault as its parameter type.
class ScreenErrorTexts;

struct ScreenFault {
    const char* name;
    // Breaks the library, drives the screen to the failure; gives what the screen shows besides
    // its toasts.
    QString (ScreenErrorTexts::*drive)();
    // Must equal one raised text as a whole; a toast that merely contains it does not count.
    const char* shown;
    // Fragments of SQL or of SQLite's message that this fault could leak. None may occur in any
    // raised text.
    std::vector<const char*> ownText;
};

class ScreenErrorTexts : public RecipeScreenTest, public testing::WithParamInterface<ScreenFault> {
public:
    // The page is opened while the library is still writable, so the copying is what fails and not
    // the opening.
    QString duplicateOnAReadOnlyLibrary()
    {
        RecipeScreen* screen = open(QStringLiteral("main"));
        if (!screen)
            return {};
        // In SQLite query_only belongs to one connection, so it has to be set on the application's
        // own; reads go on working and writes fail.
        onAppConnection(QStringLiteral("PRAGMA query_only = 1"));
        const quillmere::RecipeActionsMenu menu(*m_context, screen,
            {screen->content()->recipe, screen->isReadOnly(), !screen->content()->links.isEmpty(), screen->scale()}, {});
        await(menu.duplicate());
        return {};
    }

    QString editACookbookWhoseTableIsGone()
    {
        // Renamed before the editor is pushed, so its very first load finds no table called
        // cookbooks.
        rawDatabase()->exec(QStringLiteral("ALTER TABLE cookbooks RENAME TO cookbooks_away"));
        m_router.push(routeLocation(Route::CookbookEdit, {QStringLiteral("desserts")}));
        settle();
        auto* screen = m_window->findChild<CookbookEditScreen*>();
        EXPECT_NE(screen, nullptr);
        if (screen)
            EXPECT_TRUE(waitUntil([&] { return screen->face() != CookbookEditScreen::Face::loading; }));
        return {};
    }

    QString editARecipeWhoseStepsAreGone()
    {
        // Dropped before the push, so the load fails. This editor shows the failure in its page,
        // and the text is returned to be checked along with the toasts.
        onAppConnection(QStringLiteral("DROP TABLE steps"));
        m_router.push(QStringLiteral("/recipe/main/edit"));
        settle();
        auto* screen = qobject_cast<RecipeEditScreen*>(m_routerView->currentPage());
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return {};
        EXPECT_TRUE(waitUntil([&] { return screen->state() != RecipeEditScreen::State::loading; }));
        EXPECT_EQ(screen->state(), RecipeEditScreen::State::failed);
        return screen->statusText()->text();
    }

    QString saveARecipeOnAReadOnlyLibrary()
    {
        m_router.push(QStringLiteral("/recipe/main/edit"));
        settle();
        auto* screen = qobject_cast<RecipeEditScreen*>(m_routerView->currentPage());
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return {};
        // The recipe must be fully loaded before writing is blocked, so that the only thing left
        // to fail is the save.
        EXPECT_TRUE(waitUntil([&] { return screen->state() != RecipeEditScreen::State::loading; }));
        onAppConnection(QStringLiteral("PRAGMA query_only = 1"));
        await(screen->save());
        return {};
    }

protected:
    // The library is built anew for each case, which lets the drive functions drop or rename
    // tables without harming the next one.
    void SetUp() override
    {
        RecipeScreenTest::SetUp();
        m_router.setGuard(&m_guard);
        buildLibrary();
        m_window->resize(1280, 860);
        go(QStringLiteral("/"));
    }

    // Runs the statement on the application's connection and waits for it, so the damage is in
    // place before the caller's next step.
    void onAppConnection(const QString& sql)
    {
        auto running = m_context->database().database().run([sql](SqliteConnection& c) { c.execute(sql); });
        await(std::move(running));
    }
};

TEST_P(ScreenErrorTexts, ShowOnlyTheCataloguesText)
{
    // Has to exist before the drive function runs, or toasts raised during it would be missed.
    ToastRecorder toasts;
    const QString own = (this->*GetParam().drive)();
    settle();
    QStringList raised = toasts.texts;
    if (!own.isEmpty())
        raised.append(own);
    // With nothing raised, the loop over forbidden fragments would have nothing to look at and
    // would pass.
    ASSERT_FALSE(raised.isEmpty());
    EXPECT_TRUE(raised.contains(QString::fromUtf8(GetParam().shown))) << raised.join(u'\n').toStdString();
    // These fragments are forbidden in every case: the directory of the test library and pieces of
    // raw database error text. The case's own fragments are added to them.
    std::vector<QString> never{m_dir.path(), QStringLiteral("while running"), QStringLiteral("(code ")};
    for (const char* part : GetParam().ownText)
        never.push_back(QString::fromUtf8(part));
    // Each text is checked against each fragment without regard to case, so "select" in ordinary
    // wording would fail just as "SELECT" does. Catalogue texts for these faults must avoid such
    // words.
    for (const QString& text : raised) {
        for (const QString& part : never)
            EXPECT_FALSE(text.contains(part, Qt::CaseInsensitive)) << text.toStdString() << " holds " << part.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenErrors, ScreenErrorTexts,
    testing::Values(
        ScreenFault{"RecipePageDuplicate", &ScreenErrorTexts::duplicateOnAReadOnlyLibrary,
            "Your library can't be changed because its file is read-only.",
            {"readonly database", "INSERT INTO"}},
        ScreenFault{"CookbookEditorLoad", &ScreenErrorTexts::editACookbookWhoseTableIsGone,
            "Your library could not be read or saved.", {"no such table", "cookbooks", "SELECT"}},
        ScreenFault{"RecipeEditorLoad", &ScreenErrorTexts::editARecipeWhoseStepsAreGone,
            "Your library could not be read or saved.", {"no such table", "steps", "SELECT"}},
        ScreenFault{"RecipeEditorSave", &ScreenErrorTexts::saveARecipeOnAReadOnlyLibrary,
            "Error saving recipe: Your library can't be changed because its file is read-only.",
            {"readonly database", "UPDATE", "INSERT INTO"}}),
    ParamName());

} // namespace
} // namespace quillmere::test
