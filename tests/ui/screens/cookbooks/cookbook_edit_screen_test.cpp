/*
 * Drives the cookbook edit page inside the app shell and compares what the user sees with what the
 * database and the disk hold. The fixture builds the app context over a library in a temporary
 * folder, with a gallery plugin whose answer is prepared beforehand. A test usually inserts its
 * rows through the DAOs, opens the page through the router, acts on its widgets and then waits for
 * the route, a label or the saving state to change, because reads and writes finish later than the
 * call that starts them. Leaving the edit route is the sign of a finished save or delete; a toast
 * with the page still open is the sign of a refused one.
 */
#include "../../shell_fixture.h"

#include "database/cookbook_dao.h"
#include "database/recipe_dao.h"
#include "l10n/localization_scope.h"
#include "platform/memory_secure_store.h"
#include "platform/plugin_registry.h"
#include "platform/preference_store.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "router/route_table.h"
#include "services/collab/collab_service.h"
#include "support/await_task.h"
#include "support/data_paths.h"
#include "support/prepared_pick_plugin.h"
#include "support/screenshot.h"
#include "ui/screens/cookbooks/cookbook_cover_box.h"
#include "ui/screens/cookbooks/cookbook_edit_screen.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/network_image_view.h"
#include "utils/clock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace quillmere::test {

namespace cookbook_edit_screen_test {

using Screen = quillmere::CookbookEditScreen;

// The file name is read as Latin-1, so callers pass plain ASCII names of files in the picks
// folder.
QString pick(const char* name)
{
    return testDataDir() + QStringLiteral("/services/images/data/picks/") + QLatin1String(name);
}

// The edit page in the shell over a real library file; the gallery answers with a prepared file
// (an offscreen file dialog cannot be answered reliably), and pictures land in the temporary folder.
class CookbookEditScreenTest : public ShellTest {
protected:
    // The base set-up has to run first: the next line dereferences m_context, which makeContext()
    // fills. Toasts are reached through static functions, so one left by an earlier test would be
    // read by toastText() and would end the wait in pickCover() at once.
    void SetUp() override
    {
        ShellTest::SetUp();
        registerScreens(m_pages, *m_context);
        AppSnackbar::dismiss();
    }

    // The toast goes while the shell is still up; the base class takes the rest down afterwards.
    void TearDown() override
    {
        AppSnackbar::dismiss();
        ShellTest::TearDown();
    }

    void makeContext() override
    {
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
        // From then on the registry owns the plugin, and m_gallery is only a way to prepare
        // answers and read requests.
        auto gallery = std::make_unique<PreparedPickPlugin>();
        m_gallery = gallery.get();
        m_plugins.add(std::move(gallery));
        // The members are given by position, so their order must match AppContext::Platform.
        // Preferences and library both lie in m_dir, and the registry is handed over by address
        // and stays a member of the fixture.
        AppContext::Platform platform{std::make_unique<ManualClock>(kNowMs),
            std::make_unique<PreferenceStore>(m_dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), m_dir.filePath(QStringLiteral("quillmere.sqlite")), HttpAddressPolicy(),
            BuildSettings(), &m_plugins};
        // A folder of its own for the picker's copies lets tests check that it is empty again
        // after a pick.
        platform.picksFolder = m_dir.filePath(QStringLiteral("picks"));
        m_context = std::make_unique<AppContext>(std::move(platform));
        static_cast<void>(m_context->preferences().write(PreferenceChange::set(QStringLiteral("default_recipes_offered"), true)));
    }

    // From the cookbooks page, as the app gets there, so closing goes back to it.
    Screen* openEdit(const QString& id, int width = 1280)
    {
        // The window gets its size before the page is built, so the page is laid out at the width
        // under test. Pages removed with deleteLater() stay children of the window until their
        // deferred delete is delivered; findChild() could return such a page, which is why those
        // events are sent explicitly before the push.
        m_window->resize(width, 860);
        go(routeLocation(Route::Cookbooks));
        // The page of an earlier opening goes first, so the one found is the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_router.push(routeLocation(Route::CookbookEdit, {id}));
        settle();
        // A missing page is recorded as a failure and returned as null, so callers check the
        // pointer with ASSERT_NE before they use it.
        auto* screen = m_window->findChild<Screen*>();
        EXPECT_NE(screen, nullptr);
        // The result of the wait is not looked at: a page that stays in the loading face is still
        // returned, and the caller's own expectations about its face or fields then fail.
        if (screen)
            waitUntil([&] { return screen->face() != Screen::Face::loading; });
        settle();
        return screen;
    }

    bool onEditPage() const
    {
        // The match is tested before it is dereferenced, so a location that matches no route
        // simply counts as not being the edit page.
        return m_router.current().match && m_router.current().match->id() == Route::CookbookEdit;
    }

    void addCookbook(const QString& id, const QString& name, std::optional<QString> description = {},
        std::optional<QString> image = {})
    {
        // Writes the row through the DAO and not through the page, and waits for it, so that the
        // row exists before a page is opened. The image path is stored as given; no file has to
        // exist there. An argument left out stays nullopt.
        auto row = CookbooksCompanion::insert(id, name);
        row.description = std::move(description);
        row.imagePath = std::move(image);
        static_cast<void>(await(m_context->database().cookbookDao().insertCookbook(row)));
    }

    void addRecipes(const QString& cookbook, int live, int trashed = 0)
    {
        // The live recipes come first and the trashed ones after them. With live = 3 and trashed =
        // 2, numbers 0 to 2 are live and 3 and 4 get a deletedAt, so "cb_soup_r0" is a live recipe
        // that a test can move to the trash.
        for (int i = 0; i < live + trashed; ++i) {
            auto row = RecipesCompanion::insert(QStringLiteral("%1_r%2").arg(cookbook).arg(i), cookbook,
                QStringLiteral("Recipe %1").arg(i));
            if (i >= live)
                row.deletedAt = std::optional(QDateTime::fromMSecsSinceEpoch(kNowMs));
            static_cast<void>(await(m_context->database().recipeDao().insertRecipe(row)));
        }
    }

    std::optional<Cookbook> row(const QString& id)
    {
        // A cookbook that does not exist gives nullopt, so EXPECT_FALSE(row(id)) reads as "the row
        // is gone".
        return await(m_context->database().cookbookDao().getCookbookById(id));
    }

    QList<Cookbook> cookbooks() { return await(m_context->database().cookbookDao().getAllCookbooks()); }

    QString toastText() const
    {
        // No toast gives an empty string, which lets a test wait for the text to become non-empty.
        SnackbarToast* toast = AppSnackbar::current();
        return toast ? toast->message() : QString();
    }

    // Presses the visible button of that name (the question's "choiceDialogConfirm" and so on).
    bool press(const QString& name)
    {
        // Several buttons may carry the same name, for instance one in a sheet that is already
        // hidden, so only visible ones count, and the last visible one wins. The search repeats
        // because a sheet or question may appear a little after the call that opens it; if none
        // turns up in time the result is false.
        QAbstractButton* found = nullptr;
        if (!waitUntil([&] {
                for (QAbstractButton* candidate : m_window->findChildren<QAbstractButton*>(name)) {
                    if (candidate->isVisible())
                        found = candidate;
                }
                return found != nullptr;
            }))
            return false;
        // click() does nothing on a disabled button, so true means that the button was found and
        // asked to click, not that its action ran.
        found->click();
        settle();
        return true;
    }

    QString dialogMessage() const
    {
        // A closed question may remain a child of the window for a while, so hidden labels are
        // skipped. An empty result stands for "no question is open", which tests use both to wait
        // for one and to prove that none came.
        for (QLabel* label : m_window->findChildren<QLabel*>(QStringLiteral("choiceDialogMessage"))) {
            if (label->isVisible())
                return label->text();
        }
        return {};
    }

    // Opens the cover sheet and chooses the gallery, which answers with the file.
    void pickCover(Screen* screen, const QString& file)
    {
        // The answer is prepared before the gallery is asked. The ASSERT macros below leave only
        // this helper, not the test that called it, so a test has to check the outcome itself
        // afterwards.
        m_gallery->choose(file);
        settle();
        ASSERT_NE(screen->openCoverOptions(), nullptr) << int(screen->face()) << screen->isReadOnly();
        // Kept as an optional so that the step from no cover to a first cover also counts as a
        // change, like the step from one path to another.
        const std::optional<QString> before = screen->coverPath();
        const qsizetype asked = m_gallery->requests().size();
        ASSERT_TRUE(press(QStringLiteral("chooseFromGallery")));
        // The cover file is written on a worker; a loaded machine takes its time.
        QElapsedTimer clock;
        // Each waitUntil() has its own limit, so the loop repeats it until 20 seconds have passed
        // in total. It ends early on a new cover path, which means success, or on a toast, which
        // means the copy failed. A toast already on screen would end it before the copy is done.
        clock.start();
        while (screen->coverPath() == before && !AppSnackbar::current() && clock.elapsed() < 20'000)
            waitUntil([&] { return screen->coverPath() != before || AppSnackbar::current(); });
        settle();
        // One press must lead to exactly one request to the gallery.
        EXPECT_EQ(m_gallery->requests().size(), asked + 1);
    }

    static QByteArray fileBytes(const QString& path)
    {
        // A file that cannot be opened gives an empty array, the same as a file without content.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList coverFiles() const
    {
        // Sorted by name, which the tests use as the order of the picks: first() is the earlier
        // cover and last() the later one. A folder that does not exist gives an empty list.
        return QDir(m_dir.filePath(QStringLiteral("images"))).entryList({QStringLiteral("cookbook_*")}, QDir::Files, QDir::Name);
    }

    void type(QLineEdit* field, const QString& text)
    {
        // Replaces the old text by real key events, so the field's own key handling and signals
        // take part as they would for a user. Without the selection and the Backspace the new text
        // would be added to the name already loaded.
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    PluginRegistry m_plugins;
    // Not owned; it points into m_plugins and is set in makeContext().
    PreparedPickPlugin* m_gallery = nullptr;
};

// Exists to give the suite its name. Inside this namespace the name hides the page class
// quillmere::CookbookEditScreen, which is why the page is reached through the alias Screen.
class CookbookEditScreen : public CookbookEditScreenTest {};

TEST_F(CookbookEditScreen, OnlyNewSpeltSoOpensTheEmptyCreateForm)
{
    // The exact id "new" selects create mode. In that mode the delete button and the recipe count
    // are not built at all, so their accessors return null and must not be dereferenced.
    Screen* create = openEdit(QStringLiteral("new"));
    ASSERT_NE(create, nullptr);
    EXPECT_FALSE(create->isEditing());
    EXPECT_EQ(create->face(), Screen::Face::form);
    EXPECT_EQ(create->titleLabel()->text(), "New Cookbook");
    EXPECT_EQ(create->deleteButton(), nullptr);
    EXPECT_EQ(create->recipeCountLabel(), nullptr);
    EXPECT_TRUE(create->saveButton()->isVisible());
    EXPECT_TRUE(create->nameField()->text().isEmpty());
    EXPECT_EQ(create->nameField()->placeholderText(), "e.g., Family Favorites");
    EXPECT_EQ(create->descriptionField()->placeholderText(), "A collection of recipes...");
    EXPECT_TRUE(create->coverBox()->showsPlaceholder());
    EXPECT_FALSE(create->coverBox()->showsBadge());
    // Without a cover the sheet offers the gallery only.
    AdaptiveSheet* sheet = create->openCoverOptions();
    ASSERT_NE(sheet, nullptr);
    settle();
    EXPECT_NE(sheet->findChild<QWidget*>(QStringLiteral("chooseFromGallery")), nullptr);
    EXPECT_EQ(sheet->findChild<QWidget*>(QStringLiteral("removeCoverImage")), nullptr);
    // The sheet is closed before the page is opened again, so that it does not lie over the second
    // page.
    sheet->finish();
    settle();

    // "New" is an id like any other; no row has it.
    Screen* other = openEdit(QStringLiteral("New"));
    ASSERT_NE(other, nullptr);
    // Whether the page is in edit mode follows from the id alone; whether a row exists decides
    // only which face it shows.
    EXPECT_TRUE(other->isEditing());
    EXPECT_EQ(other->titleLabel()->text(), "Edit Cookbook");
}

TEST_F(CookbookEditScreen, TheNotFoundReasonIsInTheUsersLanguage)
{
    // The language is set before the page opens, so the text is already built in German the first
    // time it is shown.
    ASSERT_TRUE(m_window->findChild<LocalizationScope*>()->setLocale(AppLocale(QStringLiteral("de"))));
    Screen* screen = openEdit(QStringLiteral("cb_gone"));
    ASSERT_NE(screen, nullptr);
    auto* notFound = screen->findChild<EmptyState*>(QStringLiteral("cookbookEditNotFound"));
    ASSERT_NE(notFound, nullptr);
    EXPECT_EQ(notFound->messageLabel()->text(), QStringLiteral("Das Kochbuch ist nicht mehr in der Bibliothek."));
}

// Regression: an id without a row showed an empty form whose Save wrote nothing and closed.
TEST_F(CookbookEditScreen, AnIdWithoutARowShowsNotFoundWithoutSaveOrDelete)
{
    Screen* screen = openEdit(QStringLiteral("cb_gone"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->face(), Screen::Face::notFound);
    EXPECT_FALSE(screen->saveButton()->isVisible());
    // Unlike in create mode the button exists here and is merely hidden, because an id other than
    // "new" means edit mode.
    EXPECT_FALSE(screen->deleteButton()->isVisible());
    auto* notFound = screen->findChild<QWidget*>(QStringLiteral("cookbookEditNotFound"));
    ASSERT_NE(notFound, nullptr);
    EXPECT_TRUE(notFound->isVisible());
    // The library already holds its starter cookbook, so the test compares counts and does not
    // expect zero.
    const qsizetype before = cookbooks().size();
    // Called directly, past the hidden buttons, to show that both methods themselves do nothing
    // without a row.
    screen->save();
    screen->remove();
    settle();
    EXPECT_EQ(cookbooks().size(), before);
    EXPECT_TRUE(onEditPage());
}

TEST_F(CookbookEditScreen, EditModeFillsTheFormAndCountsOnlyLiveRecipes)
{
    const QString cover = m_dir.filePath(QStringLiteral("images/cookbook_1.jpg"));
    // QFile::copy() neither creates folders nor overwrites an existing file, so the folder has to
    // be made first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(cover).absolutePath()));
    ASSERT_TRUE(QFile::copy(pick("quadrants_1200x900.jpg"), cover));
    addCookbook(QStringLiteral("cb_soup"), QStringLiteral("Soups"), QStringLiteral("Warm bowls"), cover);
    addRecipes(QStringLiteral("cb_soup"), 3, 2);
    Screen* screen = openEdit(QStringLiteral("cb_soup"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->face(), Screen::Face::form);
    EXPECT_EQ(screen->nameField()->text(), "Soups");
    EXPECT_EQ(screen->descriptionField()->toPlainText(), "Warm bowls");
    EXPECT_EQ(screen->coverPath(), cover);
    // The count and the picture may arrive after the face has changed to the form, so both are
    // waited for. Three live and two trashed recipes must read "3 recipes", not "5 recipes".
    EXPECT_TRUE(waitUntil([&] { return screen->recipeCountLabel()->text() == "3 recipes"; }));
    EXPECT_TRUE(waitUntil([&] { return screen->coverBox()->showsPicture(); }));
    EXPECT_TRUE(screen->coverBox()->showsBadge());
    // The count follows the recipes table.
    static_cast<void>(await(m_context->database().recipeDao().moveToTrash(QStringLiteral("cb_soup_r0"))));
    EXPECT_TRUE(waitUntil([&] { return screen->recipeCountLabel()->text() == "2 recipes"; }));
}

TEST_F(CookbookEditScreen, ABlankNameIsRefusedOnSaveOnlyAndNothingIsWritten)
{
    Screen* screen = openEdit(QStringLiteral("new"));
    ASSERT_NE(screen, nullptr);
    const qsizetype before = cookbooks().size();
    // Three spaces are not an empty text but trim to nothing, so this checks that the name is
    // judged after trimming.
    type(screen->nameField(), QStringLiteral("   "));
    // Typing validates nothing.
    EXPECT_FALSE(screen->nameError()->isVisible());
    QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(screen->nameError()->isVisible());
    EXPECT_EQ(screen->nameError()->text(), "Please enter a name");
    EXPECT_EQ(cookbooks().size(), before);
    EXPECT_TRUE(onEditPage());
}

TEST_F(CookbookEditScreen, CreateStoresTrimmedFieldsUnderANewIdAndCloses)
{
    // A storedDescription of nullopt means that the column must hold no value; an empty string
    // would not be equal to it.
    struct Case {
        const char* what;
        QString name;
        QString description;
        QString storedName;
        std::optional<QString> storedDescription;
    };
    const QList<Case> cases = {
        {"spaces around both", u"  Family Favourites  "_qs, u"  Sunday dinners \n"_qs, u"Family Favourites"_qs,
            u"Sunday dinners"_qs},
        {"a description of spaces", u"Soups"_qs, u"   \n  "_qs, u"Soups"_qs, std::nullopt},
        {"no description", u"Bread"_qs, QString(), u"Bread"_qs, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew in each round, because the cookbooks made in earlier rounds stay in the
        // library. Each round must add exactly one to this list.
        const QList<Cookbook> before = cookbooks();
        const std::optional<QString> selected = m_context->cookbooks().selectedCookbookId().value();
        Screen* screen = openEdit(QStringLiteral("new"));
        ASSERT_NE(screen, nullptr);
        type(screen->nameField(), c.name);
        screen->descriptionField()->setPlainText(c.description);
        QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return !onEditPage(); }));
        const QList<Cookbook> after = cookbooks();
        ASSERT_EQ(after.size(), before.size() + 1);
        // The id is made during the save and not known beforehand, so the new cookbook is found as
        // the one whose id is not in the earlier list.
        std::optional<Cookbook> made;
        for (const Cookbook& cookbook : after) {
            if (!std::any_of(before.begin(), before.end(), [&](const Cookbook& old) { return old.id == cookbook.id; }))
                made = cookbook;
        }
        ASSERT_TRUE(made);
        EXPECT_TRUE(made->id.startsWith("cookbook_")) << made->id.toStdString();
        EXPECT_EQ(made->name, c.storedName);
        EXPECT_EQ(made->description, c.storedDescription);
        EXPECT_FALSE(made->imagePath);
        EXPECT_TRUE(made->updatedAt);
        // Creating a cookbook must not change which one is selected.
        EXPECT_EQ(m_context->cookbooks().selectedCookbookId().value(), selected);
        EXPECT_EQ(m_router.current().match->id(), Route::Cookbooks);
    }
}

TEST_F(CookbookEditScreen, ADoubleClickOnSaveWritesOneCookbook)
{
    Screen* screen = openEdit(QStringLiteral("new"));
    ASSERT_NE(screen, nullptr);
    const qsizetype before = cookbooks().size();
    type(screen->nameField(), QStringLiteral("Once"));
    // click() runs the connected slots before it returns, so the saving state can be checked at
    // once, before the event loop continues the write. The second attempt calls save() directly,
    // since a click on the now disabled button would do nothing and prove nothing about save()
    // itself.
    screen->saveButton()->click();
    EXPECT_TRUE(screen->isSaving());
    EXPECT_FALSE(screen->saveButton()->isEnabled());
    screen->save();
    ASSERT_TRUE(waitUntil([&] { return !onEditPage(); }));
    EXPECT_EQ(cookbooks().size(), before + 1);
}

TEST_F(CookbookEditScreen, EditWritesTheFieldsAndCloses)
{
    addCookbook(QStringLiteral("cb_soup"), QStringLiteral("Soups"), QStringLiteral("Warm"));
    Screen* screen = openEdit(QStringLiteral("cb_soup"));
    ASSERT_NE(screen, nullptr);
    type(screen->nameField(), QStringLiteral(" Soups and Stews "));
    // A description of spaces in edit mode must clear the stored "Warm", not leave it as it was.
    screen->descriptionField()->setPlainText(QStringLiteral("  "));
    QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !onEditPage(); }));
    const std::optional<Cookbook> saved = row(QStringLiteral("cb_soup"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, "Soups and Stews");
    EXPECT_FALSE(saved->description);
}

// Regression: an update that hit no row (the cookbook deleted meanwhile) closed as if saved.
TEST_F(CookbookEditScreen, SavingACookbookDeletedMeanwhileSaysSoAndStays)
{
    addCookbook(QStringLiteral("cb_soup"), QStringLiteral("Soups"));
    Screen* screen = openEdit(QStringLiteral("cb_soup"));
    ASSERT_NE(screen, nullptr);
    // The row goes behind the page's back, after the form was filled, so the update that follows
    // matches no row.
    await(m_context->database().cookbookDao().deleteCookbook(QStringLiteral("cb_soup")));
    type(screen->nameField(), QStringLiteral("Stews"));
    QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
    // The page is expected to stay open, so the end of the save is read from isSaving() and not
    // from the route.
    ASSERT_TRUE(waitUntil([&] { return !screen->isSaving(); }));
    settle();
    EXPECT_EQ(toastText(), "Something went wrong: The cookbook is no longer in the library.");
    EXPECT_TRUE(onEditPage());
    EXPECT_EQ(screen->nameField()->text(), "Stews");
    EXPECT_TRUE(screen->saveButton()->isEnabled());
    // The save must not bring the deleted cookbook back as a new row.
    EXPECT_FALSE(row(QStringLiteral("cb_soup")));
}

TEST_F(CookbookEditScreen, AFailedWriteShowsTheCataloguesReasonAndKeepsTheInput)
{
    // Each case makes SQLite refuse the insert for a different reason and carries the statement
    // that lifts the refusal again. The trigger's own text says "disk is full", yet the expected
    // toast speaks of a refused change: the message has to follow the kind of error, not the words
    // SQLite passes along.
    const struct {
        const char* name;
        const char* fault;
        const char* undo;
        const char* toast;
        std::vector<const char*> never; // SQLite's words and the statement
    } cases[] = {
        {"a trigger refuses it",
            "CREATE TEMP TRIGGER refuse_cookbooks BEFORE INSERT ON cookbooks BEGIN SELECT RAISE(ABORT, 'disk is full'); END;",
            "DROP TRIGGER refuse_cookbooks", "Something went wrong: This change was refused, so nothing was saved.",
            {"disk is full", "INSERT"}},
        {"the library is read-only", "PRAGMA query_only = 1", "PRAGMA query_only = 0",
            "Something went wrong: Your library can't be changed because its file is read-only.",
            {"readonly", "INSERT", "(code "}},
    };
    // One page serves both cases, so the second save also shows that the form is still usable,
    // with its input, after the first failure.
    Screen* screen = openEdit(QStringLiteral("new"));
    ASSERT_NE(screen, nullptr);
    const qsizetype before = cookbooks().size();
    type(screen->nameField(), QStringLiteral("Baking"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // On the app's own connection: a second one could find the file locked by the page's reads.
        static_cast<void>(await(m_context->database().database().customStatement(QString::fromUtf8(c.fault))));
        // Clears the toast of the previous round, so that the text read below belongs to this
        // save.
        AppSnackbar::dismiss();
        QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return !screen->isSaving(); }));
        settle();
        EXPECT_EQ(toastText(), QString::fromUtf8(c.toast));
        // The comparison ignores case, so a fragment such as "INSERT" is also found when it
        // appears in small letters.
        for (const char* part : c.never)
            EXPECT_FALSE(toastText().contains(QString::fromUtf8(part), Qt::CaseInsensitive)) << part;
        EXPECT_TRUE(onEditPage());
        EXPECT_EQ(screen->nameField()->text(), "Baking");
        EXPECT_EQ(screen->saveButton()->text(), "Save");
        EXPECT_EQ(cookbooks().size(), before);
        // Without this the trigger would still be in place in the next round, and that round would
        // not test its own fault alone.
        static_cast<void>(await(m_context->database().database().customStatement(QString::fromUtf8(c.undo))));
    }
}

TEST_F(CookbookEditScreen, OfTwoCookbooksOneIsDeletedAndThenTheOtherIsRefused)
{
    // The starter cookbook is the library's first; one more makes two.
    addCookbook(QStringLiteral("cb_empty"), QStringLiteral("Empty Shelf"));
    ASSERT_EQ(cookbooks().size(), 2);
    // The cookbook about to be deleted is the selected one, so the deletion has to move the
    // selection elsewhere.
    m_context->cookbooks().selectedCookbookId().set(QStringLiteral("cb_empty"));
    Screen* screen = openEdit(QStringLiteral("cb_empty"));
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(screen->deleteButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !dialogMessage().isEmpty(); }));
    // Without live recipes the question leaves out the sentence about the trash.
    EXPECT_EQ(dialogMessage(), "Are you sure you want to delete \"Empty Shelf\"?");
    ASSERT_TRUE(press(QStringLiteral("choiceDialogConfirm")));
    ASSERT_TRUE(waitUntil([&] { return !onEditPage(); }));
    EXPECT_FALSE(row(QStringLiteral("cb_empty")));
    // Mended: the selection moves to the first cookbook left by name.
    const QList<Cookbook> left = cookbooks();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(m_context->cookbooks().selectedCookbookId().value(), left.constFirst().id);

    Screen* last = openEdit(left.constFirst().id);
    ASSERT_NE(last, nullptr);
    // With one cookbook left, the refusal comes as a toast before any question is asked, so the
    // dialog text must stay empty.
    QTest::mouseClick(last->deleteButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !toastText().isEmpty(); }));
    EXPECT_EQ(toastText(), "Cannot delete your only cookbook");
    EXPECT_TRUE(dialogMessage().isEmpty());
    EXPECT_EQ(cookbooks().size(), 1);
}

TEST_F(CookbookEditScreen, TheQuestionNamesTheLiveRecipesAndNoKeepsEverything)
{
    addCookbook(QStringLiteral("cb_soup"), QStringLiteral("Soups"));
    addCookbook(QStringLiteral("cb_other"), QStringLiteral("Other"));
    // Two live and three trashed recipes: the question must say 2, not 5.
    addRecipes(QStringLiteral("cb_soup"), 2, 3);
    m_context->cookbooks().selectedCookbookId().set(QStringLiteral("cb_other"));
    Screen* screen = openEdit(QStringLiteral("cb_soup"));
    ASSERT_NE(screen, nullptr);
    screen->remove();
    ASSERT_TRUE(waitUntil([&] { return !dialogMessage().isEmpty(); }));
    EXPECT_EQ(dialogMessage(),
        "This cookbook contains 2 recipes. They will be moved to trash.\n\nAre you sure you want to delete \"Soups\"?");
    ASSERT_TRUE(press(QStringLiteral("choiceDialogDecline")));
    EXPECT_TRUE(onEditPage());
    EXPECT_TRUE(row(QStringLiteral("cb_soup")));

    // Asked a second time on the same page, which shows that declining left it able to delete.
    screen->remove();
    ASSERT_TRUE(waitUntil([&] { return !dialogMessage().isEmpty(); }));
    ASSERT_TRUE(press(QStringLiteral("choiceDialogConfirm")));
    ASSERT_TRUE(waitUntil([&] { return !onEditPage(); }));
    EXPECT_FALSE(row(QStringLiteral("cb_soup")));
    EXPECT_TRUE(await(m_context->database().recipeDao().getRecipesForCookbook(QStringLiteral("cb_soup"))).isEmpty());
    // Another cookbook stays selected.
    EXPECT_EQ(m_context->cookbooks().selectedCookbookId().value(), QStringLiteral("cb_other"));
}

// Mended: a shared cookbook the user may only view opened as an editable form.
TEST_F(CookbookEditScreen, ACookbookSharedToViewOnlyOpensReadOnly)
{
    addCookbook(QStringLiteral("cb_view"), QStringLiteral("Their Soups"));
    addCookbook(QStringLiteral("cb_mine"), QStringLiteral("Mine"));
    // The mark must be set before the page opens, as the test expects the form to be read-only
    // from the start.
    ASSERT_TRUE(m_context->collab().markCollabCookbook(QStringLiteral("cb_view"), QStringLiteral("view")).ok);
    Screen* screen = openEdit(QStringLiteral("cb_view"));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isReadOnly());
    EXPECT_TRUE(screen->nameField()->isReadOnly());
    EXPECT_TRUE(screen->descriptionField()->isReadOnly());
    EXPECT_FALSE(screen->saveButton()->isEnabled());
    EXPECT_FALSE(screen->deleteButton()->isEnabled());
    EXPECT_FALSE(screen->coverBox()->isEnabled());
    EXPECT_EQ(screen->saveButton()->toolTip(), "This cookbook is shared with you to view only.");
    // No sheet means a null result, so callers that expect a sheet have to check for it.
    EXPECT_EQ(screen->openCoverOptions(), nullptr);
    // Called directly, since the delete button is disabled. Besides this cookbook the library
    // holds "cb_mine" and the starter one, so the rule about the only cookbook cannot be what
    // holds the deletion back.
    screen->remove();
    settle();
    EXPECT_TRUE(dialogMessage().isEmpty());
    EXPECT_TRUE(row(QStringLiteral("cb_view")));
}

TEST_F(CookbookEditScreen, TwoPicksMakeTwoFilesAndSaveStoresTheLast)
{
    addCookbook(QStringLiteral("cb_soup"), QStringLiteral("Soups"));
    Screen* screen = openEdit(QStringLiteral("cb_soup"));
    ASSERT_NE(screen, nullptr);
    // A JPEG first and a PNG second, without a save in between, so the page holds two cover files
    // while the row still has none.
    pickCover(screen, pick("quadrants_1200x900.jpg"));
    pickCover(screen, pick("quadrants_800x1200.png"));
    // The gallery is asked for at most 1200 × 1200, its copy written to the app's picks folder.
    ASSERT_EQ(m_gallery->requests().size(), 2);
    for (const QVariantMap& request : m_gallery->requests()) {
        EXPECT_EQ(request.value(QStringLiteral("maxWidth")).toInt(), 1200);
        EXPECT_EQ(request.value(QStringLiteral("maxHeight")).toInt(), 1200);
        EXPECT_EQ(request.value(QStringLiteral("folder")).toString(), m_context->picksFolder());
    }
    const QStringList files = coverFiles();
    ASSERT_EQ(files.size(), 2);
    for (const QString& name : files)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^cookbook_\\d+\\.jpg$")).match(name).hasMatch()) << name.toStdString();
    // Each cover file holds the picked bytes unchanged, PNG ones too under the .jpg name.
    EXPECT_EQ(fileBytes(m_dir.filePath(QStringLiteral("images/") + files.first())), fileBytes(pick("quadrants_1200x900.jpg")));
    EXPECT_EQ(fileBytes(m_dir.filePath(QStringLiteral("images/") + files.last())), fileBytes(pick("quadrants_800x1200.png")));
    EXPECT_EQ(screen->coverPath(), m_dir.filePath(QStringLiteral("images/") + files.last()));
    // The picker's own copies are gone once the cover files hold them.
    EXPECT_TRUE(QDir(m_context->picksFolder()).entryList(QDir::Files).isEmpty());
    // Nothing is written before Save.
    EXPECT_FALSE(row(QStringLiteral("cb_soup"))->imagePath);
    EXPECT_TRUE(waitUntil([&] { return screen->coverBox()->showsPicture(); }));

    // Save stores only the path of the second pick. The file of the first one stays on disk, so
    // the list of cover files is the same as before.
    QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !onEditPage(); }));
    EXPECT_EQ(row(QStringLiteral("cb_soup"))->imagePath, m_dir.filePath(QStringLiteral("images/") + files.last()));
    EXPECT_EQ(coverFiles(), files);
}

TEST_F(CookbookEditScreen, RemovingTheCoverClearsThePathAndKeepsTheFile)
{
    const QString cover = m_dir.filePath(QStringLiteral("images/cookbook_5.jpg"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(cover).absolutePath()));
    ASSERT_TRUE(QFile::copy(pick("quadrants_1200x900.jpg"), cover));
    addCookbook(QStringLiteral("cb_soup"), QStringLiteral("Soups"), {}, cover);
    Screen* screen = openEdit(QStringLiteral("cb_soup"));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->openCoverOptions(), nullptr);
    ASSERT_TRUE(press(QStringLiteral("removeCoverImage")));
    // The page drops the path at once, but the row loses it only through the save below; the
    // picture file itself is left in place.
    EXPECT_FALSE(screen->coverPath());
    EXPECT_TRUE(screen->coverBox()->showsPlaceholder());
    EXPECT_FALSE(screen->coverBox()->showsBadge());
    QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !onEditPage(); }));
    EXPECT_FALSE(row(QStringLiteral("cb_soup"))->imagePath);
    EXPECT_TRUE(QFileInfo::exists(cover));
}

// Mended: a copy that failed reached the uncaught-error log and left the page unsure.
TEST_F(CookbookEditScreen, AFailedCopyOfThePickedFileSaysSoAndKeepsTheOldCover)
{
    // No file is created at this path. The test needs only a stored path that it can compare after
    // the failed pick.
    const QString cover = m_dir.filePath(QStringLiteral("kept/cookbook_5.jpg"));
    addCookbook(QStringLiteral("cb_soup"), QStringLiteral("Soups"), {}, cover);
    // A file where the covers' folder belongs: nothing can be written there.
    QFile blocker(m_dir.filePath(QStringLiteral("images")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // Closing leaves an empty file named "images", so a folder of that name cannot be created.
    blocker.close();
    Screen* screen = openEdit(QStringLiteral("cb_soup"));
    ASSERT_NE(screen, nullptr);
    // Here the wait inside the helper ends through the toast, as the cover path does not change.
    pickCover(screen, pick("quadrants_1200x900.jpg"));
    ASSERT_FALSE(toastText().isEmpty());
    EXPECT_TRUE(toastText().startsWith("Something went wrong: ")) << toastText().toStdString();
    EXPECT_EQ(screen->coverPath(), cover);
    // The picker's copy must be cleared away after a failed pick too.
    EXPECT_TRUE(QDir(m_context->picksFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(CookbookEditScreen, ACoverIsOpenedOnlyInsideTheDocumentsFolderAndReadByContent)
{
    // A second temporary folder beside the library's. It has to live until the end of the test,
    // because the link and two of the paths lead into it.
    TempDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("cookbook_1.jpg"));
    ASSERT_TRUE(QFile::copy(pick("quadrants_1200x900.jpg"), outside));
    // PNG bytes under the .jpg name every cover file has.
    const QString inside = m_dir.filePath(QStringLiteral("images/cookbook_2.jpg"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(inside).absolutePath()));
    ASSERT_TRUE(QFile::copy(pick("quadrants_800x1200.png"), inside));
    const QString link = m_dir.filePath(QStringLiteral("images/cookbook_3.jpg"));
    // The link's own path lies inside the images folder and only its target lies outside, so
    // comparing the path text alone would let it through.
    ASSERT_TRUE(QFile::link(outside, link));
    struct Case {
        const char* what;
        QString path;
        bool picture;
    };
    // The climbing path is "images/" followed by the relative way from there to the outside file.
    // It begins with the right folder as text, but its ".." parts lead out of it.
    const QList<Case> cases = {
        {"png bytes in a .jpg inside", inside, true},
        {"a file outside", outside, false},
        {"a link inside leading outside", link, false},
        {"a path that climbs out",
            m_dir.filePath(QStringLiteral("images/") + QDir(m_dir.filePath(QStringLiteral("images"))).relativeFilePath(outside)), false},
        {"no file", m_dir.filePath(QStringLiteral("images/missing.jpg")), false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter goes up inside the id, so the id uses the old value and the name the new
        // one: the first round makes "cb_0" called "Cover 1".
        const QString id = QStringLiteral("cb_%1").arg(n++);
        addCookbook(id, QStringLiteral("Cover %1").arg(n), {}, c.path);
        Screen* screen = openEdit(id);
        ASSERT_NE(screen, nullptr);
        if (c.picture) {
            EXPECT_TRUE(waitUntil([&] { return screen->coverBox()->showsPicture(); }));
        } else {
            // A picture that is not shown gives no event to wait for, so pending work is allowed
            // to finish before the placeholder is checked.
            settle();
            EXPECT_TRUE(screen->coverBox()->showsPlaceholder());
            EXPECT_FALSE(screen->coverBox()->pictureView()->isVisible());
        }
        // The badge depends on a stored path and not on a picture that could be loaded, so it
        // shows in all five cases.
        EXPECT_TRUE(screen->coverBox()->showsBadge());
    }
}

// Pictures of both modes in both themes at three widths, for review.
TEST_F(CookbookEditScreen, BothModesInEveryThemeAndWidth)
{
    const QString cover = m_dir.filePath(QStringLiteral("images/cookbook_7.jpg"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(cover).absolutePath()));
    ASSERT_TRUE(QFile::copy(pick("quadrants_1200x900.jpg"), cover));
    addCookbook(QStringLiteral("cb_bread"), QStringLiteral("Bread & Pastry"), QStringLiteral("Loaves, buns and laminated doughs"),
        cover);
    addRecipes(QStringLiteral("cb_bread"), 12);
    // Two themes, two modes and three widths make twelve pictures. The theme is applied before the
    // page opens, so each page is built in it.
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        for (const QString& id : {QStringLiteral("new"), QStringLiteral("cb_bread")}) {
            for (const int width : {940, 1280, 1920}) {
                SCOPED_TRACE(width);
                Screen* screen = openEdit(id, width);
                ASSERT_NE(screen, nullptr);
                // Only the edit page has a cover and a count to wait for; in create mode
                // recipeCountLabel() is null.
                if (id != QLatin1String("new")) {
                    ASSERT_TRUE(waitUntil([&] { return screen->coverBox()->showsPicture(); }));
                    ASSERT_TRUE(waitUntil([&] { return screen->recipeCountLabel()->text() == "12 recipes"; }));
                }
                // Keeps the event loop running a little longer, so that repaints still pending can
                // happen before the picture is taken.
                QTest::qWait(30);
                settle();
                // The name holds mode, width and theme, so no picture replaces another: the first
                // is "cookbook_edit_create_940_light".
                const QString name = QStringLiteral("cookbook_edit_%1_%2_%3")
                                         .arg(id == QLatin1String("new") ? "create" : "edit")
                                         .arg(width)
                                         .arg(mode == ThemeMode::light ? "light" : "dark");
                // Checks only that a picture was saved; its content is not compared with anything.
                EXPECT_FALSE(saveScreenshot(m_window.get(), name).isEmpty());
            }
        }
    }
}

} // namespace cookbook_edit_screen_test

} // namespace quillmere::test
