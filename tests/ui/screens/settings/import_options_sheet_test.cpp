/*
 * Checks the import sheet and then the import itself, from the chosen file to the last toast. The
 * sheet tests count how often the import handler is called and read no file. The flow tests skip
 * the sheet, run the import over an empty test library and collect the toasts shown on the way.
 * The full import also has to select the new cookbook and bring the router back to the home page.
 */
#include <gtest/gtest.h>

#include "settings_screen_fixture.h"

#include "providers/cookbook_providers.h"
#include "services/backup/export_import_service.h"
#include "support/await_task.h"
#include "support/export_test_library.h"
#include "support/screenshot.h"
#include "support/test_database.h"
#include "ui/screens/settings/import_data_flow.h"
#include "ui/screens/settings/import_options_sheet.h"
#include "ui/screens/settings/settings_tile.h"

#include <QTimer>

namespace quillmere::test {

namespace {

using E = SettingsEntryId;

class ImportDataSheet : public SettingsScreenTest {
protected:
    SettingsScreen* openRecorded(int width)
    {
        // The handler only counts, so a click on the tile can be checked without a file or a
        // service.
        m_flows.importData = [this](QWidget* from) { ImportOptionsSheet::open(from, [this] { ++m_imports; }); };
        return open(width);
    }

    ImportOptionsSheet* openSheetFrom(SettingsScreen* screen)
    {
        QWidget* row = screen ? screen->row(E::Import) : nullptr;
        EXPECT_NE(row, nullptr);
        if (!row)
            return nullptr;
        EXPECT_TRUE(row->isEnabled());
        QTest::mouseClick(row, Qt::LeftButton);
        settle();
        for (ImportOptionsSheet* sheet : m_window->findChildren<ImportOptionsSheet*>()) {
            if (sheet->isVisible())
                return sheet;
        }
        return nullptr;
    }

    // The toasts shown while `task` runs, each once, in order.
    QStringList toastsWhile(QCoro::Task<void>&& task)
    {
        QStringList seen;
        QTimer watch;
        // With an interval of 0 the timer fires whenever the event loop has nothing else to do, so
        // it samples the toast between the task's steps. A text replaced before the next sample is
        // missed. Only repeats in a row are dropped: A, A, B, A is returned as A, B, A.
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&seen] {
            if (SnackbarToast* toast = AppSnackbar::current(); toast && (seen.isEmpty() || seen.last() != toast->message()))
                seen.append(toast->message());
        });
        watch.start();
        await(std::move(task));
        settle();
        watch.stop();
        // The last toast may have been set after the final tick, so it is looked at once more
        // after the timer stops.
        if (SnackbarToast* toast = AppSnackbar::current(); toast && (seen.isEmpty() || seen.last() != toast->message()))
            seen.append(toast->message());
        return seen;
    }

    int m_imports = 0;
};

TEST_F(ImportDataSheet, TheTileClosesTheSheetThenImports)
{
    SettingsScreen* screen = openRecorded(1280);
    ImportOptionsSheet* sheet = openSheetFrom(screen);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->fileTile()->title(), QStringLiteral("Import from file"));
    EXPECT_EQ(sheet->fileTile()->subtitle(), QStringLiteral("Supports .json and .zip backup files"));
    QTest::mouseClick(sheet->fileTile(), Qt::LeftButton);
    settle();
    // Exactly one call is expected, and the sheet must be gone as well.
    EXPECT_EQ(m_imports, 1);
    EXPECT_EQ(openSheet(), nullptr);
}

TEST_F(ImportDataSheet, ACancelledChoiceSaysNoFileSelected)
{
    SettingsScreen* screen = open(1280);
    ExportTestLibrary library(ExportTestLibrary::Contents::Empty);
    // No pick answer is set on the library, which the flow takes as a cancelled choice. The
    // callback can be empty because no cookbook is imported that would have to be selected.
    auto service = std::make_shared<ExportImportService>(library.service());
    // The dialog's answer comes at once here, so the loading toast may never be drawn.
    const QStringList seen = toastsWhile(ImportDataFlow::importFromFile(screen, service, {}));
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last(), QStringLiteral("No file selected"));
    EXPECT_FALSE(AppSnackbar::current()->isLoading());
}

TEST_F(ImportDataSheet, AnImportedCookbookBecomesCurrentAndTheAppGoesHomeWithATwoLineToast)
{
    SettingsScreen* screen = open(1280);
    ExportTestLibrary library(ExportTestLibrary::Contents::Empty);
    // The ids run from r0 to r119. With 120 recipes the import has progress to report, and the
    // same number is the total in the lines checked below.
    Json recipes = Json::array();
    for (int i = 0; i < 120; ++i)
        recipes.push_back(Json{{"id", QStringLiteral("r%1").arg(i).toStdString()}, {"title", "T"}});
    library.pickAnswer = library.writeFile(QStringLiteral("backup.json"),
        writeJson(Json{{"version", 2}, {"cookbooks", Json::array({Json{{"name", "Picked"}, {"recipes", recipes}}})}}));
    auto service = std::make_shared<ExportImportService>(library.service());
    QString selected;
    // The callback does the selecting, so the test both keeps the id and sets it in the app's
    // context, where it is read back at the end.
    const QStringList seen = toastsWhile(ImportDataFlow::importFromFile(screen, service, [&](const QString& id) {
        selected = id;
        static_cast<void>(m_context->cookbooks().selectedCookbookId().set(id));
    }));
    // At least three lines means the opening one, one or more progress lines and the result.
    // mid(1, size - 2) takes what lies between: of five lines, those at index 1 to 3.
    ASSERT_GE(seen.size(), 3);
    EXPECT_EQ(seen.first(), QStringLiteral("Importing..."));
    for (const QString& line : seen.mid(1, seen.size() - 2))
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Importing\\.\\.\\. \\d+/120$")).match(line).hasMatch()) << line.toStdString();
    EXPECT_EQ(seen.last(), QStringLiteral("Imported 1 cookbook(s), 120 recipe(s)\nSwitched to imported cookbook"));
    EXPECT_FALSE(AppSnackbar::current()->isLoading());
    // The id is made during the import, as the file gives the cookbook just a name, so the test
    // can check no more than its prefix.
    EXPECT_TRUE(selected.startsWith(QStringLiteral("imported_")));
    EXPECT_EQ(m_context->cookbooks().selectedCookbookId().value(), selected);
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::Home));
}

TEST_F(ImportDataSheet, ScreenshotsLightAndDarkNarrowAndWide)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        for (const int width : {390, 1280}) {
            SettingsScreen* screen = openRecorded(width);
            ImportOptionsSheet* sheet = openSheetFrom(screen);
            ASSERT_NE(sheet, nullptr);
            const QString name = QStringLiteral("import_sheet_%1_%2").arg(mode == ThemeMode::dark ? u"dark" : u"light").arg(width);
            EXPECT_FALSE(saveScreenshot(m_window.get(), name).isEmpty());
            // Closing the sheet here leaves the window free for the next of the four pictures, two
            // modes by two widths.
            AdaptiveSheet::of(sheet)->finish();
            settle();
        }
    }
}

} // namespace

} // namespace quillmere::test
