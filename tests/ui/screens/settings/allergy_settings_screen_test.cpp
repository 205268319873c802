/*
 * Drives the allergy settings page inside the shell window, from the pushed route down to the
 * preferences file on disk. Tests put the starting settings, recipes and dismissed warnings in
 * place before opening the page, because it works on a copy of the selection taken when it opens.
 * They then click or call the page, let events run with settle(), and compare widgets, the
 * settings object and the stored keys. Questions raised on leaving or restoring are found and
 * answered through shared helpers. Derived fixtures repeat the same checks by width, tab, way out
 * and theme.
 */
#include "../../shell_fixture.h"

#include "data/allergen.h"
#include "database/recipe_dao.h"
#include "providers/database_providers.h"
#include "router/route_table.h"
#include "support/await_task.h"
#include "support/param_name.h"
#include "support/preference_file.h"
#include "support/screenshot.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/settings/allergen_tile.h"
#include "ui/screens/settings/allergy_settings_screen.h"
#include "ui/screens/settings/disabled_recipe_delegate.h"
#include "ui/screens/settings/disabled_recipes_model.h"
#include "ui/screens/settings/disabled_warnings_tab.h"
#include "ui/screens/settings/my_allergies_tab.h"
#include "ui/shell/desktop_sidebar.h"
#include "ui/shell/nav_row.h"
#include "ui/shell/shell_navigation.h"
#include "ui/shell/window_close_guard.h"
#include "ui/widgets/accent_fab.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace allergy_settings_test {

using Screen = quillmere::AllergySettingsScreen;

// The shell around the allergy page, opened from home as a pushed page, with the window's close
// asking the same guard the app's window asks.
class AllergySettingsScreen : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The base setup comes first because it supplies the page registry, context and window
        // used here. The screens must be registered before a test pushes the route.
        registerScreens(m_pages, *m_context);
        // The window is passed as the guard's parent, so no pointer is kept here.
        new WindowCloseGuard(m_window.get(), m_guard);
    }

    void TearDown() override
    {
        // The current toast is static state that outlives a single test; dismissing it while the
        // shell still exists keeps it out of the next test's checks.
        AppSnackbar::dismiss();
        ShellTest::TearDown();
    }

    // The window is resized before the push, so the page is first laid out at the width under
    // test. The default of 1200 is well above the 600 pixel switch, which is why tests that do not
    // care about width can click the save button in the title bar.
    Screen* open(int windowWidth = 1200)
    {
        m_window->resize(windowWidth, 800);
        m_router.push(routeLocation(Route::AllergySettings));
        settle();
        auto* screen = m_window->findChild<Screen*>();
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // The question on screen; a finished one is hidden until it is deleted.
    AdaptiveSheet* dialog() const
    {
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>()) {
            if (sheet->isVisible())
                return sheet;
        }
        return nullptr;
    }

    // Finds the button by its object name: "choiceDialogConfirm" takes the offered action and
    // "choiceDialogDecline" the other one. A failed ASSERT returns from this helper only, so the
    // calling test carries on and its later checks may fail as well.
    void answer(const char* button)
    {
        AdaptiveSheet* sheet = dialog();
        ASSERT_NE(sheet, nullptr);
        auto* target = sheet->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(target, nullptr);
        target->click();
        settle();
    }

    void clickOutsideDialog()
    {
        AdaptiveSheet* sheet = dialog();
        ASSERT_NE(sheet, nullptr);
        // The point is in the sheet's own coordinates. The sheet reaches beyond the question it
        // shows, so its top left corner counts as outside.
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(4, 4));
        settle();
    }

    // Reads the file rather than the settings object, so a value that was only changed in memory
    // does not count as saved. A missing key and a stored empty list both give an empty list here.
    QStringList storedAllergens() const
    {
        return storedOnDisk(m_dir.filePath(QStringLiteral("preferences.ini")), QStringLiteral("allergens")).toStringList();
    }

    // Entries join the recipe id and the allergen key with a bar, as in "r2|soy".
    QStringList storedDismissals() const
    {
        return storedOnDisk(m_dir.filePath(QStringLiteral("preferences.ini")), QStringLiteral("dismissed_allergy_warnings"))
            .toStringList();
    }

    void addRecipe(const char* id, const char* title)
    {
        // Waits for the insert to finish, so the recipe is in the database before the page makes
        // its first read.
        await(m_context->database().recipeDao().insertRecipe(
            RecipesCompanion::insert(QString::fromLatin1(id), QStringLiteral("starter"), QString::fromLatin1(title))));
    }

    bool onAllergyPage() const
    {
        return m_router.currentLocation() == routeLocation(Route::AllergySettings);
    }
};

// --- The save button, the floating button and the menu by width and tab ---

struct ActionsCase {
    const char* name;
    int width;
    Screen::Tab tab;
    // This and the next two fields are what should be visible once one allergen has been toggled
    // and the tab chosen; before any change both save controls are hidden at every width.
    bool saveButton;
    bool fab;
    bool menu;
};

class AllergySettingsScreenActions : public AllergySettingsScreen, public ::testing::WithParamInterface<ActionsCase> {};

TEST_P(AllergySettingsScreenActions, SaveShowsWithChangesOnTheFirstTabInTheTitleBarFrom600PixelsElseFloating)
{
    const ActionsCase& c = GetParam();
    Screen* screen = open(c.width);
    EXPECT_FALSE(screen->saveButton()->isVisible());
    EXPECT_FALSE(screen->saveFab()->isVisible());

    // The toggle comes before the tab change, so the Disabled cases also carry an unsaved change.
    // Their hidden save controls are then due to the tab and not to a lack of changes.
    screen->toggleAllergen(Allergen::milk);
    screen->tabBar()->setCurrentIndex(c.tab);
    settle();
    EXPECT_EQ(screen->saveButton()->isVisible(), c.saveButton);
    EXPECT_EQ(screen->saveFab()->isVisible(), c.fab);
    EXPECT_EQ(screen->menuButton()->isVisible(), c.menu);
    if (c.fab) {
        // Below the list, inside the page.
        EXPECT_TRUE(screen->rect().contains(screen->saveFab()->geometry()));
        EXPECT_GT(screen->saveFab()->y(), screen->height() / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(WidthsAndTabs, AllergySettingsScreenActions,
    ::testing::Values(ActionsCase{"FirstTabAt599", 599, Screen::MyAllergies, false, true, true},
        ActionsCase{"FirstTabAt600", 600, Screen::MyAllergies, true, false, true},
        ActionsCase{"DisabledTabAt599", 599, Screen::Disabled, false, false, false},
        ActionsCase{"DisabledTabAt600", 600, Screen::Disabled, false, false, false}),
    ParamName());

TEST_F(AllergySettingsScreen, ResizingTheWindowAcross600MovesTheSaveButton)
{
    Screen* screen = open(700);
    screen->toggleAllergen(Allergen::eggs);
    EXPECT_TRUE(screen->saveButton()->isVisible());
    // Nothing is toggled again after this, so the pending change alone has to bring up the
    // floating button when the width drops from 700 to 599.
    m_window->resize(599, 800);
    settle();
    EXPECT_FALSE(screen->saveButton()->isVisible());
    EXPECT_TRUE(screen->saveFab()->isVisible());
}

// --- Every way out asks while there are changes, from both tabs ---

enum class WayOut { BackButton, Escape, ShellDestination, CloseWindow };

// Each way out is paired with both tabs, because a change made on the first tab must still hold
// the user back when the second one is showing.
struct LeaveCase {
    const char* name;
    WayOut way;
    Screen::Tab tab;
};

class AllergySettingsScreenLeaving : public AllergySettingsScreen, public ::testing::WithParamInterface<LeaveCase> {
protected:
    // Goes through the same controls a user has and then lets events run, so on return either the
    // question is open or the page or window has gone.
    void tryToLeave(Screen* screen)
    {
        switch (GetParam().way) {
        case WayOut::BackButton:
            screen->findChild<HeaderBackButton*>()->button()->click();
            break;
        case WayOut::Escape:
            QTest::keyClick(screen, Qt::Key_Escape);
            break;
        case WayOut::ShellDestination:
            m_shell->sidebar()->row(ShellDestination::Home)->click();
            break;
        case WayOut::CloseWindow:
            // close() can be turned down by the guard, in which case the window simply stays
            // visible.
            m_window->close();
            break;
        }
        settle();
    }

    // Whether the way out went through: the page left, or the window closed.
    bool left() const
    {
        // The route does not tell whether the window was closed, so that case is judged by the
        // window's visibility and the other three by the current location.
        return GetParam().way == WayOut::CloseWindow ? !m_window->isVisible() : !onAllergyPage();
    }
};

TEST_P(AllergySettingsScreenLeaving, AClickOutsideTheQuestionStaysWithTheChanges)
{
    Screen* screen = open();
    screen->toggleAllergen(Allergen::sesame);
    screen->tabBar()->setCurrentIndex(GetParam().tab);
    tryToLeave(screen);
    ASSERT_NE(dialog(), nullptr) << "leaving did not ask";
    EXPECT_FALSE(left());
    clickOutsideDialog();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(left());
    EXPECT_TRUE(onAllergyPage());
    // Staying must lose nothing and store nothing: the toggle is still in the working copy, while
    // the file has no allergens.
    EXPECT_EQ(screen->selection(), QList<Allergen>{Allergen::sesame});
    EXPECT_TRUE(storedAllergens().isEmpty());
}

TEST_P(AllergySettingsScreenLeaving, DiscardLeavesWithoutSaving)
{
    Screen* screen = open();
    screen->toggleAllergen(Allergen::sesame);
    screen->tabBar()->setCurrentIndex(GetParam().tab);
    tryToLeave(screen);
    answer("choiceDialogDecline");
    EXPECT_TRUE(left());
    EXPECT_TRUE(storedAllergens().isEmpty());
    // Checked in memory as well as on disk, since a discarded change could otherwise linger in the
    // settings object and be used until the next start.
    EXPECT_TRUE(m_context->settings().value().allergens.isEmpty());
}

TEST_P(AllergySettingsScreenLeaving, SaveStoresThenLeaves)
{
    Screen* screen = open();
    screen->toggleAllergen(Allergen::sesame);
    screen->tabBar()->setCurrentIndex(GetParam().tab);
    tryToLeave(screen);
    answer("choiceDialogConfirm");
    EXPECT_TRUE(left());
    EXPECT_EQ(storedAllergens(), QStringList{QStringLiteral("sesame")});
}

TEST_P(AllergySettingsScreenLeaving, WithoutChangesNothingAsks)
{
    Screen* screen = open();
    screen->tabBar()->setCurrentIndex(GetParam().tab);
    // No toggle was made, so the page must go at once; switching tabs does not count as a change.
    tryToLeave(screen);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(left());
}

INSTANTIATE_TEST_SUITE_P(WaysOut, AllergySettingsScreenLeaving,
    ::testing::Values(LeaveCase{"BackButtonFromMyAllergies", WayOut::BackButton, Screen::MyAllergies},
        LeaveCase{"BackButtonFromDisabled", WayOut::BackButton, Screen::Disabled},
        LeaveCase{"EscapeFromMyAllergies", WayOut::Escape, Screen::MyAllergies},
        LeaveCase{"EscapeFromDisabled", WayOut::Escape, Screen::Disabled},
        LeaveCase{"ShellDestinationFromMyAllergies", WayOut::ShellDestination, Screen::MyAllergies},
        LeaveCase{"ShellDestinationFromDisabled", WayOut::ShellDestination, Screen::Disabled},
        LeaveCase{"CloseWindowFromMyAllergies", WayOut::CloseWindow, Screen::MyAllergies},
        LeaveCase{"CloseWindowFromDisabled", WayOut::CloseWindow, Screen::Disabled}),
    ParamName());

TEST_F(AllergySettingsScreen, ATogglePutBackStillAsksBeforeLeaving)
{
    Screen* screen = open();
    // Two clicks bring the selection back to empty, yet hasChanges() stays true. The page
    // remembers that something was touched and does not compare the selection with the one it
    // opened with.
    screen->myAllergiesTab()->tile(Allergen::soy)->click();
    screen->myAllergiesTab()->tile(Allergen::soy)->click();
    EXPECT_TRUE(screen->selection().isEmpty());
    EXPECT_TRUE(screen->hasChanges());
    screen->findChild<HeaderBackButton*>()->button()->click();
    settle();
    EXPECT_NE(dialog(), nullptr);
    EXPECT_TRUE(onAllergyPage());
}

// --- The working copy and what Save stores ---

TEST_F(AllergySettingsScreen, SelectAllThenSaveStoresAll36StorageKeysInEnumOrder)
{
    Screen* screen = open();
    screen->openMenu();
    settle();
    auto* entry = m_window->findChild<QWidget*>(QStringLiteral("menu-item"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->height(), 48);
    QTest::mouseClick(entry, Qt::LeftButton); // the first entry: Select all
    settle();
    EXPECT_EQ(screen->selection(), allAllergens());
    // Saving stores the selection and also leaves the page, which the last check of this test
    // relies on.
    screen->saveButton()->click();
    settle();

    QStringList keys;
    for (Allergen allergen : allAllergens())
        keys.append(allergenKey(allergen));
    // Pins the number of allergens. The expected keys are built from the same list the page uses,
    // so without this a lost allergen would go unnoticed on both sides.
    ASSERT_EQ(keys.size(), 36);
    EXPECT_EQ(storedAllergens(), keys);
    EXPECT_FALSE(onAllergyPage());
}

TEST_F(AllergySettingsScreen, ClearAllThenSaveStoresAnEmptyList)
{
    // Starting with two stored allergens makes the clearing a real change; from an empty start the
    // file would look the same whether or not Save wrote anything.
    ASSERT_TRUE(m_context->settings().setAllergens({Allergen::milk, Allergen::fish}).ok);
    Screen* screen = open();
    screen->clearAll();
    EXPECT_EQ(screen->myAllergiesTab()->countLabel()->text(), QStringLiteral("0 allergens selected"));
    screen->saveButton()->click();
    settle();
    EXPECT_TRUE(storedAllergens().isEmpty());
    EXPECT_TRUE(m_context->settings().value().allergens.isEmpty());
}

TEST_F(AllergySettingsScreen, SaveKeepsTheOpeningOrderAndAppendsWhatWasSwitchedOn)
{
    // Opens with soy, milk. Gelatin is appended, the click on soy removes it, and eggs is
    // appended, which leaves milk, gelatin, eggs: three selected, in that order and not in enum
    // order.
    ASSERT_TRUE(m_context->settings().setAllergens({Allergen::soy, Allergen::milk}).ok);
    Screen* screen = open();
    MyAllergiesTab* tab = screen->myAllergiesTab();
    EXPECT_TRUE(tab->tile(Allergen::soy)->isSelected());
    tab->tile(Allergen::gelatin)->click();
    tab->tile(Allergen::soy)->click();
    tab->tile(Allergen::eggs)->click();
    EXPECT_EQ(tab->countLabel()->text(), QStringLiteral("3 allergens selected"));
    screen->saveButton()->click();
    settle();
    EXPECT_EQ(storedAllergens(), (QStringList{QStringLiteral("milk"), QStringLiteral("gelatin"), QStringLiteral("eggs")}));
}

TEST_F(AllergySettingsScreen, TheWorkingCopyIgnoresSettingsChangedWhileOpen)
{
    Screen* screen = open();
    screen->toggleAllergen(Allergen::kiwi);
    // The settings change under the open page. Its selection stays at kiwi and the peanuts tile
    // stays off, because the page does not follow the settings after it has opened.
    ASSERT_TRUE(m_context->settings().setAllergens({Allergen::peanuts}).ok);
    EXPECT_EQ(screen->selection(), QList<Allergen>{Allergen::kiwi});
    EXPECT_FALSE(screen->myAllergiesTab()->tile(Allergen::peanuts)->isSelected());
}

TEST_F(AllergySettingsScreen, ContentsStayWithin820PixelsOnAWideWindow)
{
    Screen* screen = open(1600);
    EXPECT_LE(screen->myAllergiesTab()->width(), 820);
    // The lower bound catches contents that shrink to their natural size instead of filling the
    // column up to its limit.
    EXPECT_GE(screen->myAllergiesTab()->width(), 700);
    screen->tabBar()->setCurrentIndex(Screen::Disabled);
    settle();
    EXPECT_LE(screen->disabledTab()->width(), 820);
}

// --- The Disabled tab ---

TEST_F(AllergySettingsScreen, DisabledTabReadsAllRecipesInOneQueryAndShowsAMissingOneByItsId)
{
    addRecipe("r1", "Peanut Noodles");
    addRecipe("r2", "Trashed Cake");
    // The three records cover three situations: r1 is an ordinary recipe, r2 is still in the
    // database but in the trash, and "gone" was never inserted. The last two have no title to show
    // and fall back to the id.
    await(m_context->database().recipeDao().moveToTrash(QStringLiteral("r2")));
    DismissedAllergyWarningsNotifier& record = m_context->dismissedAllergyWarnings();
    record.dismissForRecipe(QStringLiteral("r1"), {Allergen::peanuts});
    record.dismissForRecipe(QStringLiteral("r2"), {Allergen::milk});
    record.dismissForRecipe(QStringLiteral("gone"), {Allergen::eggs});

    Screen* screen = open();
    DisabledWarningsTab* tab = screen->disabledTab();
    // The recipes are read asynchronously, so titles and the found flag are only checked once the
    // read has finished.
    ASSERT_TRUE(waitUntil([&] { return tab->recipesRead(); }));
    EXPECT_EQ(tab->readsStarted(), 1);
    // Attached after the first read, so what it watches is the row removal and the second read
    // below. In Fatal mode an inconsistent model signal aborts the run on the spot.
    QAbstractItemModelTester tester(tab->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(tab->model()->rowCount(), 3);
    // Looks the row up afresh on each call, so the same helper serves after the restore, when
    // "gone" has moved from row 2 to row 1.
    const auto title = [&](int row) { return tab->model()->index(row).data().toString(); };
    EXPECT_EQ(title(0), QStringLiteral("Peanut Noodles"));
    EXPECT_EQ(title(1), QStringLiteral("r2")); // in the trash: shown as gone
    EXPECT_EQ(title(2), QStringLiteral("gone"));
    EXPECT_FALSE(tab->model()->index(2).data(DisabledRecipesModel::FoundRole).toBool());
    EXPECT_EQ(screen->disabledBadge(), 3);

    // A restore maps onto one removed row and one more read.
    tab->restoreRecipe(QStringLiteral("r2"));
    ASSERT_TRUE(waitUntil([&] { return tab->recipesRead(); }));
    EXPECT_EQ(tab->readsStarted(), 2);
    EXPECT_EQ(tab->model()->rowCount(), 2);
    EXPECT_EQ(title(1), QStringLiteral("gone"));
}

TEST_F(AllergySettingsScreen, RestoringOneRecipeRewritesTheRecordAndSaysSo)
{
    DismissedAllergyWarningsNotifier& record = m_context->dismissedAllergyWarnings();
    // Two allergens are dismissed for r1, so one restore has to clear both; what remains on disk
    // is the single entry for r2. Neither recipe is in the database, which must not stop a
    // restore.
    record.dismissForRecipe(QStringLiteral("r1"), {Allergen::milk, Allergen::treeNuts});
    record.dismissForRecipe(QStringLiteral("r2"), {Allergen::soy});
    Screen* screen = open();
    screen->tabBar()->setCurrentIndex(Screen::Disabled);
    // The list needs to be shown and laid out first, or the row rectangle asked for below would
    // not match what is on screen.
    settle();
    QListView* list = screen->disabledTab()->list();
    const QRect row = list->visualRect(screen->disabledTab()->model()->index(0));
    // The restore button is painted by the delegate and is no widget that could be clicked
    // directly. The click therefore goes to the list's viewport, at the place the delegate works
    // out from the row's rectangle.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, DisabledRecipeDelegate::restoreButtonRect(row).center());
    settle();
    EXPECT_EQ(storedDismissals(), QStringList{QStringLiteral("r2|soy")});
    ASSERT_NE(AppSnackbar::current(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("Warnings restored for recipe"));
    EXPECT_EQ(screen->disabledBadge(), 1);
}

TEST_F(AllergySettingsScreen, RestoreAllAsksFirstThenEmptiesTheRecord)
{
    DismissedAllergyWarningsNotifier& record = m_context->dismissedAllergyWarnings();
    record.dismissForRecipe(QStringLiteral("r1"), {Allergen::milk});
    record.dismissForRecipe(QStringLiteral("r2"), {Allergen::soy});
    Screen* screen = open();
    screen->tabBar()->setCurrentIndex(Screen::Disabled);
    settle();
    DisabledWarningsTab* tab = screen->disabledTab();

    tab->restoreAllButton()->click();
    settle();
    // Declining first shows that the question really guards the action: both entries are still
    // there and no toast appears. The same button is then used again with the confirming answer.
    answer("choiceDialogDecline");
    EXPECT_EQ(record.value().size(), 2);
    EXPECT_EQ(AppSnackbar::current(), nullptr);

    tab->restoreAllButton()->click();
    settle();
    answer("choiceDialogConfirm");
    EXPECT_TRUE(record.value().isEmpty());
    // Reads the raw value because storedDismissals() returns an empty list for a missing key too,
    // and this test has to tell the two apart.
    const QVariant stored = storedOnDisk(m_dir.filePath(QStringLiteral("preferences.ini")), QStringLiteral("dismissed_allergy_warnings"));
    EXPECT_TRUE(stored.isValid()) << "the key stays, holding an empty list";
    EXPECT_TRUE(stored.toStringList().isEmpty());
    EXPECT_TRUE(tab->showsEmptyState());
    EXPECT_EQ(tab->emptyState()->titleLabel()->text(), QStringLiteral("No Disabled Warnings"));
    EXPECT_EQ(screen->disabledBadge(), 0);
    ASSERT_NE(AppSnackbar::current(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("All warnings restored"));
}

TEST_F(AllergySettingsScreen, TheRouteOpensThePageFromADeepLink)
{
    // Uses the written path instead of routeLocation(), so changing the address in the route table
    // would fail here even though the other tests would follow it.
    m_router.push(QStringLiteral("/settings/allergies"));
    settle();
    auto* screen = m_window->findChild<Screen*>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
}

// --- Screenshots ---

struct ShotCase {
    const char* name;
    ThemeMode mode;
};

class AllergySettingsScreenShots : public AllergySettingsScreen, public ::testing::WithParamInterface<ShotCase> {
protected:
    QString suffix() const { return GetParam().mode == ThemeMode::dark ? QStringLiteral("_dark") : QStringLiteral("_light"); }
};

TEST_P(AllergySettingsScreenShots, AllFourStatesInBothThemes)
{
    // Applied before the page is opened, so its widgets are built under the theme being pictured.
    apply(AppColorTheme::quillmere, GetParam().mode);
    ASSERT_TRUE(m_context->settings().setAllergens({Allergen::milk, Allergen::peanuts, Allergen::gluten}).ok);
    addRecipe("r1", "Peanut Noodles");
    addRecipe("r2", "Lemon Tart");
    DismissedAllergyWarningsNotifier& record = m_context->dismissedAllergyWarnings();
    // Six, two and one dismissed allergens give rows of different length. The last id has no
    // recipe behind it, so the picture also includes a row that shows an id in place of a title.
    record.dismissForRecipe(QStringLiteral("r1"), {Allergen::peanuts, Allergen::sesame, Allergen::soy,
        Allergen::wheat, Allergen::garlic, Allergen::onion});
    record.dismissForRecipe(QStringLiteral("r2"), {Allergen::eggs, Allergen::milk});
    record.dismissForRecipe(QStringLiteral("recipe_1712345678901"), {Allergen::treeNuts});

    Screen* screen = open(1100);
    // No pixels are compared; the checks only ask that saving gives a result that is not empty.
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("allergy_settings_mine") + suffix()).isEmpty());
    // One more allergen makes the selection differ from the saved one, so the second picture shows
    // the page with its save button.
    screen->myAllergiesTab()->tile(Allergen::eggs)->click();
    settle();
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("allergy_settings_changed") + suffix()).isEmpty());
    screen->tabBar()->setCurrentIndex(Screen::Disabled);
    // The picture has to wait for the recipe read, or it could be taken before the titles have
    // arrived.
    ASSERT_TRUE(waitUntil([&] { return screen->disabledTab()->recipesRead(); }));
    settle();
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("allergy_settings_disabled") + suffix()).isEmpty());
    // Empties the record directly, without the question, so the open tab has to follow the record
    // by itself to reach its empty state.
    record.restoreAll();
    settle();
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("allergy_settings_disabled_empty") + suffix()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Themes, AllergySettingsScreenShots,
    ::testing::Values(ShotCase{"Light", ThemeMode::light}, ShotCase{"Dark", ThemeMode::dark}), ParamName());

} // namespace allergy_settings_test
