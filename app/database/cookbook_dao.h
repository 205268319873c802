#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "database/db_context.h"
#include "database/query_watcher.h"
#include "database/schema_rows.h"

namespace quillmere {

class AppDatabase;

// Access to the cookbooks: list, watch, create, edit and delete. Holds nothing but the
// database, so any number may exist; the providers make one per database. Used from the UI
// thread; statements run on the database worker.
class CookbookDao {
public:
    explicit CookbookDao(AppDatabase& database) : m_db(database) {}

    // Every cookbook, name ascending (binary order: upper case first).
    QCoro::Task<QList<Cookbook>> getAllCookbooks(DbContext context = {}) const;
    std::unique_ptr<WatchStream<QList<Cookbook>>> watchAllCookbooks() const;
    QCoro::Task<std::optional<Cookbook>> getCookbookById(QString id, DbContext context = {}) const;
    // An absent or empty updated_at is set to now first.
    QCoro::Task<qint64> insertCookbook(CookbooksCompanion cookbook, DbContext context = {}) const;
    // Sets name, description and image path (none clears them) and moves updated_at.
    QCoro::Task<qint64> updateCookbook(QString id, QString name, std::optional<QString> description,
        std::optional<QString> imagePath, DbContext context = {}) const;
    // In one transaction: moves every recipe of the cookbook to the trash (restorable), then
    // deletes the cookbook with its tombstone. Its own courses and categories are kept.
    QCoro::Task<void> deleteCookbook(QString id, DbContext context = {}) const;

private:
    AppDatabase& m_db;
};

} // namespace quillmere
