// Start-up's check of the library file: a file SQLite cannot read is found before anything is
// written to it, the check itself changes nothing, and moving it aside never loses a byte.
#include <gtest/gtest.h>

#include "database/library_file_check.h"
#include "database/schema_migrator.h"
#include "support/root_file_override_off.h"
#include "support/temp_dir.h"
#include "support/test_database.h"
#include "support/write_protected.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <sqlite3.h>

using namespace quillmere;
using namespace quillmere::test;

namespace library_file_check_test {

// A real SQLite file of several pages, each row long enough to fill pages of its own.
QString writeLibrary(const TempDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                  "CREATE TABLE recipes(id TEXT PRIMARY KEY, title TEXT);"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                  " INSERT INTO recipes SELECT 'r' || i, printf('%.300c', 'x') FROM n;",
                  nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    return path;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void overwrite(const QString& path, qint64 offset, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

TEST(LibraryFileCheck, TellsReadableMissingAndUnreadableFilesApart)
{
    using State = LibraryFileCheck::State;
    struct Case {
        const char* name;
        std::function<QString(const TempDir&)> make;
        State expected;
        // What the look at every page finds, where the quick look lets the file open.
        State pages = State::Readable;
    };
    const Case cases[] = {
        {"no file yet", [](const TempDir& d) { return d.filePath(QStringLiteral("none.sqlite")); }, State::Missing},
        {"a real library", [](const TempDir& d) { return writeLibrary(d, QStringLiteral("ok.sqlite")); },
         State::Readable},
        {"an empty file", [](const TempDir& d) { return d.write(QStringLiteral("empty.sqlite"), {}); },
         State::Readable},
        {"random bytes", [](const TempDir& d) { return d.write(QStringLiteral("random.sqlite"), randomBytes(8192)); },
         State::Unreadable},
        {"a text file", [](const TempDir& d) { return d.write(QStringLiteral("notes.sqlite"), "my recipes\n"); },
         State::Unreadable},
        {"pages overwritten in the middle",
         [](const TempDir& d) {
             const QString path = writeLibrary(d, QStringLiteral("overwritten.sqlite"));
             overwrite(path, 4096 * 4, QByteArray(4096 * 3, '\xA5'));
             return path;
         },
         State::Readable, State::Unreadable},
        {"a header with junk after it",
         [](const TempDir& d) {
             QByteArray bytes = randomBytes(4096);
             bytes.replace(0, 16, QByteArray("SQLite format 3\0", 16));
             return d.write(QStringLiteral("header.sqlite"), bytes);
         },
         State::Unreadable},
        {"a folder in its place",
         [](const TempDir& d) {
             QDir(d.path()).mkdir(QStringLiteral("folder.sqlite"));
             return d.filePath(QStringLiteral("folder.sqlite"));
         },
         State::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const QString path = c.make(dir);
        const QByteArray before = QFileInfo(path).isFile() ? bytesOf(path) : QByteArray();
        const LibraryFileCheck check = LibraryFileCheck::of(path);
        EXPECT_EQ(check.state, c.expected);
        EXPECT_EQ(check.reason.isEmpty(), c.expected != State::Unreadable) << check.reason.toStdString();
        if (check.state == State::Readable) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr),
                SQLITE_OK);
            const LibraryFileCheck pages = LibraryFileCheck::pagesOf(db);
            sqlite3_close(db);
            EXPECT_EQ(pages.state, c.pages);
            EXPECT_EQ(pages.reason.isEmpty(), c.pages != State::Unreadable) << pages.reason.toStdString();
        }
        // Looking never writes: not the file, not a journal beside it.
        if (QFileInfo(path).isFile())
            EXPECT_EQ(bytesOf(path), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(),
            c.expected == State::Missing ? 0 : 1);
    }
}

int scalar(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

// The files as a crash in the middle of a write leaves them: a copy of the library and its
// journal taken while a transaction that already spilled pages into the file is open.
QString cutOffWrite(const TempDir& dir)
{
    const QString path = writeLibrary(dir, QStringLiteral("writing.sqlite"));
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA cache_size=2; BEGIN; UPDATE recipes SET title = 'half-written';",
                  nullptr, nullptr, nullptr),
        SQLITE_OK);
    const QString crashed = dir.filePath(QStringLiteral("library.sqlite"));
    EXPECT_TRUE(QFile::copy(path, crashed));
    EXPECT_TRUE(QFile::copy(path + QStringLiteral("-journal"), crashed + QStringLiteral("-journal")));
    EXPECT_EQ(sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    return crashed;
}

TEST(LibraryFileCheck, ALibraryLeftWithAHotJournalIsRolledBackAndReadable)
{
    const TempDir dir;
    const QString path = cutOffWrite(dir);
    // The file itself holds pages of the unfinished write: only the journal makes it whole.
    ASSERT_NE(bytesOf(path), bytesOf(dir.filePath(QStringLiteral("writing.sqlite"))));
    const LibraryFileCheck check = LibraryFileCheck::of(path);
    EXPECT_EQ(check.state, LibraryFileCheck::State::Readable) << check.reason.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
    EXPECT_EQ(scalar(path, "SELECT COUNT(*) FROM recipes WHERE title <> 'half-written'"), 400);
}

TEST(LibraryFileCheck, AJunkJournalBesideAGoodLibraryIsNoReasonToRefuseIt)
{
    const TempDir dir;
    const QString path = writeLibrary(dir, QStringLiteral("library.sqlite"));
    dir.write(QStringLiteral("library.sqlite-journal"), randomBytes(3000));
    const LibraryFileCheck check = LibraryFileCheck::of(path);
    EXPECT_EQ(check.state, LibraryFileCheck::State::Readable) << check.reason.toStdString();
    EXPECT_EQ(scalar(path, "SELECT COUNT(*) FROM recipes"), 400);
}

// A library the app may read but not write is told apart from a damaged one: it opens
// read-only, unless it first needs a write it may not make (an upgrade, or the rest of a save
// a crash cut off). It is never called unreadable, and looking changes nothing.
TEST(LibraryFileCheck, TellsWhatAReadOnlyLibraryStillAllows)
{
    using State = LibraryFileCheck::State;
    const auto current = [](const TempDir& d) {
        const QString path = writeLibrary(d, QStringLiteral("library.sqlite"));
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        const QByteArray stamp = "PRAGMA user_version = " + QByteArray::number(SchemaMigrator::currentVersion);
        EXPECT_EQ(sqlite3_exec(db, stamp.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        return path;
    };
    const auto older = [](const TempDir& d) { return buildSchemaFixture(d, SchemaMigrator::currentVersion - 1); };
    const auto cutOff = [](const TempDir& d) {
        const QString path = cutOffWrite(d);
        QFile::remove(d.filePath(QStringLiteral("writing.sqlite")));
        return path;
    };
    struct Case {
        const char* name;
        std::function<QString(const TempDir&)> make;
        bool folder; // the folder is locked rather than the file
        State expected;
    };
    const Case cases[] = {
        {"a write-protected library", current, false, State::ReadOnly},
        {"a library in a folder that takes no journal", current, true, State::ReadOnly},
        {"an older write-protected library", older, false, State::OutdatedReadOnly},
        {"an older library in a locked folder", older, true, State::OutdatedReadOnly},
        {"a write-protected library a crash cut off mid-save", cutOff, false, State::UnfinishedReadOnly},
        {"a library cut off mid-save in a locked folder", cutOff, true, State::UnfinishedReadOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const QString path = c.make(dir);
        const QStringList entries = QDir(dir.path()).entryList(QDir::Files);
        const QByteArray before = bytesOf(path);
        const WriteProtected locked(c.folder ? dir.path() : path);
        const RootFileOverrideOff plainUser;
        const LibraryFileCheck check = LibraryFileCheck::of(path);
        EXPECT_EQ(check.state, c.expected) << check.reason.toStdString();
        // SQLite puts a cut-off save back into a file it may write even when the folder then
        // keeps it from deleting the journal; any other look leaves the bytes as they were.
        if (!(c.folder && c.expected == State::UnfinishedReadOnly))
            EXPECT_EQ(bytesOf(path), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), entries);
    }
}

TEST(LibraryMoveAside, RenamesTheFileAndItsJournalsKeepingEveryByte)
{
    const TempDir dir;
    const QString path = dir.write(QStringLiteral("quillmere.sqlite"), randomBytes(5000));
    dir.write(QStringLiteral("quillmere.sqlite-wal"), "wal bytes");
    dir.write(QStringLiteral("quillmere.sqlite-shm"), "shm bytes");
    const QByteArray original = bytesOf(path);
    const qint64 noon = QDateTime(QDate(2026, 12, 15), QTime(12, 0, 5)).toMSecsSinceEpoch();

    const LibraryMoveAside moved = LibraryMoveAside::of(path, noon);
    ASSERT_TRUE(moved.moved) << moved.error.toStdString();
    EXPECT_EQ(moved.movedTo, path + QStringLiteral(".unreadable-20261215-120005"));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(bytesOf(moved.movedTo), original);
    EXPECT_EQ(bytesOf(moved.movedTo + QStringLiteral("-wal")), QByteArray("wal bytes"));
    EXPECT_EQ(bytesOf(moved.movedTo + QStringLiteral("-shm")), QByteArray("shm bytes"));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));

    // A second damaged file in the same second does not replace the first one kept.
    dir.write(QStringLiteral("quillmere.sqlite"), "second");
    const LibraryMoveAside again = LibraryMoveAside::of(path, noon);
    ASSERT_TRUE(again.moved);
    EXPECT_EQ(again.movedTo, path + QStringLiteral(".unreadable-20261215-120005-2"));
    EXPECT_EQ(bytesOf(moved.movedTo), original);
    EXPECT_EQ(bytesOf(again.movedTo), QByteArray("second"));
}

TEST(LibraryMoveAside, AFailedRenameLeavesEveryFileWhereItWas)
{
    // A name so long that the kept name passes the file system's limit: the rename fails even
    // for a user who may write anywhere.
    const TempDir dir;
    const QString name = QString(240, QLatin1Char('q'));
    const QString path = dir.write(name, "library");
    dir.write(name + QStringLiteral("-wal"), "wal");

    const LibraryMoveAside moved = LibraryMoveAside::of(path, 0);
    EXPECT_FALSE(moved.moved);
    EXPECT_FALSE(moved.error.isEmpty());
    EXPECT_EQ(bytesOf(path), QByteArray("library"));
    EXPECT_EQ(bytesOf(path + QStringLiteral("-wal")), QByteArray("wal"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

} // namespace library_file_check_test
