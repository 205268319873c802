/*
 * Checks the export sheet's controls, which options each of its actions passes on, and the toasts
 * an export leaves behind. The sheet tests put recording handlers behind the settings row, so a
 * click ends in a list entry and no file is written. One test uses the screen as the app registers
 * it, to see that the rows are live. The toast tests run the export flow over a test library whose
 * save and share answers are set before each run.
 */
#include <gtest/gtest.h>

#include "settings_screen_fixture.h"

#include "services/backup/backup_reminder_service.h"
#include "support/await_task.h"
#include "support/export_test_library.h"
#include "support/screenshot.h"
#include "support/test_database.h"
#include "support/themed_window.h"
#include "ui/screens/settings/export_data_flow.h"
#include "ui/screens/settings/export_options_sheet.h"
#include "ui/screens/settings/settings_tile.h"
#include "ui/widgets/toggle_switch.h"

#include <QCheckBox>
#include <QPushButton>

namespace quillmere::test {

namespace {

using E = SettingsEntryId;

class ExportSheet : public SettingsScreenTest {
protected:
    // Opens the settings screen with the export entry's actions recorded.
    SettingsScreen* openRecorded(int width)
    {
        // The handler is in place before open() builds the screen. It records the action's name
        // and the options it was given; the cookbook action takes no options, so its entry holds
        // default ones.
        m_flows.exportData = [this](QWidget* from) {
            ExportOptionsSheet::Actions actions;
            actions.saveZip = [this](ExportOptions o) { m_calls.append(Call{QStringLiteral("saveZip"), o}); };
            actions.shareZip = [this](ExportOptions o) { m_calls.append(Call{QStringLiteral("shareZip"), o}); };
            actions.exportJson = [this](ExportOptions o) { m_calls.append(Call{QStringLiteral("json"), o}); };
            actions.exportCurrentCookbook = [this] { m_calls.append(Call{QStringLiteral("cookbook"), {}}); };
            ExportOptionsSheet::open(from, actions);
        };
        return open(width);
    }

    // Opens the sheet from the settings entry.
    ExportOptionsSheet* openSheetFrom(SettingsScreen* screen)
    {
        // A null screen is accepted, so the result of openRecorded() can be passed straight in: it
        // shows up as a failed expectation and a null sheet.
        QWidget* row = screen ? screen->row(E::Export) : nullptr;
        EXPECT_NE(row, nullptr);
        if (!row)
            return nullptr;
        EXPECT_TRUE(row->isEnabled());
        QTest::mouseClick(row, Qt::LeftButton);
        settle();
        // A test may open the sheet several times in one window, so the visible one is picked and
        // not simply the first found.
        for (ExportOptionsSheet* sheet : m_window->findChildren<ExportOptionsSheet*>()) {
            if (sheet->isVisible())
                return sheet;
        }
        return nullptr;
    }

    ExportOptionsSheet* openSheetFrom(int width) { return openSheetFrom(openRecorded(width)); }

    struct Call {
        QString action;
        ExportOptions options;
    };
    QList<Call> m_calls;
};

TEST_F(ExportSheet, OpensCollapsedWithEveryBoxTickedAndTheAdvancedPartFolds)
{
    ExportOptionsSheet* sheet = openSheetFrom(1280);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->saveTile()->title(), QStringLiteral("Save to device"));
    EXPECT_EQ(sheet->shareTile()->title(), QStringLiteral("Share backup"));
    EXPECT_FALSE(sheet->advancedPart()->isVisible());
    QTest::mouseClick(sheet->advancedToggle(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(sheet->advancedPart()->isVisible());
    EXPECT_TRUE(sheet->shoppingSwitch()->isChecked());
    for (QCheckBox* box : sheet->boxes())
        EXPECT_TRUE(box->isChecked());
    QStringList labels;
    for (QCheckBox* box : sheet->boxes())
        labels.append(box->accessibleName());
    EXPECT_EQ(sheet->boxes()[0]->text(), QStringLiteral("Cookbooks && Recipes")); // drawn with its "&"
    // In a check box's text a single "&" would mark a shortcut letter, so it is doubled there. The
    // accessible name is read out as it is and needs just one, which is why the two texts differ.
    EXPECT_EQ(labels, (QStringList{"Cookbooks & Recipes", "Shopping Lists", "Meal Plans", "Tags", "Custom Categories",
                          "Custom Courses"}));
    QTest::mouseClick(sheet->advancedToggle(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(sheet->advancedPart()->isVisible());
}

TEST_F(ExportSheet, TheJsonButtonNamesHowMuchIsTickedAndIsOffWithNone)
{
    ExportOptionsSheet* sheet = openSheetFrom(1280);
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(sheet->advancedToggle(), Qt::LeftButton);
    settle();
    struct Step {
        int untickUpTo; // boxes [0, untickUpTo) unticked, the rest ticked
        const char* label;
        bool enabled;
    };
    for (const Step& s : {Step{6, "None Selected", false}, Step{5, "Partial Backup", true}, Step{1, "Partial Backup", true},
             Step{0, "Full Backup", true}}) {
        SCOPED_TRACE(s.label);
        // Boxes from untickUpTo onwards are ticked: 6 leaves none, 5 leaves the last one, 1 clears
        // just the first and 0 ticks all six. The steps share one sheet, so the button must come
        // back on after having been off.
        for (int i = 0; i < 6; ++i)
            sheet->boxes()[size_t(i)]->setChecked(i >= s.untickUpTo);
        EXPECT_EQ(sheet->jsonButton()->text(), QString::fromUtf8(s.label));
        EXPECT_EQ(sheet->jsonButton()->isEnabled(), s.enabled);
    }
}

TEST_F(ExportSheet, EachActionClosesTheSheetAndZipOptionsFollowOnlyTheSwitch)
{
    struct Case {
        const char* name;
        bool switchOn;
        std::function<QAbstractButton*(ExportOptionsSheet*)> press;
        const char* action;
        ExportOptions expected;
    };
    // The second option follows the switch for the ZIP actions, so it is false in the first case
    // and true in the second. The JSON case expects false at positions 0, 2 and 5, the boxes
    // unticked below, and true at position 1 although the switch is off: JSON follows the boxes
    // and ZIP the switch.
    const Case cases[] = {
        {"saveWithSwitchOff", false, [](ExportOptionsSheet* s) { return s->saveTile(); }, "saveZip",
            {true, false, true, true, true, true}},
        {"shareWithSwitchOn", true, [](ExportOptionsSheet* s) { return s->shareTile(); }, "shareZip",
            {true, true, true, true, true, true}},
        {"jsonTakesTheBoxes", false, [](ExportOptionsSheet* s) { return s->jsonButton(); }, "json",
            {false, true, false, true, true, false}},
        {"currentCookbook", true, [](ExportOptionsSheet* s) { return s->cookbookTile(); }, "cookbook", {}},
    };
    SettingsScreen* screen = openRecorded(1280);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_calls.clear();
        // The screen is kept, but the sheet is opened afresh for each case, since the previous
        // action closed it.
        ExportOptionsSheet* sheet = openSheetFrom(screen);
        ASSERT_NE(sheet, nullptr);
        QTest::mouseClick(sheet->advancedToggle(), Qt::LeftButton);
        settle();
        // A click toggles the switch, so it is clicked only when it does not already stand as the
        // case wants.
        if (sheet->shoppingSwitch()->isChecked() != c.switchOn)
            QTest::mouseClick(sheet->shoppingSwitch(), Qt::LeftButton);
        // Boxes that the ZIP actions must not follow.
        sheet->boxes()[0]->setChecked(false);
        sheet->boxes()[2]->setChecked(false);
        sheet->boxes()[5]->setChecked(false);
        QTest::mouseClick(c.press(sheet), Qt::LeftButton);
        settle();
        // This has to be an ASSERT because the first entry is read next. A count of 2 would mean
        // that one press ran two actions.
        ASSERT_EQ(m_calls.size(), 1);
        EXPECT_EQ(m_calls[0].action, QString::fromLatin1(c.action));
        // The current-cookbook action carries no options, so there is nothing to compare for it.
        if (m_calls[0].action != u"cookbook")
            EXPECT_EQ(m_calls[0].options, c.expected);
        EXPECT_EQ(openSheet(), nullptr);
    }
}

TEST_F(ExportSheet, ScreenshotsLightAndDarkNarrowAndWideCollapsedAndExpanded)
{
    // Two modes, two widths and two states give eight pictures, named like
    // export_sheet_dark_390_expanded. The test requires that each one was saved and does not
    // compare its contents.
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        for (const int width : {390, 1280}) {
            SettingsScreen* screen = openRecorded(width);
            for (const bool expanded : {false, true}) {
                ExportOptionsSheet* sheet = openSheetFrom(screen);
                ASSERT_NE(sheet, nullptr);
                if (expanded) {
                    QTest::mouseClick(sheet->advancedToggle(), Qt::LeftButton);
                    settle();
                }
                const QString name = QStringLiteral("export_sheet_%1_%2_%3")
                                         .arg(mode == ThemeMode::dark ? u"dark" : u"light")
                                         .arg(width)
                                         .arg(expanded ? u"expanded" : u"collapsed");
                EXPECT_FALSE(saveScreenshot(m_window.get(), name).isEmpty());
                // The sheet is closed before the next turn, which clicks the settings row again
                // and expects a new sheet in its collapsed state.
                AdaptiveSheet::of(sheet)->finish();
                settle();
            }
        }
    }
}

// The settings screen as the app registers it: the export and import entries are switched on,
// the other Data flows are not built yet.
class ExportEntryInTheApp : public ShellTest {
protected:
    // No recording handlers are set here: registerScreens() supplies the settings screen with the
    // app's own flows.
    void SetUp() override
    {
        ShellTest::SetUp();
        registerScreens(m_pages, *m_context);
    }
};

TEST_F(ExportEntryInTheApp, EveryDataFlowIsOnAndExportOpensItsSheet)
{
    // The size is set before the route is pushed, so the settings page is built for the wide
    // window.
    m_window->resize(1280, 800);
    settle();
    m_router.push(routeLocation(Route::Settings));
    settle();
    auto* screen = m_window->findChild<SettingsScreen*>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->row(E::Export), nullptr);
    EXPECT_TRUE(screen->row(E::Export)->isEnabled());
    EXPECT_TRUE(screen->row(E::Import)->isEnabled());
    // Being enabled is the whole check for these two rows; neither is clicked, so no reset or
    // restore starts.
    for (const E other : {E::RestoreDefaults, E::DeleteData})
        EXPECT_TRUE(screen->row(other)->isEnabled());
    QTest::mouseClick(screen->row(E::Export), Qt::LeftButton);
    settle();
    auto* sheet = m_window->findChild<ExportOptionsSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    AdaptiveSheet::of(sheet)->finish();
    settle();
}

// The flow's toasts over the service, with the save dialog and share sheet standing in.
class ExportFlowToasts : public ::testing::Test {
protected:
    // The order of these members matters: m_service is made from m_library, and members are
    // initialised in the order they are declared and destroyed in reverse.
    std::unique_ptr<QWidget> m_window = themedWindow({1000, 700});
    ExportTestLibrary m_library;
    std::shared_ptr<ExportImportService> m_service = std::make_shared<ExportImportService>(m_library.service());
};

TEST_F(ExportFlowToasts, SaveEndsInBackupSavedCancelInNothingAndFailureInItsSentence)
{
    struct Case {
        const char* name;
        std::optional<QString> answer;
        const char* toast; // empty: no toast left
    };
    const QString target = QDir(m_library.documents()).filePath(QStringLiteral("b.zip"));
    // This path uses notes.txt as if it were a folder, so the backup cannot be written there and
    // the flow has to report it.
    const QString blocked = QDir(m_library.documents()).filePath(QStringLiteral("notes.txt/b.zip"));
    for (const Case& c : {Case{"saved", target, "Backup saved"}, Case{"cancelled", std::nullopt, ""},
             Case{"failed", blocked, "Something went wrong: The backup could not be written"}}) {
        SCOPED_TRACE(c.name);
        // The answer stands in for the save dialog and must be set before the flow starts. An
        // empty optional is the user cancelling.
        m_library.saveAnswer = c.answer;
        await(ExportDataFlow::saveZip(m_window.get(), m_service, {true, true, true, true, true, true}));
        settle();
        SnackbarToast* toast = AppSnackbar::current();
        // After a cancel the loading toast may still be on its way out, so a toast in its leaving
        // phase counts as none.
        if (QByteArray(c.toast).isEmpty()) {
            EXPECT_TRUE(!toast || toast->phase() == SnackbarToast::Phase::Leaving);
        } else {
            ASSERT_NE(toast, nullptr);
            EXPECT_TRUE(toast->message().startsWith(QString::fromUtf8(c.toast))) << toast->message().toStdString();
        }
        AppSnackbar::dismiss();
        settle();
    }
}

TEST_F(ExportFlowToasts, TheLoadingToastFollowsTheStatusLinesAndAGoneScreenIsLeftAlone)
{
    QStringList seen;
    m_library.shareAnswer = QStringLiteral("dismissed");
    // The callback runs at the moment of sharing and notes the toast then on screen. The list must
    // hold exactly one line, which shows that the loading text had moved on to the service's
    // latest status.
    m_library.whileSharing = [&](const QString&) {
        if (SnackbarToast* toast = AppSnackbar::current())
            seen.append(toast->message());
    };
    await(ExportDataFlow::shareZip(m_window.get(), m_service, {true, true, true, true, true, true}));
    EXPECT_EQ(seen, QStringList{QStringLiteral("Writing backup file (6 images)...")});
    // A share sheet that was dismissed does not count as a backup, so no date may be recorded for
    // the reminder.
    EXPECT_FALSE(BackupReminderService(m_library.preferences(), m_library.db().clock()).lastBackup().has_value());

    // The screen goes while the export runs: its toast is left as it was, though sharing failed.
    AppSnackbar::dismiss();
    settle();
    m_library.shareAnswer.clear();
    // The pointer must be one that notices deletion, as the widget is deleted by hand while the
    // export is under way. A QCoro task starts running when it is called, so the loading toast can
    // be up before the delete.
    QPointer<QWidget> gone(new QWidget(m_window.get()));
    auto running = ExportDataFlow::exportJson(gone, m_service, {false, true, false, false, false, false});
    delete gone.data();
    await(std::move(running));
    settle();
    // With its widget gone the flow may neither replace nor remove the toast, so the loading text
    // has to be still there.
    ASSERT_NE(AppSnackbar::current(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("Exporting..."));
}

} // namespace

} // namespace quillmere::test
