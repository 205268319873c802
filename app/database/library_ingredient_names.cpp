#include "database/library_ingredient_names.h"

#include "database/app_database.h"

namespace quillmere {

QCoro::Task<QHash<QString, QStringList>> LibraryIngredientNames::load(AppDatabase& database, DbContext context)
{
    return database.run([](SqliteConnection& c) {
        const ResultSet rows = c.query(QStringLiteral(
            "SELECT i.recipe_id, i.name FROM ingredients i JOIN recipes r ON r.id = i.recipe_id "
            "WHERE r.deleted_at IS NULL ORDER BY i.recipe_id, i.sort_order ASC"));
        QHash<QString, QStringList> names;
        // Rows come grouped by recipe, so each list is looked up once.
        QString lastId;
        QStringList* list = nullptr;
        for (const ResultRow& row : rows) {
            QString id = sqlconv::readText(row.at(0)).value_or(QString());
            if (!list || id != lastId) {
                list = &names[id];
                lastId = std::move(id);
            }
            list->append(sqlconv::readText(row.at(1)).value_or(QString()));
        }
        return names;
    }, context);
}

} // namespace quillmere
