// What a screen says of each kind of exception that can reach it: a catalogue text, the detail in
// the log, never the error's own text (SQL, a file path, a library's message).
#include "ui/widgets/error_report.h"

#include "database/database_error.h"
#include "l10n/app_locale.h"
#include "l10n/localization_scope.h"
#include "services/sync/pulled_row.h"
#include "support/log_capture.h"
#include "support/param_name.h"
#include "support/themed_window.h"
#include "ui/widgets/app_snackbar.h"
#include "utils/json.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>

namespace quillmere::test {
namespace {

// Runs fail and hands back what it threw, for errors that are best raised by the library itself,
// with its own wording. The catch-all also takes values that aren't std::exception, such as the
// int in the last case.
std::exception_ptr thrownBy(const std::function<void()>& fail)
{
    try {
        fail();
    } catch (...) {
        // The exception_ptr shares ownership of the exception, so it stays valid after this
        // handler ends.
        return std::current_exception();
    }
    // Records a failure without stopping, so the caller goes on with a null pointer and the test
    // is marked failed either way.
    ADD_FAILURE() << "nothing was thrown";
    return {};
}

// Builds the error without throwing it. The code is passed apart from the message, and the numbers
// inside the messages are just text to look for in the log.
std::exception_ptr sqlite(int code, const char* message)
{
    return std::make_exception_ptr(DatabaseError(DatabaseError::Kind::Sqlite, QString::fromUtf8(message), code));
}

// One row of the table below. The error is a function and not a ready exception, so it is made
// while its test runs; a failure reported by thrownBy then belongs to that test and not to the
// set-up of the suite.
struct ErrorCase {
    const char* name;
    std::function<std::exception_ptr()> error;
    const char* shown;
    // A part of the error's own text: the log has it, the toast must not.
    const char* own;
};

// The current snackbar is reached through a static call, so one case could see the toast of the
// case before it. The fixture therefore clears it after each case.
class ErrorReportKind : public testing::TestWithParam<ErrorCase> {
protected:
    // The destructor body runs before m_window is destroyed, so the snackbar goes while its window
    // still exists. Deferred deletions normally wait for an event loop, which isn't running here,
    // so they are delivered by hand.
    ~ErrorReportKind() override
    {
        AppSnackbar::dismiss();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<QWidget> m_window = themedWindow();
};

TEST_P(ErrorReportKind, ToastsTheCatalogueTextAndLogsTheErrorsOwnText)
{
    // The scope is a child of the window and the locale is fixed to English, so the expected texts
    // don't depend on the language of the machine.
    auto* scope = new LocalizationScope(m_window.get());
    scope->setLocale(AppLocale(QStringLiteral("en")));
    // Must exist before the toast call, since it can hold only what is logged during its lifetime.
    LogCapture log;
    error_report::toast(m_window.get(), u"Test", u"Saving failed", GetParam().error());

    ASSERT_NE(AppSnackbar::current(), nullptr);
    const QString shown = AppSnackbar::current()->message();
    EXPECT_EQ(shown.toStdString(), GetParam().shown);
    const QString own = QString::fromUtf8(GetParam().own);
    // Compared without regard to case, which is stricter for a text that must be absent; the log
    // check further down wants the exact spelling.
    EXPECT_FALSE(shown.contains(own, Qt::CaseInsensitive));
    // One error gives one log line. On a mismatch the captured lines are printed, and the
    // assertion stops the test before front() is called on an empty list.
    ASSERT_EQ(log.lines().size(), 1) << log.lines().join(u'\n').toStdString();
    // The prefix is made of the two arguments given to toast: the tag in brackets, then what
    // failed, then the error's own text.
    EXPECT_TRUE(log.lines().front().startsWith(u"[Test] Saving failed: ")) << log.lines().front().toStdString();
    EXPECT_TRUE(log.lines().front().contains(own)) << log.lines().front().toStdString();
}

// SQLite's extended codes keep the primary code in the low byte: 1032 is 4 * 256 + 8, so a moved
// library reads like plain read-only, 8. In the same way 779 is 3 * 256 + 11 (corrupt), 778 is 3 *
// 256 + 10 (I/O) and 1811 is 7 * 256 + 19 (constraint). 1544 is 6 * 256 + 8 but has a text of its
// own about the folder, so it must be told apart before the code is cut down to 8. Errors with no
// text of their own, down to a thrown int, end in "Something went wrong".
INSTANTIATE_TEST_SUITE_P(ErrorReport, ErrorReportKind,
    testing::Values(
        ErrorCase{"ReadOnlyLibrary",
            [] { return sqlite(SQLITE_READONLY, "attempt to write a readonly database (code 8) while running: UPDATE recipes SET title = ?"); },
            "Your library can't be changed because its file is read-only.", "UPDATE recipes"},
        ErrorCase{"LibraryMovedAway",
            [] { return sqlite(SQLITE_READONLY_DBMOVED, "attempt to write a readonly database (code 1032)"); },
            "Your library can't be changed because its file is read-only.", "code 1032"},
        ErrorCase{"DiskFull",
            [] { return sqlite(SQLITE_FULL, "database or disk is full (code 13) while running: INSERT INTO steps"); },
            "There isn't enough free disk space to save this.", "INSERT INTO steps"},
        ErrorCase{"HeldByAnotherProgram",
            [] { return sqlite(SQLITE_BUSY, "database is locked (code 5) while running: COMMIT"); },
            "Your library is busy. Try again in a moment.", "database is locked"},
        ErrorCase{"DamagedIndex",
            [] { return sqlite(SQLITE_CORRUPT_INDEX, "database disk image is malformed (code 779)"); },
            "Part of your library could not be read; the file may be damaged.", "malformed"},
        ErrorCase{"NotALibraryFile",
            [] { return sqlite(SQLITE_NOTADB, "file is not a database (code 26)"); },
            "Part of your library could not be read; the file may be damaged.", "not a database"},
        ErrorCase{"RefusedByATrigger",
            [] { return sqlite(SQLITE_CONSTRAINT_TRIGGER, "links are locked (code 1811) while running: INSERT INTO recipe_links"); },
            "This change was refused, so nothing was saved.", "links are locked"},
        ErrorCase{"FolderTakesNoJournal",
            [] { return sqlite(SQLITE_READONLY_DIRECTORY, "attempt to write a readonly database (code 1544) while running: DELETE FROM steps"); },
            "Your library can't be changed because its folder is read-only.", "DELETE FROM steps"},
        ErrorCase{"OlderLibraryThatMayNotBeWritten",
            [] { return std::make_exception_ptr(DatabaseError(DatabaseError::Kind::CannotUpgrade, QStringLiteral("The library is at schema version 9 of 10"))); },
            "Your library has to be updated for this version of Quillmere, but it is read-only, so it was not opened.", "schema version 9"},
        ErrorCase{"CannotOpenTheFile",
            [] { return sqlite(SQLITE_CANTOPEN, "Cannot open /home/ann/.local/share/Quillmere/quillmere.sqlite: unable to open database file"); },
            "Your library's file could not be opened or created. Check that its folder exists and can be written.", "/home/ann/.local"},
        ErrorCase{"WriteFailedOnDisk",
            [] { return sqlite(SQLITE_IOERR_WRITE, "disk I/O error (code 778)"); },
            "Your library could not be read or saved.", "disk I/O error"},
        ErrorCase{"ClosedLibrary",
            [] { return std::make_exception_ptr(DatabaseError(DatabaseError::Kind::Closed, QStringLiteral("The database is closed"))); },
            "Your library is no longer open. Restart Quillmere and try again.", "The database is closed"},
        ErrorCase{"IntegrityRefusal",
            [] { return std::make_exception_ptr(DatabaseError::invalidData(QStringLiteral("recipes.cookbook_id: no cookbook \"cb_9\""))); },
            "This change was refused, so nothing was saved.", "cookbook_id"},
        ErrorCase{"BrokenRow",
            [] { return std::make_exception_ptr(DatabaseError(DatabaseError::Kind::BrokenRow, QStringLiteral("column servings of row 12 holds a blob"))); },
            "Part of your library could not be read; the file may be damaged.", "holds a blob"},
        ErrorCase{"RowGone",
            [] { return std::make_exception_ptr(DatabaseError(DatabaseError::Kind::NotFound, QStringLiteral("The shopping list no longer exists"))); },
            "This is no longer in your library; it may have been deleted.", "shopping list"},
        ErrorCase{"JsonOfTheWrongKind",
            [] { return thrownBy([] { const Json number = 12; [[maybe_unused]] const Json& title = number.at("title"); }); },
            "Some of the data could not be read.", "cannot use at() with number"},
        ErrorCase{"JsonThatDoesNotParse",
            [] { return thrownBy([] { [[maybe_unused]] const Json parsed = Json::parse("{\"calories\": oops"); }); },
            "Some of the data could not be read.", "syntax error"},
        ErrorCase{"FileSystem",
            [] { return thrownBy([] { [[maybe_unused]] const auto size = std::filesystem::file_size("/nonexistent/quillmere/picks/p1.jpg"); }); },
            "A file could not be read or saved.", "/nonexistent/quillmere"},
        ErrorCase{"OutOfMemory",
            [] { return std::make_exception_ptr(std::bad_alloc()); },
            "There isn't enough memory to finish this.", "bad_alloc"},
        ErrorCase{"ServiceRuntimeError",
            [] { return std::make_exception_ptr(std::runtime_error("no such table: recipes_away")); },
            "Something went wrong", "no such table"},
        ErrorCase{"ResolverInvalidArgument",
            [] { return std::make_exception_ptr(std::invalid_argument("Selected recipe r1 is not an option of its conflict")); },
            "Something went wrong", "not an option"},
        ErrorCase{"PulledPage",
            [] { return std::make_exception_ptr(PulledPageError(QStringLiteral("A pulled row of \"recipes\" has no id"))); },
            "Something went wrong", "has no id"},
        ErrorCase{"NotAStdException",
            [] { return thrownBy([] { throw 42; }); },
            "Something went wrong", "no std::exception"}),
    ParamName());

// The text is the screen's language's, read where the toast goes up.
TEST(ErrorReport, SpeaksTheLanguageOfTheScreen)
{
    // Uses the same disk-full code as the DiskFull case, so the language is what differs between
    // the two texts.
    std::unique_ptr<QWidget> window = themedWindow();
    auto* scope = new LocalizationScope(window.get());
    // Set on a scope inside this window and not for the whole program: the text has to be looked
    // up from the widget that is passed in.
    scope->setLocale(AppLocale(QStringLiteral("de")));
    // logged() returns the text to the caller, so the result is checked here without going through
    // a snackbar.
    const QString shown = error_report::logged(window.get(), u"Test", u"Saving failed",
        sqlite(SQLITE_FULL, "database or disk is full (code 13)"));
    EXPECT_EQ(shown, u"Auf dem Datenträger ist nicht genug Platz frei, um das zu speichern.");
}

} // namespace
} // namespace quillmere::test
