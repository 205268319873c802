// Start-up with a damaged library: the user is told which file could not be read, in their
// language; quitting leaves it untouched, and a new library starts only with the old file kept.
#include <gtest/gtest.h>

#include "database/app_database.h"
#include "database/database_error.h"
#include "database/library_file_check.h"
#include "database/tags_dao.h"
#include "l10n/localization_scope.h"
#include "support/await_task.h"
#include "support/root_file_override_off.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"
#include "support/test_database.h"
#include "support/write_protected.h"
#include "theme_fixture.h"
#include "ui/shell/library_gate.h"
#include "utils/clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

using namespace quillmere;
using namespace quillmere::test;

namespace library_gate_test {

// A SQLite file begins with a fixed header text, so a run of one repeated byte cannot be taken for
// a database.
const QByteArray k_garbage = QByteArray(6000, '\x5A');

// A file that cannot be opened gives an empty array, just as an empty file does. Comparing the
// result with bytes known not to be empty therefore also shows that the file is there.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A constant time keeps what the database stamps from depending on when the test runs.
struct FixedClock final : Clock {
    qint64 nowMs() const override { return 1'765'800'000'000; }
};

// Gives a test a temporary directory, the localization and a record of what the gate asked. The
// record is not cleared between questions: `asked` counts up and `buttons` grows, so a test that
// loops sets `asked` back to zero itself.
class LibraryGateTest : public ::testing::Test {
protected:
    LibraryGateTest() : scope(QCoreApplication::instance()) {}

    // Answers the question as the user would and keeps what it showed.
    LibraryGate::Ask answer(LibraryGate::Choice choice)
    {
        // The returned choice stands for the click, and the box is never run, so no test waits for
        // a user. The texts are copied out because the box belongs to the caller. The lambda holds
        // `this` and must not outlive the fixture.
        return [this, choice](QMessageBox& question) {
            ++asked;
            shownText = question.text();
            shownDetail = question.informativeText();
            for (QAbstractButton* button : question.buttons())
                buttons << button->text();
            defaultButton = question.defaultButton() ? question.defaultButton()->text() : QString();
            return choice;
        };
    }

    LocalizationScope scope;
    TempDir dir;
    int asked = 0;
    QString shownText;
    QString shownDetail;
    QStringList buttons;
    QString defaultButton;
};

TEST_F(LibraryGateTest, QuittingLeavesTheDamagedFileUntouchedAndNamesIt)
{
    const QString path = dir.write(QStringLiteral("quillmere.sqlite"), k_garbage);
    EXPECT_FALSE(LibraryGate::admit(path, 0, nullptr, answer(LibraryGate::Choice::Quit)));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shownText, QStringLiteral("The library could not be read"));
    EXPECT_TRUE(shownDetail.contains(QDir::toNativeSeparators(path))) << shownDetail.toStdString();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Start a new library"), QStringLiteral("Quit")}));
    // Quit is the default, so pressing Enter without reading does not start a new library.
    EXPECT_EQ(defaultButton, QStringLiteral("Quit"));
    EXPECT_EQ(bytesOf(path), k_garbage);
    // One entry means that neither a renamed copy nor a side file of the database was left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(LibraryGateTest, ANewLibraryStartsBesideTheOldFileWhichKeepsEveryByte)
{
    const QString path = dir.write(QStringLiteral("quillmere.sqlite"), k_garbage);
    ASSERT_TRUE(LibraryGate::admit(path, 0, nullptr, answer(LibraryGate::Choice::StartNew)));
    // The part after the dash is matched by a wildcard, and the match has to be unique, so exactly
    // one kept file may exist.
    const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("quillmere.sqlite.unreadable-*")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(bytesOf(dir.filePath(kept.first())), k_garbage);
    // The gate moves the old file away and creates nothing in its place; the new file comes into
    // being when the database below is opened.
    EXPECT_FALSE(QFileInfo::exists(path));

    // The new library is a working one.
    FixedClock clock;
    AppDatabase database(path, clock);
    // A count gives one row even for an empty table, so this shows that the table exists, not that
    // it holds anything. The database is closed before the file is checked from outside.
    const ResultSet rows = await(database.customSelect(QStringLiteral("SELECT count(*) AS n FROM cookbooks")));
    EXPECT_EQ(rows.size(), 1);
    database.close();
    EXPECT_EQ(LibraryFileCheck::of(path).state, LibraryFileCheck::State::Readable);
}

TEST_F(LibraryGateTest, AReadableOrMissingLibraryAsksNothing)
{
    EXPECT_TRUE(LibraryGate::admit(dir.filePath(QStringLiteral("new.sqlite")), 0, nullptr,
        answer(LibraryGate::Choice::Quit)));
    // SQLite treats a file of zero bytes as an empty database, so it is not damage. Had either
    // call asked, the answer Quit would also have made admit return false.
    EXPECT_TRUE(LibraryGate::admit(dir.write(QStringLiteral("empty.sqlite"), {}), 0, nullptr,
        answer(LibraryGate::Choice::Quit)));
    EXPECT_EQ(asked, 0);
}

TEST_F(LibraryGateTest, AFileThatCannotBeMovedIsSaidPlainlyAndTheAppDoesNotStartOverIt)
{
    // Common file systems limit a name to 255 bytes. These 240 characters fit, but ".unreadable-"
    // adds 12 and leaves 3 for the rest of the suffix, so the file can be created while its rename
    // fails.
    const QString path = dir.write(QString(240, QLatin1Char('q')), k_garbage);
    QString told;
    const bool admitted = LibraryGate::admit(path, 0, nullptr, answer(LibraryGate::Choice::StartNew),
        [&told](QMessageBox& message) { told = message.text(); });
    EXPECT_FALSE(admitted);
    EXPECT_TRUE(told.startsWith(QStringLiteral("The old library file could not be renamed"))) << told.toStdString();
    EXPECT_EQ(bytesOf(path), k_garbage);
}

// A library that may not be written starts read-only without a question, unless it needs a
// write before it can be read: then it is named with what to do, and the app does not start
// over it. Either way no file is moved and nothing changes.
TEST_F(LibraryGateTest, AReadOnlyLibraryStartsWithoutAQuestionUnlessItNeedsAWriteFirst)
{
    // `make` builds the file when its turn comes and returns the path to admit. `reason` serves
    // twice: it is the expected message, and being empty means that the library must be admitted.
    struct Case {
        const char* name;
        std::function<QString()> make;
        QString reason; // empty: admitted, nothing said
    };
    const Case cases[] = {
        {"a current library",
         [this] {
             const QString path = dir.filePath(QStringLiteral("current.sqlite"));
             TestDatabase(path).open();
             return path;
         },
         QString()},
        {"an older schema", [this] { return buildSchemaFixture(dir, 9); },
         QStringLiteral("Your library has to be updated for this version of Quillmere, but it is read-only, so it "
                        "was not opened.")},
        {"a save cut off by a crash",
         [this] {
             const QString path = dir.filePath(QStringLiteral("cut.sqlite"));
             TestDatabase(path).open();
             RawSqlite raw(path);
             // The rows come to about 150,000 characters, far more than a cache of two pages
             // holds. SQLite therefore has to write changed pages to the file before the commit,
             // and must first have put their old contents in the journal. With a roomy cache the
             // file might not have been touched yet.
             raw.exec(QStringLiteral("PRAGMA cache_size = 2; CREATE TABLE filler (t TEXT); BEGIN; "
                                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                     "INSERT INTO filler SELECT printf('%.500c', 'x') FROM n;"));
             // The files as a kill in the middle of that transaction leaves them.
             const QString copy = dir.filePath(QStringLiteral("crashed.sqlite"));
             // Both files are copied while the transaction is open. SQLite finds a journal by the
             // database name plus "-journal", so the journal copy must follow the new name. EXPECT
             // is used because ASSERT cannot return from a lambda that yields a value.
             EXPECT_TRUE(QFile::copy(path, copy));
             EXPECT_TRUE(QFile::copy(path + QStringLiteral("-journal"), copy + QStringLiteral("-journal")));
             // Ends the transaction in the original only; the copy keeps its half-written pages
             // and the journal needed to undo them.
             raw.exec(QStringLiteral("ROLLBACK"));
             return copy;
         },
         QStringLiteral("A save of your library was cut off and has to be finished before the library can be read, "
                        "but it is read-only, so it was not opened.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.make();
        // Taken after make() has finished and before the gate runs, so the comparison below covers
        // the gate's work alone.
        const QByteArray before = bytesOf(path);
        const QStringList entries = QDir(dir.path()).entryList(QDir::Files);
        const WriteProtected locked(path);
        // Root is not bound by file permissions, so without this a run as root could still write
        // to the protected file. The guards are undone in reverse order at the end of the round,
        // this one before `locked`.
        const RootFileOverrideOff plainUser;
        asked = 0;
        QString told;
        QString toldDetail;
        // StartNew is the answer that would move the file, so a question asked by mistake would
        // show in the directory as well as in `asked`.
        const bool admitted = LibraryGate::admit(path, 0, nullptr, answer(LibraryGate::Choice::StartNew),
            [&](QMessageBox& message) {
                told = message.text();
                toldDetail = message.informativeText();
            });
        EXPECT_EQ(admitted, c.reason.isEmpty());
        EXPECT_EQ(asked, 0);
        // When nothing is said, `told` stays a null string, which Qt compares as equal to the
        // empty reason.
        EXPECT_EQ(told, c.reason);
        if (!c.reason.isEmpty())
            EXPECT_TRUE(toldDetail.contains(QDir::toNativeSeparators(path))) << toldDetail.toStdString();
        EXPECT_EQ(bytesOf(path), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), entries);
    }
}

// A page damaged in the middle of the file passes the look before the window; the look at every
// page afterwards finds it and asks the same question. A save made while it runs waits: with a
// new library it lands there and the old file keeps every byte; with quit it is never written.
TEST_F(LibraryGateTest, ADamagedPageFoundAfterTheWindowIsUpAsksTheSameQuestionAndLosesNothing)
{
    for (const LibraryGate::Choice choice : {LibraryGate::Choice::StartNew, LibraryGate::Choice::Quit}) {
        const bool startNew = choice == LibraryGate::Choice::StartNew;
        SCOPED_TRACE(startNew ? "start new" : "quit");
        // A directory for each choice, since the kept file of the first round would upset the file
        // counts of the second.
        const TempDir here;
        const QString path = here.filePath(QStringLiteral("quillmere.sqlite"));
        TestDatabase(path).open();
        {
            // The block closes this connection before the file is overwritten below. The filler
            // adds more than 36 pages of 4096 bytes, so the damage has pages to land in that hold
            // neither the header nor the schema.
            RawSqlite raw(path);
            raw.exec(QStringLiteral("CREATE TABLE filler (t TEXT); "
                                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                    "INSERT INTO filler SELECT printf('%.500c', 'x') FROM n;"));
        }
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            // Starts 49,152 bytes before the end and overwrites 12,288 of them, three pages'
            // worth. The file keeps its size and its beginning, which is why the first look lets
            // it pass.
            ASSERT_TRUE(file.seek(file.size() - 4096 * 12));
            file.write(QByteArray(4096 * 3, '\xA5'));
        }
        asked = 0;
        ASSERT_TRUE(LibraryGate::admit(path, 0, nullptr, answer(LibraryGate::Choice::Quit)));
        EXPECT_EQ(asked, 0);
        // The reference includes the damage: the old file must be kept as it was found, not
        // repaired.
        const QByteArray damaged = bytesOf(path);

        FixedClock clock;
        AppDatabase database(path, clock);
        int quits = 0;
        bool checked = false;
        // The coroutine uses the lambda's captures after it has been suspended, so the lambda
        // needs a name and must outlive the task. Calling a temporary lambda would leave those
        // references dangling.
        auto check = [&]() -> QCoro::Task<void> {
            auto running = LibraryGate::checkPages(&database, nullptr, answer(choice), {}, [&quits] { ++quits; });
            co_await running;
            checked = true;
        };
        // A QCoro task runs at once up to its first suspension, so the look has begun before the
        // tag is inserted. The task is kept in a variable while the event loop carries it on.
        auto checking = check();
        // The user saves a tag while the look runs.
        auto saving = database.tagsDao().insertTag(TagsCompanion::insert(QStringLiteral("tag_mine"), QStringLiteral("Mine")));
        if (startNew) {
            // Waiting for the save runs the event loop, which also drives the look. That `checked`
            // is already true on return shows that the save was held back until the question had
            // been answered.
            await(std::move(saving));
            EXPECT_TRUE(checked);
            EXPECT_EQ(asked, 1);
            EXPECT_EQ(shownText, QStringLiteral("The library could not be read"));
            EXPECT_EQ(quits, 0);
            // The tag is read through the same database object, which now works on the new
            // library.
            const auto tags = await(database.tagsDao().getAllTags());
            EXPECT_TRUE(std::any_of(tags.begin(), tags.end(), [](const Tag& t) { return t.id == u"tag_mine"; }));
            database.close();
            const QStringList kept = QDir(here.path()).entryList({QStringLiteral("quillmere.sqlite.unreadable-*")});
            ASSERT_EQ(kept.size(), 1);
            EXPECT_EQ(bytesOf(here.filePath(kept.first())), damaged);
        } else {
            // The save cannot be awaited here, because after quitting it does not finish until the
            // database is closed. The loop waits for the look instead.
            while (!checked)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            EXPECT_EQ(quits, 1);
            database.close();
            // Closing ends the waiting save with an error, so its caller learns that the tag was
            // not stored. The unchanged bytes below confirm it.
            EXPECT_THROW(await(std::move(saving)), DatabaseError);
            EXPECT_EQ(bytesOf(path), damaged);
            EXPECT_EQ(QDir(here.path()).entryList(QDir::Files), QStringList{QStringLiteral("quillmere.sqlite")});
        }
    }
}

TEST_F(LibraryGateTest, SpeaksTheChosenLanguage)
{
    // The scope belongs to the fixture, so the language lasts for this test. The file name and the
    // answer are those of the English test, which leaves the language as the one difference.
    ASSERT_TRUE(scope.setLocale(AppLocale(QStringLiteral("de"))));
    const QString path = dir.write(QStringLiteral("quillmere.sqlite"), k_garbage);
    EXPECT_FALSE(LibraryGate::admit(path, 0, nullptr, answer(LibraryGate::Choice::Quit)));
    EXPECT_EQ(shownText, QStringLiteral("Die Bibliothek konnte nicht gelesen werden"));
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Neue Bibliothek beginnen"), QStringLiteral("Beenden")}));
}

// Needs the theme set-up and not the recording fixture, so its test creates the localization and
// the directory itself.
class LibraryGateLooks : public ThemedTest {};

TEST_F(LibraryGateLooks, ScreenshotsOfTheQuestionInBothThemes)
{
    const LocalizationScope scope(QCoreApplication::instance());
    const TempDir dir;
    // One file serves both themes, because answering Quit leaves it in place and still damaged.
    const QString path = dir.write(QStringLiteral("quillmere.sqlite"), k_garbage);
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        const QString name = QStringLiteral("library_unreadable_") +
            (mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark"));
        EXPECT_FALSE(LibraryGate::admit(path, 0, nullptr, [&name](QMessageBox& question) {
            // The box has not been shown, so it is given the size its contents need before it is
            // drawn.
            question.adjustSize();
            EXPECT_FALSE(saveScreenshot(&question, name).isEmpty());
            return LibraryGate::Choice::Quit;
        }));
    }
}

} // namespace library_gate_test
