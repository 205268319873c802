#pragma once

// The library the sync benchmarks push from and pull into: recipes "recipe_0" ... in cookbook
// "starter", each with 12 ingredients, 8 steps, the tags tag_b0 to tag_b2 and a link to the
// recipe before it (the first a recipe no longer stored), stamped in November 2023.
#include <sqlite3.h>

#include <QByteArray>

namespace quillmere::bench {

// Throws std::runtime_error with SQLite's message.
void execSql(sqlite3* db, const QByteArray& sql);
QByteArray syncLibrarySql(int recipes);

} // namespace quillmere::bench
