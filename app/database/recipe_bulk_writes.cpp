#include "database/recipe_bulk_writes.h"

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "database/sql_value.h"
#include "database/sqlite_connection.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace quillmere {

namespace {

QString idArrayOf(const QStringList& values)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(values)).toJson(QJsonDocument::Compact));
}

const QString k_anyLinked = QStringLiteral(
    "SELECT EXISTS(SELECT 1 FROM recipe_links INNER JOIN recipes ON recipes.id = recipe_links.linked_recipe_id "
    "WHERE recipe_links.source_recipe_id IN (SELECT value FROM json_each(?)) AND recipes.deleted_at IS NULL)");

const QString k_anyInCookbooks = QStringLiteral(
    "SELECT EXISTS(SELECT 1 FROM recipes WHERE id IN (SELECT value FROM json_each(?)) "
    "AND cookbook_id IN (SELECT value FROM json_each(?)))");

bool askExists(SqliteConnection& c, const QString& sql, const QList<SqlValue>& args)
{
    const ResultSet rows = c.query(sql, args);
    return !rows.isEmpty() && sqlconv::readInteger(rows.front().at(0)).value_or(0) != 0;
}

bool touchesLocked(SqliteConnection& c, const QStringList& ids, const QSet<QString>& locked)
{
    if (locked.isEmpty())
        return false;
    const QStringList cookbooks(locked.cbegin(), locked.cend());
    return askExists(c, k_anyInCookbooks, {idArrayOf(ids), idArrayOf(cookbooks)});
}

} // namespace

QCoro::Task<bool> RecipeBulkWrites::anyHasLinkedSubRecipes(QStringList ids, DbContext context) const
{
    return m_db.run([idArray = idArrayOf(ids)](SqliteConnection& c) { return askExists(c, k_anyLinked, {idArray}); },
        context);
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
        c.runInTransaction([&] {
            // Checked inside the transaction, so the rows cannot move between the check and the writes.
            if (touchesLocked(c, ids, locked)) {
                result.refused = true;
                return;
            }
            for (const QString& id : ids)
                RecipeDao::updateRecipeFieldsOn(c, id, fields);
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
