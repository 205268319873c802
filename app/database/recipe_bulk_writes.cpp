#include "database/recipe_bulk_writes.h"

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "database/sql_value.h"
#include "database/sqlite_connection.h"
#include "database/worker_call.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"

#include <algorithm>


namespace quillmere {

namespace {

bool plainId(const QString& value)
{
    return std::none_of(value.cbegin(), value.cend(),
        [](QChar ch) { return ch == u'"' || ch == u'\\' || ch.unicode() < 0x20; });
}

// The ids as a JSON array of strings, written by hand: QJsonDocument builds a value per id and
// cost more than the statement that reads the array. Quotes, backslashes and control
// characters are escaped as JSON requires; everything else goes through as it is.
QString idArrayOf(const QStringList& values)
{
    qsizetype length = 2;
    for (const QString& value : values)
        length += value.size() + 3;
    QString out;
    out.reserve(length);
    out += u'[';
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += u',';
        out += u'"';
        const QString& value = values[i];
        if (plainId(value)) {
            out += value;
            out += u'"';
            continue;
        }
        for (const QChar ch : value) {
            if (ch == u'"' || ch == u'\\') {
                out += u'\\';
                out += ch;
            } else if (ch.unicode() < 0x20) {
                out += QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
            } else {
                out += ch;
            }
        }
        out += u'"';
    }
    out += u']';
    return out;
}

// The sources of links to live recipes, duplicates kept; read first because most libraries hold
// few links, and then the answer needs no id array, no parse of it and no table built from it.
const QString k_linkedSources = QStringLiteral(
    "SELECT recipe_links.source_recipe_id FROM recipe_links INNER JOIN recipes ON recipes.id = "
    "recipe_links.linked_recipe_id WHERE recipes.deleted_at IS NULL LIMIT ?");

const QString k_anyLinked = QStringLiteral(
    "SELECT EXISTS(SELECT 1 FROM recipe_links INNER JOIN recipes ON recipes.id = recipe_links.linked_recipe_id "
    "WHERE recipe_links.source_recipe_id IN (SELECT value FROM json_each(?)) AND recipes.deleted_at IS NULL)");

// One statement for the whole set: the layer's cost per id (a column map, the SQL text, the
// binding) was most of a bulk write, and SQLite's own per-row work stays the same.
const QString k_inIdArray = QStringLiteral("id IN (SELECT value FROM json_each(?))");

const QString k_anyInCookbooks = QStringLiteral(
    "SELECT EXISTS(SELECT 1 FROM recipes WHERE id IN (SELECT value FROM json_each(?)) "
    "AND cookbook_id IN (SELECT value FROM json_each(?)))");

bool askExists(SqliteConnection& c, const QString& sql, const QList<SqlValue>& args)
{
    const ResultSet rows = c.query(sql, args);
    return !rows.isEmpty() && sqlconv::readInteger(rows.front().at(0)).value_or(0) != 0;
}

bool anyLinked(SqliteConnection& c, const QStringList& ids)
{
    if (ids.isEmpty())
        return false;
    // Past as many links as the selection has ids, reading them costs more than the query over the
    // selection's array.
    const qint64 limit = std::max<qint64>(64, ids.size());
    QSet<QString> sources;
    qint64 rows = 0;
    c.forEachRow(k_linkedSources, {limit + 1}, [&](const ResultRow& row) {
        ++rows;
        sources.insert(sqlconv::readText(row.at(0)).value_or(QString()));
    });
    if (rows > limit)
        return askExists(c, k_anyLinked, {idArrayOf(ids)});
    if (sources.isEmpty())
        return false;
    return std::any_of(ids.cbegin(), ids.cend(), [&](const QString& id) { return sources.contains(id); });
}

bool touchesLocked(SqliteConnection& c, const QStringList& ids, const QSet<QString>& locked)
{
    if (locked.isEmpty())
        return false;
    const QStringList cookbooks(locked.cbegin(), locked.cend());
    return askExists(c, k_anyInCookbooks, {idArrayOf(ids), idArrayOf(cookbooks)});
}

// The writes of updateEach, inside the caller's transaction.
void updateAll(SqliteConnection& c, const QStringList& ids, const RecipesCompanion& fields,
    const QSet<QString>& locked, RecipeBulkWriteResult& result)
{
    // Checked inside the transaction, so the rows cannot move between the check and the writes.
    if (touchesLocked(c, ids, locked)) {
        result.refused = true;
        return;
    }
    c.update(Recipe::table(), fields.toColumns(), k_inIdArray, {idArrayOf(ids)}, [&] { return fields.toString(); });
}

} // namespace

QCoro::Task<bool> RecipeBulkWrites::anyHasLinkedSubRecipes(QStringList ids, DbContext context) const
{
    return m_db.run([ids = std::move(ids)](SqliteConnection& c) { return anyLinked(c, ids); }, context);
}

QCoro::Task<bool> RecipeBulkWrites::anyInCookbooks(QStringList ids, QSet<QString> cookbookIds,
    DbContext context) const
{
    return m_db.run([ids = std::move(ids), cookbookIds = std::move(cookbookIds)](SqliteConnection& c) {
        return touchesLocked(c, ids, cookbookIds);
    }, context);
}

QCoro::Task<RecipeBulkWriteResult> RecipeBulkWrites::updateEach(QStringList ids, RecipesCompanion fields,
    QSet<QString> locked, DbContext context) const
{
    fields.updatedAt = m_db.clock().nowLocal();
    return m_db.run([ids = std::move(ids), fields = std::move(fields), locked = std::move(locked)](
                        SqliteConnection& c) {
        RecipeBulkWriteResult result;
        c.runInTransaction([&] { updateAll(c, ids, fields, locked, result); });
        return result;
    }, context);
}

QCoro::Task<RecipeBulkWriteResult> RecipeBulkWrites::updateEachUnlessLinked(QStringList ids, RecipesCompanion fields,
    QSet<QString> locked, std::function<void()> writing, DbContext context) const
{
    fields.updatedAt = m_db.clock().nowLocal();
    // Queued to the caller ahead of the result, so it always runs first.
    QObject* caller = callerThreadResumer();
    return m_db.run([ids = std::move(ids), fields = std::move(fields), locked = std::move(locked),
                        writing = std::move(writing), caller](SqliteConnection& c) {
        RecipeBulkWriteResult result;
        c.runInTransaction([&] {
            if (anyLinked(c, ids)) {
                result.linked = true;
                return;
            }
            if (writing)
                QMetaObject::invokeMethod(caller, writing, Qt::QueuedConnection);
            updateAll(c, ids, fields, locked, result);
        });
        return result;
    }, context);
}

QCoro::Task<RecipeBulkWriteResult> RecipeBulkWrites::duplicateEach(QStringList ids, QString targetCookbookId,
    DbContext context) const
{
    QList<qint64> stamps;
    stamps.reserve(ids.size());
    for (qsizetype i = 0; i < ids.size(); ++i)
        stamps.append(m_db.idStamps().next());
    return m_db.run([ids = std::move(ids), target = std::move(targetCookbookId), stamps = std::move(stamps)](
                        SqliteConnection& c) {
        RecipeBulkWriteResult result;
        c.runInTransaction([&] {
            DuplicateOptions options;
            options.targetCookbookId = target;
            for (qsizetype i = 0; i < ids.size(); ++i)
                result.copyIds.append(RecipeDao::duplicateRecipeOn(c, ids[i], options, stamps[i]));
        });
        return result;
    }, context);
}

} // namespace quillmere
