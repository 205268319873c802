#pragma once

#include <QString>

struct sqlite3;

namespace quillmere {

// Whether the library file can be read before anything is written to it. SQLite opens a file of
// random bytes without complaint and only fails at the first statement, so a damaged library
// would otherwise come up as an empty one, and the first write could make the damage worse.
// `of` is what must be known before the window shows: the file is a library (its header and
// schema), and its schema version; it reads a few pages whatever the library's size. The look
// at every page (`pagesOf`) takes about a second per 300 MB and runs on the database worker once
// the window is up (AppDatabase::checkLibraryPages).
// `of` is called on the UI thread at start-up, before the database worker opens the file. It opens the
// file read-write so that SQLite rolls back a journal a cut-off write left: a read-only
// connection cannot, and would call an intact library unreadable. Nothing else is written (the
// look at whether it may be written rolls its one change back). A library that may not be
// written is told apart from a damaged one: it is read as it is, unless it first needs a write
// (an upgrade, or the rest of a cut-off save).
struct [[nodiscard]] LibraryFileCheck {
    enum class State {
        Missing,
        Readable,
        ReadOnly,           // readable, and no change can be saved
        OutdatedReadOnly,   // older than the schema, and may not be upgraded
        UnfinishedReadOnly, // a cut-off save's journal that may not be rolled back
        Unreadable
    };

    State state = State::Missing;
    // SQLite's own words for what is wrong; empty unless unreadable or unfinished.
    QString reason;

    static LibraryFileCheck of(const QString& filePath);
    // SQLite's quick_check over every page of an open library: Readable or Unreadable.
    static LibraryFileCheck pagesOf(sqlite3* db);
};

// Renaming an unreadable library out of the way, so a new one can start where it was.
struct [[nodiscard]] LibraryMoveAside {
    bool moved = false;
    QString movedTo; // the old file's new path
    QString error;   // why it stayed where it was

    // Renames the file, and the journal files SQLite keeps beside it, to
    // "<name>.unreadable-<yyyyMMdd-HHmmss>" (a number added when that exists). Never deletes.
    static LibraryMoveAside of(const QString& filePath, qint64 nowMs);
};

} // namespace quillmere
