#pragma once

#include <QtGlobal>

namespace quillmere {

class SqliteConnection;

// Brings a freshly opened file to the current schema: creates a new file, or upgrades an older
// one step by step, then makes sure the sync journal's tables exist. Runs on the database
// worker before the first statement. The whole sequence is one transaction, so a step that
// fails leaves the file exactly as it was, at its old version.
class SchemaMigrator {
public:
    static constexpr int currentVersion = 12;

    // A file stamped with a newer version than ours is used as it is: no step runs and its
    // version is not lowered, so the newer build still recognises it. A file that may not be
    // written is used as it is when it is current, and refused (CannotUpgrade) when older.
    static void open(SqliteConnection& connection, qint64 nowMs);

    static void onCreate(SqliteConnection& connection);
    static void onUpgrade(SqliteConnection& connection, int from);

    // Opening a recipe reads its ingredients, steps and links by recipe id, and a cookbook's
    // list reads its recipes by title; without these the reads scan whole tables and sort.
    // Made on every opening, new or old file, without a version step.
    static void ensureReadIndexes(SqliteConnection& connection);

private:
    // The home's and the cookbook's recently viewed and pinned recipes; the version-11 step, and
    // part of every new file.
    static void addQuickAccessIndexes(SqliteConnection& connection);
    // The home's counts by cookbook and course; the version-12 step, and part of every new file.
    static void addCourseIndex(SqliteConnection& connection);
    static void reseedDefaultLinks(SqliteConnection& connection);
    static void updateDefaultLinkScales(SqliteConnection& connection);
};

} // namespace quillmere
