/*
 * Turns the current row of a sqlite3 statement into one of the app's row structs, reading columns
 * by position through a few small helpers. The helpers keep NULL apart from empty text and zero,
 * and turn stored seconds into date-times. Nothing here steps or resets a statement: the caller
 * must have stepped onto a row, and the statement's column order must match the indexes used.
 */
#include "plain_sqlite_rows.h"

namespace quillmere::bench {

// The byte count is halved because a QChar takes two bytes, so 10 bytes make 5 characters. QString
// copies them, so the text outlives the next step, which invalidates sqlite's buffer. A NULL
// column gives a null string.
QString columnText(sqlite3_stmt* s, int i)
{
    return QString(static_cast<const QChar*>(sqlite3_column_text16(s, i)), sqlite3_column_bytes16(s, i) / 2);
}

namespace {

std::optional<QString> optionalText(sqlite3_stmt* s, int i)
{
    if (sqlite3_column_type(s, i) == SQLITE_NULL)
        return std::nullopt;
    return columnText(s, i);
}

// Sqlite reads NULL as 0, so without the type check a recipe with no rating would look like one
// rated 0.
std::optional<qint64> optionalInt(sqlite3_stmt* s, int i)
{
    if (sqlite3_column_type(s, i) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(s, i);
}

// The column holds whole seconds since the epoch and Qt wants milliseconds: 90 becomes 90,000.
QDateTime time(sqlite3_stmt* s, int i)
{
    return QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(s, i) * 1000);
}

std::optional<QDateTime> optionalTime(sqlite3_stmt* s, int i)
{
    if (sqlite3_column_type(s, i) == SQLITE_NULL)
        return std::nullopt;
    return time(s, i);
}

} // namespace

// The length is in bytes, so a 7-character value passes 14. SQLITE_TRANSIENT makes sqlite copy the
// text, so the caller's string may go away before the step. Slots count from 1, unlike columns.
void bindText(sqlite3_stmt* s, int slot, const QString& value)
{
    sqlite3_bind_text16(s, slot, value.utf16(), int(value.size() * 2), SQLITE_TRANSIENT);
}

// Fills 17 fields from columns 0 to 16. From column 7 on the positions differ from plainRecipe,
// which has the source URL there, so the two cannot share a statement.
RecipeSummary plainSummary(sqlite3_stmt* s)
{
    RecipeSummary r;
    r.id = columnText(s, 0);
    r.cookbookId = columnText(s, 1);
    r.title = columnText(s, 2);
    r.description = optionalText(s, 3);
    r.servings = optionalText(s, 4);
    r.prepTimeMinutes = optionalInt(s, 5);
    r.cookTimeMinutes = optionalInt(s, 6);
    r.imagePath = optionalText(s, 7);
    r.imageServerPath = optionalText(s, 8);
    r.courseId = optionalText(s, 9);
    r.categoryId = optionalText(s, 10);
    r.rating = optionalInt(s, 11);
    r.isFavorite = sqlite3_column_int(s, 12) != 0;
    r.isPinned = sqlite3_column_int(s, 13) != 0;
    r.lastViewedAt = optionalTime(s, 14);
    r.createdAt = time(s, 15);
    r.updatedAt = time(s, 16);
    return r;
}

// Columns 0 to 20; a column put in the middle of the table shifts every index after it.
Recipe plainRecipe(sqlite3_stmt* s)
{
    Recipe r;
    r.id = columnText(s, 0);
    r.cookbookId = columnText(s, 1);
    r.title = columnText(s, 2);
    r.description = optionalText(s, 3);
    r.servings = optionalText(s, 4);
    r.prepTimeMinutes = optionalInt(s, 5);
    r.cookTimeMinutes = optionalInt(s, 6);
    r.sourceUrl = optionalText(s, 7);
    r.imagePath = optionalText(s, 8);
    r.imageServerPath = optionalText(s, 9);
    r.courseId = optionalText(s, 10);
    r.categoryId = optionalText(s, 11);
    r.rating = optionalInt(s, 12);
    r.notes = optionalText(s, 13);
    r.nutritionJson = optionalText(s, 14);
    r.isFavorite = sqlite3_column_int64(s, 15) != 0;
    r.isPinned = sqlite3_column_int64(s, 16) != 0;
    r.deletedAt = optionalTime(s, 17);
    r.lastViewedAt = optionalTime(s, 18);
    r.createdAt = time(s, 19);
    r.updatedAt = time(s, 20);
    return r;
}

Ingredient plainIngredient(sqlite3_stmt* s)
{
    Ingredient r;
    r.id = columnText(s, 0);
    r.recipeId = columnText(s, 1);
    r.sortOrder = sqlite3_column_int64(s, 2);
    r.amount = optionalText(s, 3);
    r.unit = optionalText(s, 4);
    r.name = columnText(s, 5);
    r.notes = optionalText(s, 6);
    return r;
}

Step plainStep(sqlite3_stmt* s)
{
    Step r;
    r.id = columnText(s, 0);
    r.recipeId = columnText(s, 1);
    r.sortOrder = sqlite3_column_int64(s, 2);
    r.instruction = columnText(s, 3);
    r.durationMinutes = optionalInt(s, 4);
    r.imagePath = optionalText(s, 5);
    r.imageServerPath = optionalText(s, 6);
    r.notes = optionalText(s, 7);
    return r;
}

// The deletion time comes after the creation time here, the reverse of their order in a recipe.
Tag plainTag(sqlite3_stmt* s)
{
    Tag r;
    r.id = columnText(s, 0);
    r.name = columnText(s, 1);
    r.color = optionalText(s, 2);
    r.icon = optionalText(s, 3);
    r.sortOrder = sqlite3_column_int64(s, 4);
    r.isBuiltIn = sqlite3_column_int64(s, 5) != 0;
    r.createdAt = time(s, 6);
    r.deletedAt = optionalTime(s, 7);
    return r;
}

} // namespace quillmere::bench
