/*
 * Stores the shopping category chosen for an ingredient and offers the choices as rows or as a
 * live map. Writes and deletes pass the name through mappingKey, so spellings that differ in case
 * or outer blanks share one row. The two setters build the same upsert, one as a database call of
 * its own and one on a connection the caller already holds.
 */
#include "database/user_ingredient_mappings_dao.h"

#include "database/app_database.h"
#include "utils/clock.h"

namespace quillmere {

namespace {

const QString k_selectAllMappings = QStringLiteral("SELECT * FROM user_ingredient_mappings");

// Takes the pointer as a parameter so that the coroutine frame keeps its own copy while suspended;
// a capturing lambda that was itself a coroutine would need its lambda object to stay alive.
QCoro::Task<QHash<QString, QString>> mappingsAsMap(AppDatabase* db)
{
    const QList<UserIngredientMapping> rows = co_await db->select<UserIngredientMapping>(k_selectAllMappings);
    QHash<QString, QString> map;
    for (const UserIngredientMapping& row : rows)
        map.insert(row.ingredient, row.shoppingCategoryId);
    co_return map;
}

} // namespace

QCoro::Task<QList<UserIngredientMapping>> UserIngredientMappingsDao::getAllMappings(DbContext context) const
{
    return m_db.select<UserIngredientMapping>(k_selectAllMappings, {}, context);
}

std::unique_ptr<WatchStream<QList<UserIngredientMapping>>> UserIngredientMappingsDao::watchAllMappings() const
{
    AppDatabase* db = &m_db;
    return m_db.watch<QList<UserIngredientMapping>>({UserIngredientMapping::table().name()},
        [db] { return db->select<UserIngredientMapping>(k_selectAllMappings); });
}

std::unique_ptr<WatchStream<QHash<QString, QString>>> UserIngredientMappingsDao::watchMappingsAsMap() const
{
    AppDatabase* db = &m_db;
    return m_db.watch<QHash<QString, QString>>({UserIngredientMapping::table().name()},
        [db] { return mappingsAsMap(db); });
}

QCoro::Task<qint64> UserIngredientMappingsDao::setMapping(QString ingredient, QString shoppingCategoryId,
    DbContext context) const
{
    auto mapping = UserIngredientMappingsCompanion::insert(mappingKey(ingredient), std::move(shoppingCategoryId));
    mapping.updatedAt = m_db.clock().nowLocal();
    // On a conflict only these two columns change; the rest of the stored row stays.
    UserIngredientMappingsCompanion onConflict;
    // Read from mapping, since the parameter was moved from above.
    onConflict.shoppingCategoryId = mapping.shoppingCategoryId;
    onConflict.updatedAt = mapping.updatedAt;
    return m_db.upsert(std::move(mapping), onConflict.toColumns(), context);
}

// The caller supplies the time, so several mappings set in one job can share it.
void UserIngredientMappingsDao::setMappingOn(SqliteConnection& c, const QString& ingredient,
    const QString& shoppingCategoryId, const QDateTime& now)
{
    auto mapping = UserIngredientMappingsCompanion::insert(mappingKey(ingredient), shoppingCategoryId);
    mapping.updatedAt = now;
    UserIngredientMappingsCompanion onConflict;
    onConflict.shoppingCategoryId = mapping.shoppingCategoryId;
    onConflict.updatedAt = mapping.updatedAt;
    // Needs a name because upsert takes its address.
    const ColumnMap conflict = onConflict.toColumns();
    c.upsert(UserIngredientMapping::table(), mapping.toColumns(), &conflict, [&] { return mapping.toString(); });
}

// " Flour" and "flour" delete the same row.
QCoro::Task<qint64> UserIngredientMappingsDao::removeMapping(QString ingredient, DbContext context) const
{
    return m_db.deleteWhere(UserIngredientMapping::table(), QStringLiteral("ingredient = ?"), {mappingKey(ingredient)},
        context);
}

} // namespace quillmere
