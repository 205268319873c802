#pragma once

// The floor of the database benchmarks: result rows of plain sqlite3 statements read straight
// into the app's row types, column by column in declaration order, so the layer is measured
// against the same work without it.
#include <sqlite3.h>

#include <QList>

#include "database/recipe_summary.h"
#include "database/schema_rows.h"

namespace quillmere::bench {

// Each reads the current row of a statement that selects every column of its table.
Recipe plainRecipe(sqlite3_stmt* s);
Ingredient plainIngredient(sqlite3_stmt* s);
Step plainStep(sqlite3_stmt* s);
Tag plainTag(sqlite3_stmt* s);
// The current row of a statement that selects RecipeSummary::selectList().
RecipeSummary plainSummary(sqlite3_stmt* s);

// Steps a prepared statement to its end, one row each, then resets it.
template <typename Row>
QList<Row> plainRows(sqlite3_stmt* s, Row (*read)(sqlite3_stmt*))
{
    QList<Row> out;
    while (sqlite3_step(s) == SQLITE_ROW)
        out.append(read(s));
    sqlite3_reset(s);
    return out;
}

void bindText(sqlite3_stmt* s, int slot, const QString& value);
// A text column of the current row, read as UTF-16.
QString columnText(sqlite3_stmt* s, int i);

} // namespace quillmere::bench
