/*
 * Reads what a sync push sends, in two stages. changedRows collects the changed rows of the
 * smaller tables together with the ids of the changed recipes; recipeRows or writeRecipeRows then
 * takes those ids in batches and loads the recipes with their children. Each stage is one job on
 * the database worker, with its queries inside one transaction. Lists of ids enter the SQL as a
 * single JSON text that json_each unpacks.
 */
#include "database/sync_push_dao.h"

#include "database/app_database.h"
#include "utils/json.h"

namespace quillmere {

namespace {

// One bound text replaces a placeholder per id, so the SQL stays the same for any batch size and
// never meets SQLite's limit on parameters. An empty list becomes an empty array, which matches no
// row.
QString jsonIdArray(const QStringList& ids)
{
    Json array = Json::array();
    for (const QString& id : ids)
        array.push_back(toJson(id));
    return writeJsonText(array);
}

// The rows of one table, all of them or those the condition (on ?1, the mark) calls changed.
template <typename Row>
QList<Row> rowsSince(SqliteConnection& connection, const QString& table, const QString& changed,
    const std::optional<qint64>& since, const QList<SqlValue>& moreArgs = {})
{
    // Without a mark the condition is left out, and moreArgs must be dropped with it, since the
    // statement then has no parameters to bind them to. The table name and condition are pasted in
    // as SQL, so they must be fixed text and never data.
    if (!since)
        return mapRows<Row>(connection.query(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid")));
    // The mark is always ?1 and moreArgs start at ?2. Numbered parameters let a condition use the
    // mark more than once while it is bound once.
    return mapRows<Row>(connection.query(
        QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + changed + QStringLiteral(" ORDER BY rowid"),
        QList<SqlValue>{sqlconv::toSql(*since)} + moreArgs));
}

// Taxonomy tables have no updated_at: created after the mark or touched in the journal.
template <typename Row>
QList<Row> taxonomySince(SqliteConnection& connection, const QString& table, const std::optional<qint64>& since,
    const QHash<QString, QStringList>& touchedIds)
{
    // With a mark of 1000, a row created at 1001 comes along, one created at 1000 does not, and
    // one created at 900 comes only if its id was touched. A table missing from touchedIds yields
    // an empty list, which leaves just the created_at test.
    return rowsSince<Row>(connection, table, QStringLiteral("created_at > ?1 OR id IN (SELECT value FROM json_each(?2))"),
        since, {sqlconv::toSql(jsonIdArray(touchedIds.value(table)))});
}

} // namespace

QCoro::Task<SyncPushRows> SyncPushDao::changedRows(std::optional<qint64> sinceSeconds,
    QHash<QString, QStringList> touchedIds, DbContext context) const
{
    return m_db.run([since = sinceSeconds, touchedIds = std::move(touchedIds)](SqliteConnection& connection) {
        SyncPushRows rows;
        connection.runInTransaction([&] {
            // NULL and the empty string both mean no shared owner. The outer brackets are needed
            // because an AND follows, which would otherwise bind to the second half of the OR
            // alone.
            const QString ownCookbook = QStringLiteral("(shared_owner_id IS NULL OR shared_owner_id = '')");
            // A cookbook whose updated_at is NULL is judged by created_at, because NULL compared
            // with the mark is never true. With a mark of 1000, one created at 1200 and never
            // updated is included.
            rows.cookbooks = since
                ? mapRows<Cookbook>(connection.query(QStringLiteral("SELECT * FROM cookbooks WHERE ") + ownCookbook +
                          QStringLiteral(" AND (updated_at > ?1 OR (updated_at IS NULL AND created_at > ?1)) ORDER BY rowid"),
                      {sqlconv::toSql(*since)}))
                : mapRows<Cookbook>(connection.query(
                      QStringLiteral("SELECT * FROM cookbooks WHERE ") + ownCookbook + QStringLiteral(" ORDER BY rowid")));
            // The condition is the exact opposite of ownCookbook, so each cookbook counts as
            // either own or shared. The mark plays no part here.
            for (const ResultRow& row : connection.query(QStringLiteral(
                     "SELECT id FROM cookbooks WHERE NOT (shared_owner_id IS NULL OR shared_owner_id = '') ORDER BY rowid")))
                rows.sharedCookbookIds.append(sqlValueText(row.at(0)));

            // The filter and its argument list are both filled or both empty, which keeps
            // placeholders and bound values in step. Both queries below name the recipes table r
            // and share this filter, so the links come from the same recipes as the ids. Recipes
            // with deleted_at set are not left out.
            const QString recipeFilter = since ? QStringLiteral(" WHERE r.updated_at > ?") : QString();
            const QList<SqlValue> sinceArgs = since ? QList<SqlValue>{sqlconv::toSql(*since)} : QList<SqlValue>{};
            for (const ResultRow& row : connection.query(
                     QStringLiteral("SELECT r.id, r.cookbook_id FROM recipes r") + recipeFilter + QStringLiteral(" ORDER BY r.rowid"),
                     sinceArgs)) {
                rows.recipeIds.append(sqlValueText(row.at(0)));
                rows.recipeCookbookIds.append(sqlValueText(row.at(1)));
            }
            // The join drops links whose source recipe is not stored. The linked recipe is not
            // looked up, so its id may belong to a recipe outside this push.
            for (const ResultRow& row : connection.query(
                     QStringLiteral("SELECT l.source_recipe_id, l.linked_recipe_id FROM recipe_links l "
                                    "JOIN recipes r ON r.id = l.source_recipe_id") +
                         recipeFilter + QStringLiteral(" ORDER BY l.sort_order, l.rowid"),
                     sinceArgs))
                rows.recipeLinks.append({sqlValueText(row.at(0)), sqlValueText(row.at(1))});

            // The SQL table name is also the key into touchedIds, so the caller must use
            // custom_categories there and not the journal's spelling customCategories.
            rows.categories = taxonomySince<Category>(connection, QStringLiteral("categories"), since, touchedIds);
            rows.customCategories =
                taxonomySince<CustomCategory>(connection, QStringLiteral("custom_categories"), since, touchedIds);
            rows.customCourses = taxonomySince<CustomCourse>(connection, QStringLiteral("custom_courses"), since, touchedIds);
            rows.tags = taxonomySince<Tag>(connection, QStringLiteral("tags"), since, touchedIds);
            rows.shoppingCategories =
                taxonomySince<ShoppingCategory>(connection, QStringLiteral("shopping_categories"), since, touchedIds);

            const QString updatedAfter = QStringLiteral("updated_at > ?1");
            rows.mealPlans = rowsSince<MealPlan>(connection, QStringLiteral("meal_plans"), updatedAfter, since);
            rows.shoppingLists = rowsSince<ShoppingList>(connection, QStringLiteral("shopping_lists"), updatedAfter, since);
            rows.shoppingListItems =
                rowsSince<ShoppingListItem>(connection, QStringLiteral("shopping_list_items"), updatedAfter, since);
        });
        return rows;
    }, context);
}

namespace {

// The push writes every instant as UTC text. Read as UTC, a stamp needs no time-zone rules to be
// written again: a local one goes through mktime, which looks at the zone file each time.
std::optional<QDateTime> utcStamp(const ResultRow& row, int index)
{
    // The column holds whole seconds and Qt wants milliseconds, so 90 becomes 90000. A value that
    // does not read as an integer gives no time at all.
    const std::optional<qint64> seconds = sqlconv::readInteger(row.at(index));
    return seconds ? std::optional<QDateTime>(QDateTime::fromMSecsSinceEpoch(*seconds * 1000, Qt::UTC)) : std::nullopt;
}

// Where a table's column sits in its row type's indexes.
int columnNumber(const TableInfo& table, const char* name)
{
    // Subtracting the start of the column array from the found column gives its position. An
    // unknown name gives -1, which is no valid index, so callers must pass declared columns.
    const ColumnInfo* column = table.column(QString::fromLatin1(name));
    return column ? int(column - table.columns.data()) : -1;
}

// Replaces the times set by fromRow with the same columns read as UTC. The positions in the
// declared table are looked up once and kept; indexes then turns each into the position within
// this query's result.
void recipeStampsInUtc(Recipe& recipe, const ResultRow& row, const Recipe::Indexes& indexes)
{
    static const int created = columnNumber(Recipe::table(), "created_at");
    static const int updated = columnNumber(Recipe::table(), "updated_at");
    static const int deleted = columnNumber(Recipe::table(), "deleted_at");
    static const int viewed = columnNumber(Recipe::table(), "last_viewed_at");
    // The required ones were checked by fromRow.
    recipe.createdAt = *utcStamp(row, indexes[created]);
    recipe.updatedAt = *utcStamp(row, indexes[updated]);
    recipe.deletedAt = utcStamp(row, indexes[deleted]);
    recipe.lastViewedAt = utcStamp(row, indexes[viewed]);
}

void linkStampsInUtc(RecipeLink& link, const ResultRow& row, const RecipeLink::Indexes& indexes)
{
    static const int created = columnNumber(RecipeLink::table(), "created_at");
    link.createdAt = *utcStamp(row, indexes[created]);
}

// Maps each row and then passes it to inUtc. That order is required: fromRow checks the required
// times, which inUtc reads without a test of its own.
template <typename Row>
QList<Row> rowsWithUtcStamps(SqliteConnection& connection, const QString& sql, const QList<SqlValue>& args,
    void (*inUtc)(Row&, const ResultRow&, const typename Row::Indexes&))
{
    QList<Row> out;
    std::optional<typename Row::Indexes> indexes;
    connection.forEachRow(sql, args, [&](const ResultRow& row) {
        // All rows of one statement have the same columns, so the name lookup is done for the
        // first row and reused. An empty result never needs it.
        if (!indexes)
            indexes = Row::indexesIn(*row.columns());
        Row mapped = Row::fromRow(row, *indexes);
        inUtc(mapped, row, *indexes);
        out.append(std::move(mapped));
    });
    return out;
}

// One query per table for the whole batch, in one read transaction.
SyncPushRecipeRows readRecipeRows(SqliteConnection& connection, const QString& ids)
{
    SyncPushRecipeRows rows;
    const QList<SqlValue> args{sqlconv::toSql(ids)};
    connection.runInTransaction([&] {
        // The recipes come in no promised order, not that of the ids, so they must be matched by
        // id. The child queries sort by recipe first, which puts the children of one recipe next
        // to each other.
        rows.recipes = rowsWithUtcStamps<Recipe>(connection,
            QStringLiteral("SELECT * FROM recipes WHERE id IN (SELECT value FROM json_each(?))"), args, &recipeStampsInUtc);
        rows.ingredients = connection.queryRows<Ingredient>(
            QStringLiteral("SELECT * FROM ingredients WHERE recipe_id IN (SELECT value FROM json_each(?)) "
                           "ORDER BY recipe_id, sort_order"),
            args);
        rows.steps = connection.queryRows<Step>(
            QStringLiteral("SELECT * FROM steps WHERE recipe_id IN (SELECT value FROM json_each(?)) "
                           "ORDER BY recipe_id, sort_order"),
            args);
        rows.recipeTags = connection.queryRows<RecipeTag>(
            QStringLiteral("SELECT * FROM recipe_tags WHERE recipe_id IN (SELECT value FROM json_each(?)) "
                           "ORDER BY recipe_id, rowid"),
            args);
        // The rowid settles the order of links with equal sort_order, so repeated reads of
        // unchanged rows list them alike.
        rows.recipeLinks = rowsWithUtcStamps<RecipeLink>(connection,
            QStringLiteral("SELECT * FROM recipe_links WHERE source_recipe_id IN (SELECT value FROM json_each(?)) "
                           "ORDER BY source_recipe_id, sort_order, rowid"),
            args, &linkStampsInUtc);
    });
    return rows;
}

} // namespace

QCoro::Task<SyncPushRecipeRows> SyncPushDao::recipeRows(QStringList recipeIds, DbContext context) const
{
    // The ids become JSON on the calling thread, and the job carries only that one text.
    return m_db.run([ids = jsonIdArray(recipeIds)](SqliteConnection& connection) { return readRecipeRows(connection, ids); },
        context);
}

QCoro::Task<QByteArray> SyncPushDao::writeRecipeRows(QStringList recipeIds,
    std::function<QByteArray(const SyncPushRecipeRows&)> write, DbContext context) const
{
    // readRecipeRows has ended its transaction before write starts, so a slow writer does not hold
    // it open. The function runs on the worker: it must not touch objects of the UI thread, and
    // what it captures must live until the job is done.
    return m_db.run([ids = jsonIdArray(recipeIds), write = std::move(write)](SqliteConnection& connection) {
        return write(readRecipeRows(connection, ids));
    }, context);
}

} // namespace quillmere
