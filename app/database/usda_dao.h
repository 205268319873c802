#pragma once

#include <QList>
#include <QMap>
#include <QStringList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "database/db_context.h"
#include "database/schema_rows.h"

namespace quillmere {

class AppDatabase;

// A saved ingredient-to-food choice with its cached food, or none when that food is not cached.
struct MappingWithFood {
    IngredientUsdaMapping mapping;
    std::optional<UsdaFood> food;
    bool operator==(const MappingWithFood&) const = default;
};

// The local food cache of the nutrition estimate (the foods shipped with the app and those the
// server search returned) with its ranked local search, and the food the user chose for each
// ingredient name. Nothing here is synced or journaled. Holds nothing but the database, so any
// number may exist. Used from the UI thread; statements run on the database worker.
class UsdaDao {
public:
    explicit UsdaDao(AppDatabase& database) : m_db(database) {}

    // Inserts, or sets the present columns of the food with the same id (the first caching time
    // stays).
    QCoro::Task<qint64> upsertFood(UsdaFoodsCompanion food, DbContext context = {}) const;
    // Every food the same way, as one transaction.
    QCoro::Task<void> insertBundledFoods(QList<UsdaFoodsCompanion> foods, DbContext context = {}) const;
    QCoro::Task<bool> hasBundledData(DbContext context = {}) const;
    // At most `limit` cached foods for the query, best first. Every word of the query must occur
    // in the description or the search keywords; of the matches, at most 200 (shipped foods
    // first, shorter descriptions first) are ranked.
    QCoro::Task<QList<UsdaFood>> searchLocalFoods(QString query, int limit, DbContext context = {}) const;
    // Remembers the food for the ingredient name (lower-cased, trimmed, inner blanks made one).
    QCoro::Task<qint64> saveMapping(qint64 fdcId, QString ingredientName, DbContext context = {}) const;
    QCoro::Task<std::optional<MappingWithFood>> getMappingWithFood(QString ingredientName,
        DbContext context = {}) const;
    // The saved choices for many names in one read, keyed by the names as given; names without
    // one are absent.
    QCoro::Task<QMap<QString, MappingWithFood>> getMappingsWithFood(QStringList ingredientNames,
        DbContext context = {}) const;

    // The ranking of one food for a lower-cased, trimmed query; lower ranks first. Exposed for
    // the tests of the ranking rules.
    static double searchScore(const UsdaFood& food, const QString& query);

private:
    static QString normalizeIngredientName(const QString& name);

    AppDatabase& m_db;
};

} // namespace quillmere
