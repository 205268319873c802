/*
 * Walks the delete and restore flows from the settings rows to the final toast and checks both the
 * database rows left behind and the sentence the user reads. The fixture opens the settings page
 * in a wide window, and its helpers start a flow, find controls by object name in the visible
 * sheet and count rows with SQL. Two tests open a confirmation dialog directly to try its enabling
 * rules, and one builds the progress card by itself. The wording for failed stages is checked
 * without a window, from hand-filled results.
 */
#include "settings_screen_fixture.h"

#include "data/default_recipes.h"
#include "database/app_database.h"
#include "database/database_error.h"
#include "providers/database_providers.h"
#include "services/onboarding/onboarding_service.h"
#include "services/sync/sync_service.h"
#include "ui/shell/nav_row.h"
#include "support/await_task.h"
#include "ui/screens/settings/data_reset_flow.h"
#include "l10n/app_localizations_delegate.h"
#include "ui/screens/settings/reset_dialogs.h"
#include "ui/widgets/clickable.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace data_reset_flow_test {

// The Data section's two flows over the app's own settings screen and a real library.
class DataResetFlowTest : public ShellTest {
protected:
    // The screens are registered before the push, so the settings route has a page to show. The
    // window is widened before that too, because startFlow() clicks a section row of the two-pane
    // layout.
    void SetUp() override
    {
        ShellTest::SetUp();
        registerScreens(m_pages, *m_context);
        m_window->resize(1280, 800);
        settle();
        m_router.push(routeLocation(Route::Settings));
        settle();
        m_settings = m_window->findChild<SettingsScreen*>();
        ASSERT_NE(m_settings, nullptr);
    }
    void TearDown() override
    {
        // AppSnackbar::current() is reached without naming a window, so a toast left up could
        // satisfy the next test's wait. It is dismissed before the base class takes its own things
        // down.
        AppSnackbar::dismiss();
        ShellTest::TearDown();
    }

    AdaptiveSheet* dialog() const
    {
        // Sheets that are hidden but still children of the window are passed over, so a flow's
        // second dialog is not confused with its first.
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>()) {
            if (sheet->isVisible())
                return sheet;
        }
        return nullptr;
    }
    template <typename T>
    T* inDialog(const char* name) const
    {
        // Null means either that no sheet is visible or that it has no child of that type and
        // name.
        AdaptiveSheet* sheet = dialog();
        return sheet ? sheet->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }
    void startFlow(SettingsEntryId id)
    {
        // The Data section is selected first so that its entry rows are on show for the second
        // click.
        QTest::mouseClick(m_settings->twoPane()->sectionRow(SettingsSectionId::Data), Qt::LeftButton);
        settle();
        QTest::mouseClick(m_settings->row(id), Qt::LeftButton);
        settle();
    }
    qint64 count(const QString& sql)
    {
        // A value that does not read as an integer becomes -1, which no expected count matches.
        // The query must return at least one row.
        const ResultSet rows = await(m_context->database().database().customSelect(sql));
        return sqlconv::readInteger(rows.at(0).at(0)).value_or(-1);
    }

    SettingsScreen* m_settings = nullptr;
};

} // namespace data_reset_flow_test

using data_reset_flow_test::DataResetFlowTest;

TEST_F(DataResetFlowTest, ContinueNeedsBothBoxesTickedAtEveryChange)
{
    reset_dialogs::confirmAllData(m_window.get(), QStringLiteral("ann@example.org"));
    settle();
    auto* understand = inDialog<QCheckBox>("resetUnderstandBox");
    auto* noUndo = inDialog<QCheckBox>("resetNoUndoBox");
    auto* proceed = inDialog<QPushButton>("resetContinue");
    ASSERT_TRUE(understand && noUndo && proceed);
    // A click toggles the box, so the steps build on each other: understand on, noUndo on (both
    // ticked, enabled), understand off, understand on again (enabled), noUndo off. The button has
    // to react to both boxes in both directions.
    const struct {
        QCheckBox* box;
        bool enabled;
    } steps[] = {{understand, false}, {noUndo, true}, {understand, false}, {understand, true}, {noUndo, false}};
    EXPECT_FALSE(proceed->isEnabled());
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(step++);
        s.box->click();
        EXPECT_EQ(proceed->isEnabled(), s.enabled);
    }
    dialog()->finish();
    settle();
}

TEST_F(DataResetFlowTest, TheTypedFieldEnablesDeleteOnlyForTheWordAsTyped)
{
    reset_dialogs::confirmTyped(m_window.get(), ResetScope::local);
    settle();
    EXPECT_EQ(inDialog<QLabel>("resetTypedWarning")->text(), QStringLiteral("This will permanently delete local data. This cannot be undone."));
    auto* field = inDialog<QLineEdit>("resetTypedField");
    auto* remove = inDialog<QPushButton>("resetTypedDelete");
    ASSERT_TRUE(field && remove);
    EXPECT_TRUE(field->hasFocus());
    // Case is ignored but spaces are not trimmed: "delete" and "Delete" pass, " DELETE" and
    // "DELETE " do not. The empty text follows an accepted one, so the button must also switch off
    // again.
    for (const auto& [typed, enabled] : {std::pair{"delete", true}, {" DELETE", false}, {"DELETE ", false}, {"Delete", true}, {"", false}}) {
        SCOPED_TRACE(typed);
        field->setText(QString::fromLatin1(typed));
        EXPECT_EQ(remove->isEnabled(), enabled);
    }
    dialog()->finish();
    settle();
}

// The whole walk from the settings row; the library refuses its wipe, so nothing may go and the
// app stays on the settings screen with the reason.
TEST_F(DataResetFlowTest, ARefusedWipeClosesTheCardAndSaysNoDataWasDeleted)
{
    await(m_context->database().database().insert(
        RecipesCompanion::insert(QStringLiteral("mine"), QStringLiteral("starter"), QStringLiteral("Mine"))));
    // SQLite runs the trigger before the row is deleted, and RAISE(ABORT) makes the deleting
    // statement fail, so the wipe meets a real database error as soon as it reaches this recipe.
    await(m_context->database().database().customStatement(QStringLiteral(
        "CREATE TRIGGER keep_mine BEFORE DELETE ON recipes WHEN old.id = 'mine' BEGIN SELECT RAISE(ABORT, 'locked'); END")));
    startFlow(SettingsEntryId::DeleteData);
    auto* local = inDialog<Clickable>("resetLocalTile");
    ASSERT_NE(local, nullptr);
    QTest::mouseClick(local, Qt::LeftButton);
    settle();
    // The word has to be in the field before the click, because click() on a disabled button does
    // nothing.
    inDialog<QLineEdit>("resetTypedField")->setText(QStringLiteral("DELETE"));
    inDialog<QPushButton>("resetTypedDelete")->click();
    // The wipe finishes at its own pace, so the test waits for a toast to appear instead of
    // relying on one settle().
    ASSERT_TRUE(waitUntil([] { return AppSnackbar::current() != nullptr; }));
    EXPECT_TRUE(AppSnackbar::current()->message().startsWith(QStringLiteral("Reset failed — no data was deleted. (")))
        << AppSnackbar::current()->message().toStdString();
    // The bracketed reason comes from the database error, but the SQL statement must not reach the
    // user.
    EXPECT_FALSE(AppSnackbar::current()->message().contains(QStringLiteral("DELETE FROM")));
    EXPECT_EQ(m_window->findChild<ResetProgressCard*>(), nullptr);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE id = 'mine'")), 1);
    // A reset that fails must not leave sync paused behind it.
    EXPECT_FALSE(m_context->syncService().isPaused());
}

TEST_F(DataResetFlowTest, RestoringTheStartersAddsOnlyMissingOnesAndNoneFromTheTrash)
{
    ASSERT_TRUE(await(OnboardingService::seedDefaultRecipes(m_context->database().database())).ok());
    const QString first = QString::fromLatin1(defaultRecipes().front().id);
    const QString second = QString::fromLatin1(defaultRecipes().at(1).id);
    // The first starter keeps its row with deleted_at set, while the second loses its row
    // altogether. Only the second counts as missing, so the first round adds 1 and the second
    // round 0.
    await(m_context->database().recipeDao().moveToTrash(first));
    await(m_context->database().recipeDao().permanentlyDeleteRecipe(second));
    const struct {
        const char* name;
        const char* toast;
    } rounds[] = {{"oneMissing", "Added 1 starter recipe! 🎉"}, {"allPresent", "Added 0 starter recipes! 🎉"}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.name);
        startFlow(SettingsEntryId::RestoreDefaults);
        ASSERT_NE(dialog(), nullptr);
        // The question names the full set of 13 in both rounds, although just 1 and then 0 recipes
        // are missing.
        EXPECT_TRUE(inDialog<QLabel>("choiceDialogMessage")->text().startsWith(QStringLiteral("Add 13 starter recipes")));
        inDialog<QPushButton>("choiceDialogConfirm")->click();
        ASSERT_TRUE(waitUntil([&] { return AppSnackbar::current() && AppSnackbar::current()->message() == QString::fromUtf8(round.toast); }));
        AppSnackbar::dismiss();
        settle();
    }
    // The trashed starter must still be one row in the trash, neither restored nor duplicated, and
    // the deleted one must be back exactly once after two rounds.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE id = '%1' AND deleted_at IS NOT NULL").arg(first)), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE id = '%1'").arg(second)), 1);
}

TEST(DataResetMessages, NameWhatWasAndWasNotRemoved)
{
    const auto l10n = lookupAppLocalizations(AppLocale(QStringLiteral("en")));
    const struct {
        const char* name;
        std::optional<ResetStage> stage;
        bool accountDeleted;
        bool wiped;
        const char* message;
    } cases[] = {
        {"accountKept", ResetStage::deleteAccount, false, false, "Your account could not be deleted, so nothing was removed. (e)"},
        {"marksFailed", ResetStage::clearSyncMarks, false, false, "Reset failed — no data was deleted. (e)"},
        {"accountGoneLibraryKept", ResetStage::wipeLibrary, true, false,
            "Your account was deleted, but the data on this device could not be removed. (e)"},
        {"settingsKept", ResetStage::resetSettings, false, true, "The data on this device was deleted, but the settings could not be reset. (e)"},
        {"picturesKept", ResetStage::removePictures, true, true,
            "The data on this device was deleted, but some sync records or pictures could not be removed. (e)"},
    };
    // The stage alone does not decide the sentence: what was already deleted matters as well. With
    // the account gone and the library kept, the text may not claim that nothing was deleted. The
    // "e" shows where the error text lands, in brackets at the end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataResetResult result;
        result.failedStage = c.stage;
        result.error = QStringLiteral("e");
        result.accountDeleted = c.accountDeleted;
        result.libraryWiped = c.wiped;
        EXPECT_EQ(DataResetFlow::failureMessage(result, *l10n), QString::fromUtf8(c.message));
    }
}

// While a reset runs nothing closes it: not Escape, not a click beside the card, not the window.
TEST_F(DataResetFlowTest, TheProgressCardHoldsBackEscapeClicksAndTheWindowsClose)
{
    auto* card = new ResetProgressCard(m_window.get());
    settle();
    QTest::keyClick(card, Qt::Key_Escape);
    // The point lies in the top left corner of the widget, away from its middle. close() returns
    // false when the close event is refused, which is what a running reset needs.
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(m_window->close());
    settle();
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(m_window->findChild<ResetProgressCard*>(), card);
    // The card blocks the window's close, so it is removed before the fixture is torn down.
    delete card;
}
