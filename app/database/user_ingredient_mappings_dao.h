#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

#include "database/db_context.h"
#include "database/query_watcher.h"
#include "database/schema_rows.h"

namespace quillmere {

class AppDatabase;
class SqliteConnection;

// The user's choice of aisle (shopping category) per ingredient name, which the aisle
// classification consults before its built-in rules. Keys are stored lower-cased and trimmed.
// Stays on this device: nothing is journaled. Holds nothing but the database; the providers make
// one per database. Used from the UI thread; statements run on the database worker.
class UserIngredientMappingsDao {
public:
    explicit UserIngredientMappingsDao(AppDatabase& database) : m_db(database) {}

    QCoro::Task<QList<UserIngredientMapping>> getAllMappings(DbContext context = {}) const;
    std::unique_ptr<WatchStream<QList<UserIngredientMapping>>> watchAllMappings() const;
    // Ingredient key to shopping category id.
    std::unique_ptr<WatchStream<QHash<QString, QString>>> watchMappingsAsMap() const;
    // Inserts the mapping, or gives the stored key the new category; either way moves updated_at.
    QCoro::Task<qint64> setMapping(QString ingredient, QString shoppingCategoryId, DbContext context = {}) const;
    // Returns the number of rows deleted.
    QCoro::Task<qint64> removeMapping(QString ingredient, DbContext context = {}) const;

    // setMapping on the worker, inside a caller's job; `ingredient` is keyed here.
    static void setMappingOn(SqliteConnection& c, const QString& ingredient, const QString& shoppingCategoryId,
        const QDateTime& now);

    // The stored key of an ingredient name.
    static QString mappingKey(const QString& ingredient) { return ingredient.toLower().trimmed(); }

private:
    AppDatabase& m_db;
};

} // namespace quillmere
