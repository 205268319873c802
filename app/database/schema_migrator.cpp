#include "database/schema_migrator.h"

#include <QStringList>

#include "database/database_error.h"
#include "database/default_data_seeder.h"
#include "database/schema_rows.h"
#include "database/sqlite_connection.h"
#include "database/sync_journal.h"

namespace quillmere {

void SchemaMigrator::open(SqliteConnection& connection, qint64 nowMs)
{
    const int stored = connection.userVersion();
    if (connection.isReadOnly()) {
        // A file that may not be written is read as it is: an older one would have to be
        // upgraded first, and the upkeep below (indexes, old tombstones) waits for a writable one.
        if (stored < currentVersion) {
            throw DatabaseError(DatabaseError::Kind::CannotUpgrade,
                QStringLiteral("The library is at schema version %1 of %2 and may not be written").arg(stored).arg(currentVersion));
        }
        return;
    }
    connection.runInTransaction([&] {
        if (stored == 0)
            onCreate(connection);
        else if (stored < currentVersion)
            onUpgrade(connection, stored);
        if (stored <= currentVersion)
            ensureReadIndexes(connection);
        SyncJournal::ensureTablesOn(connection, nowMs);
        if (stored < currentVersion)
            connection.setUserVersion(currentVersion);
    });
    connection.takeChangedTables();
}

void SchemaMigrator::onCreate(SqliteConnection& connection)
{
    for (const TableInfo* table : allSchemaTables())
        connection.execute(table->createTableSql());
    addQuickAccessIndexes(connection);
    addCourseIndex(connection);
    DefaultDataSeeder::seed(connection);
}

void SchemaMigrator::onUpgrade(SqliteConnection& connection, int from)
{
    if (from < 2) {
        connection.execute(QStringLiteral("DROP TABLE IF EXISTS recipe_links;"));
        connection.execute(RecipeLink::table().createTableSql());
        reseedDefaultLinks(connection);
    } else if (from < 3) {
        connection.execute(QStringLiteral("ALTER TABLE recipe_links ADD COLUMN scale REAL NOT NULL DEFAULT 1.0"));
        updateDefaultLinkScales(connection);
    }
    if (from < 4) {
        for (const char* table : {"cookbooks", "categories", "custom_categories", "custom_courses", "tags",
                 "shopping_categories", "shopping_lists", "shopping_list_items", "meal_plans"}) {
            connection.execute(
                QStringLiteral("ALTER TABLE ") + QLatin1StringView(table) + QStringLiteral(" ADD COLUMN deleted_at INTEGER"));
        }
    }
    if (from < 5) {
        static const char* const indexes[] = {
            "CREATE INDEX IF NOT EXISTS idx_recipes_cookbook_deleted ON recipes (cookbook_id, deleted_at)",
            "CREATE INDEX IF NOT EXISTS idx_recipes_favorite ON recipes (is_favorite) WHERE is_favorite = 1",
            "CREATE INDEX IF NOT EXISTS idx_recipes_updated ON recipes (updated_at)",
            "CREATE INDEX IF NOT EXISTS idx_recipes_deleted_at ON recipes (deleted_at) WHERE deleted_at IS NOT NULL",
            "CREATE INDEX IF NOT EXISTS idx_ingredients_recipe ON ingredients (recipe_id)",
            "CREATE INDEX IF NOT EXISTS idx_steps_recipe ON steps (recipe_id)",
            "CREATE INDEX IF NOT EXISTS idx_recipe_tags_recipe ON recipe_tags (recipe_id)",
            "CREATE INDEX IF NOT EXISTS idx_recipe_links_source ON recipe_links (source_recipe_id)",
            "CREATE INDEX IF NOT EXISTS idx_recipe_links_linked ON recipe_links (linked_recipe_id)",
            "CREATE INDEX IF NOT EXISTS idx_shopping_items_list ON shopping_list_items (list_id)",
            "CREATE INDEX IF NOT EXISTS idx_meal_plans_date ON meal_plans (date)",
        };
        for (const char* statement : indexes)
            connection.execute(QString::fromLatin1(statement));
    }
    if (from < 6)
        connection.execute(QStringLiteral("ALTER TABLE steps ADD COLUMN notes TEXT"));
    if (from < 7)
        connection.execute(QStringLiteral("ALTER TABLE cookbooks ADD COLUMN shared_owner_id TEXT"));
    if (from < 8)
        connection.execute(QStringLiteral("ALTER TABLE meal_plans ADD COLUMN card_color TEXT"));
    if (from < 9) {
        connection.execute(QStringLiteral("ALTER TABLE recipes ADD COLUMN image_server_path TEXT"));
        // Only a server path of the form folder/file is copied; the backslash is a plain
        // character here (no ESCAPE clause), so '%:\%' matches Windows drive paths.
        connection.execute(QStringLiteral(
            "UPDATE recipes SET image_server_path = image_path WHERE image_path IS NOT NULL "
            "AND image_path LIKE '%/%' AND image_path NOT LIKE '/%' AND image_path NOT LIKE '%/%/%' "
            "AND image_path NOT LIKE '%:\\%'"));
    }
    if (from < 10)
        connection.execute(QStringLiteral("ALTER TABLE steps ADD COLUMN image_server_path TEXT"));
    if (from < 11)
        addQuickAccessIndexes(connection);
    if (from < 12)
        addCourseIndex(connection);
}

void SchemaMigrator::addQuickAccessIndexes(SqliteConnection& connection)
{
    // Partial, so they hold only the few recipes viewed or pinned. The viewed one runs newest
    // first, then by rowid, as a scan and sort of the whole table gave ties before.
    connection.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_recipes_recently_viewed ON recipes "
                                      "(last_viewed_at DESC) WHERE last_viewed_at IS NOT NULL"));
    connection.execute(QStringLiteral(
        "CREATE INDEX IF NOT EXISTS idx_recipes_pinned ON recipes (cookbook_id) WHERE is_pinned = 1"));
}

void SchemaMigrator::addCourseIndex(SqliteConnection& connection)
{
    // The home's counts of a cookbook's recipes, of each course and of each category list read
    // this alone, never the table. Reads that share its first columns say their whole order, so
    // ties do not follow it.
    connection.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_recipes_cookbook_course ON recipes "
                                      "(cookbook_id, deleted_at, course_id, category_id)"));
}

void SchemaMigrator::ensureReadIndexes(SqliteConnection& connection)
{
    // The names are those of the version-5 step, so files that already carry them keep theirs.
    static const char* const indexes[] = {
        "CREATE INDEX IF NOT EXISTS idx_ingredients_recipe ON ingredients (recipe_id)",
        "CREATE INDEX IF NOT EXISTS idx_steps_recipe ON steps (recipe_id)",
        "CREATE INDEX IF NOT EXISTS idx_recipe_links_source ON recipe_links (source_recipe_id)",
        "CREATE INDEX IF NOT EXISTS idx_recipe_links_linked ON recipe_links (linked_recipe_id)",
        // A cookbook's list walks this in title order instead of sorting the whole cookbook in
        // a temporary tree at every read; the version-5 index on the first two columns still sorts.
        "CREATE INDEX IF NOT EXISTS idx_recipes_cookbook_title ON recipes (cookbook_id, deleted_at, title)",
    };
    for (const char* statement : indexes)
        connection.execute(QString::fromLatin1(statement));
}

void SchemaMigrator::reseedDefaultLinks(SqliteConnection& connection)
{
    struct Link {
        const char* source;
        const char* ingredient;
        const char* linked;
        double scale;
    };
    static const Link links[] = {
        {"default_white_pizza", "default_white_pizza_ing_0", "default_pizza_dough", 0.5},
        {"default_white_pizza", "default_white_pizza_ing_11", "default_white_pizza_sauce", 1.0},
        {"default_lomo_saltado", "default_lomo_saltado_ing_17", "default_bearnaise_sauce", 0.25},
    };
    // Missing starter recipes are no reason to fail the upgrade: the first error ends this
    // routine quietly. The savepoint keeps a failed insert from touching the rest.
    try {
        for (const Link& link : links) {
            connection.runInTransaction([&] {
                auto companion = RecipeLinksCompanion::insert(QString::fromLatin1(link.source),
                    QString::fromLatin1(link.ingredient), QString::fromLatin1(link.linked));
                companion.scale = link.scale;
                connection.upsert(RecipeLink::table(), companion.toColumns(), nullptr,
                    [&] { return companion.toString(); });
            });
        }
    } catch (const DatabaseError&) {
    }
}

void SchemaMigrator::updateDefaultLinkScales(SqliteConnection& connection)
{
    try {
        connection.runInTransaction([&] {
            connection.execute(QStringLiteral(
                "UPDATE recipe_links SET scale = 0.5 WHERE source_recipe_id = 'default_white_pizza' "
                "AND ingredient_id = 'default_white_pizza_ing_0' AND linked_recipe_id = 'default_pizza_dough'"));
        });
        connection.runInTransaction([&] {
            connection.execute(QStringLiteral(
                "UPDATE recipe_links SET scale = 0.25 WHERE source_recipe_id = 'default_lomo_saltado' "
                "AND ingredient_id = 'default_lomo_saltado_ing_17' AND linked_recipe_id = 'default_bearnaise_sauce'"));
        });
    } catch (const DatabaseError&) {
    }
}

} // namespace quillmere
