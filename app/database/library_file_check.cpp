#include "database/library_file_check.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <utility>

#include <sqlite3.h>

#include "database/schema_migrator.h"
#include "database/sqlite_connection.h"

namespace quillmere {

namespace {

// The files SQLite may keep beside the library; they belong to the old file and go with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

QString lastError(sqlite3* db, int rc)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
}

// What a failed look says: a hot journal SQLite may not roll back (the file is write-protected,
// or the folder keeps the journal from being deleted once the file is restored) leaves a library
// that is whole once it is; anything else is damage.
LibraryFileCheck failedLook(sqlite3* db, int rc, const QString& filePath)
{
    const int code = sqlite3_extended_errcode(db);
    const bool cutOff = (code == SQLITE_READONLY_ROLLBACK || code == SQLITE_IOERR_DELETE)
        && QFileInfo::exists(filePath + QStringLiteral("-journal"));
    return {cutOff ? LibraryFileCheck::State::UnfinishedReadOnly : LibraryFileCheck::State::Unreadable,
        lastError(db, rc)};
}

} // namespace

LibraryFileCheck LibraryFileCheck::of(const QString& filePath)
{
    const QFileInfo info(filePath);
    if (!info.exists())
        return {State::Missing, {}};
    if (!info.isFile())
        return {State::Unreadable, QStringLiteral("it is not a file")};
    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(filePath);
    // A write cut off by a crash leaves a hot journal, which only a connection that may write
    // can roll back: a read-only one fails with SQLITE_READONLY_ROLLBACK, and an intact library
    // would be called unreadable and moved aside. Rolling back restores the last commit, as the
    // next open would; the look itself only reads. A file the user may not write is opened
    // read-only by SQLite itself.
    int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    LibraryFileCheck result{State::Readable, {}};
    if (rc != SQLITE_OK) {
        result = {State::Unreadable, lastError(db, rc)};
    } else if (info.size() > 0) {
        // Counting the schema's entries reads the header (a foreign file fails here) and the
        // schema's pages, and rolls back a hot journal; a damaged page further in is left to
        // pagesOf.
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema", -1, &statement, nullptr);
        if (rc != SQLITE_OK) {
            result = failedLook(db, rc, filePath);
        } else {
            rc = sqlite3_step(statement);
            if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                result = failedLook(db, rc, filePath);
        }
        sqlite3_finalize(statement);
    }
    // An empty file is SQLite's own empty database, whose schema is made on open, if it may be.
    if (result.state == State::Readable && SqliteConnection::writeAccessOf(db) != WriteAccess::Writable)
        result.state = SqliteConnection::storedVersionOf(db) < SchemaMigrator::currentVersion ? State::OutdatedReadOnly : State::ReadOnly;
    sqlite3_close_v2(db);
    return result;
}

LibraryFileCheck LibraryFileCheck::pagesOf(sqlite3* db)
{
    // quick_check reads every page's structure without the slow index comparison, so a page
    // overwritten in the middle of the file is found as well as a foreign header.
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &statement, nullptr);
    LibraryFileCheck result{State::Readable, {}};
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const QString verdict = QString::fromUtf8(text ? text : "");
        if (verdict != u"ok")
            result = {State::Unreadable, verdict};
    } else if (rc != SQLITE_DONE) {
        result = {State::Unreadable, lastError(db, rc)};
    }
    sqlite3_finalize(statement);
    return result;
}

LibraryMoveAside LibraryMoveAside::of(const QString& filePath, qint64 nowMs)
{
    const QString stamp = QDateTime::fromMSecsSinceEpoch(nowMs).toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = filePath + QStringLiteral(".unreadable-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = filePath + QStringLiteral(".unreadable-%1-%2").arg(stamp).arg(n);

    // Journal files first, the library last, each move undone when a later one fails: a
    // journal left behind would be read as the new library's own.
    QList<std::pair<QString, QString>> moved;
    const auto undo = [&moved] {
        for (auto it = moved.crbegin(); it != moved.crend(); ++it)
            QFile::rename(it->second, it->first);
    };
    for (const char* suffix : kCompanionSuffixes) {
        const QString companion = filePath + QLatin1StringView(suffix);
        if (!QFileInfo::exists(companion))
            continue;
        QFile file(companion);
        if (!file.rename(target + QLatin1StringView(suffix))) {
            undo();
            return {false, {}, QStringLiteral("%1: %2").arg(companion, file.errorString())};
        }
        moved.append({companion, target + QLatin1StringView(suffix)});
    }
    QFile library(filePath);
    if (!library.rename(target)) {
        undo();
        return {false, {}, library.errorString()};
    }
    return {true, target, {}};
}

} // namespace quillmere
