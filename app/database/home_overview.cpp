/*
 * Feeds the home screen with live data: both streams watch the recipes table and run their query
 * again through the database. The overview gathers its counts in one worker job, so no other job
 * can change the recipes between them and the totals fit together. The favourites are a separate,
 * bounded read of full rows. Both queries hold a bare pointer to the database, which must exist
 * whenever they run.
 */
#include "database/home_overview.h"

#include "database/app_database.h"
#include "database/sqlite_connection.h"

namespace quillmere {

std::unique_ptr<WatchStream<HomeOverview>> HomeOverview::watch(AppDatabase& database, QString cookbookId,
    bool withCategories)
{
    AppDatabase* db = &database;
    return database.watch<HomeOverview>({Recipe::table().name()},
        [db, cookbookId, withCategories]() -> QCoro::Task<HomeOverview> {
        return db->run([cookbookId, withCategories](SqliteConnection& c) {
            HomeOverview overview;
            // Each walks idx_recipes_cookbook_course alone, never the table.
            c.forEachRow(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE cookbook_id = ? AND deleted_at IS NULL"),
                {cookbookId}, [&overview](const ResultRow& row) {
                    // COUNT(*) gives exactly one integer row even when nothing matches, so an
                    // empty cookbook yields 0 and std::get finds its type.
                    overview.recipeCount = std::get<qint64>(row.at(0));
                    ++overview.rowsRead;
                });
            // Recipes without a course are left out, so the tallies may add up to less than
            // recipeCount. With three recipes in "a", one in "b" and one without a course,
            // recipeCount is 5, the tallies are 3 and 1, and rowsRead stands at 3 after this
            // query.
            c.forEachRow(QStringLiteral("SELECT course_id, COUNT(*) FROM recipes WHERE cookbook_id = ? AND "
                                        "deleted_at IS NULL AND course_id IS NOT NULL GROUP BY course_id"),
                {cookbookId}, [&overview](const ResultRow& row) {
                    // A course value that is not stored as text gets no tally, but its row still
                    // counts in rowsRead.
                    const QString* course = std::get_if<QString>(&row.at(0));
                    if (course)
                        overview.courseTallies.append({*course, std::get<qint64>(row.at(1))});
                    ++overview.rowsRead;
                });
            // When this is skipped categoryTallies stays empty, which then means not asked for,
            // not that no recipe has a category.
            if (withCategories) {
                c.forEachRow(QStringLiteral("SELECT category_id, COUNT(*) FROM recipes WHERE cookbook_id = ? AND "
                                            "deleted_at IS NULL AND category_id IS NOT NULL GROUP BY category_id"),
                    {cookbookId}, [&overview](const ResultRow& row) {
                        if (const QString* category = std::get_if<QString>(&row.at(0)))
                            overview.categoryTallies.append({*category, std::get<qint64>(row.at(1))});
                        ++overview.rowsRead;
                    });
            }
            return overview;
        });
    });
}

std::unique_ptr<WatchStream<QList<Recipe>>> HomeOverview::watchFavorites(AppDatabase& database, int limit)
{
    AppDatabase* db = &database;
    return database.watch<QList<Recipe>>({Recipe::table().name()}, [db, limit] {
        // Not tied to a cookbook: favourites from all of them compete for the limit, newest update
        // first. SQLite reads a negative limit as no limit.
        return db->select<Recipe>(QStringLiteral("SELECT * FROM recipes WHERE is_favorite = 1 AND deleted_at IS NULL "
                                                 "ORDER BY updated_at DESC LIMIT ?"),
            {qint64(limit)});
    });
}

} // namespace quillmere
