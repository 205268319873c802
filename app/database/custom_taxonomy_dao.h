#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <type_traits>

#include <qcoro/qcorotask.h>

#include "database/db_context.h"
#include "database/schema_rows.h"

namespace quillmere {

class AppDatabase;

// The two lists a user extends beside the built-in ones. Their tables have the same columns.
enum class TaxonomyKind { Course, Category };

template <TaxonomyKind K>
using TaxonomyRow = std::conditional_t<K == TaxonomyKind::Course, CustomCourse, CustomCategory>;
template <TaxonomyKind K>
using TaxonomyCompanion =
    std::conditional_t<K == TaxonomyKind::Course, CustomCoursesCompanion, CustomCategoriesCompanion>;

// Access to the courses and categories a user adds to one cookbook beside the built-in ones,
// each method once for both kinds. These tables have no update time, so every edit is touched
// and every deletion tombstoned in the sync journal. Holds nothing but the database; the
// providers make one per database. Used from the UI thread; statements run on the database
// worker.
class CustomTaxonomyDao {
public:
    explicit CustomTaxonomyDao(AppDatabase& database) : m_db(database) {}

    // The cookbook's entries, name ascending (binary order).
    template <TaxonomyKind K>
    QCoro::Task<QList<TaxonomyRow<K>>> getEntries(QString cookbookId, DbContext context = {}) const;
    template <TaxonomyKind K>
    QCoro::Task<std::optional<TaxonomyRow<K>>> getEntryById(QString id, DbContext context = {}) const;
    // Whether an entry of the cookbook has the name, ignoring case (all of Unicode) and the
    // blanks around it; any number of matches is a yes.
    template <TaxonomyKind K>
    QCoro::Task<bool> nameExists(QString cookbookId, QString name, DbContext context = {}) const;
    template <TaxonomyKind K>
    QCoro::Task<qint64> insertEntry(TaxonomyCompanion<K> entry, DbContext context = {}) const;
    // Sets the present columns and records the edit, in one transaction.
    template <TaxonomyKind K>
    QCoro::Task<qint64> updateEntry(QString id, TaxonomyCompanion<K> values, DbContext context = {}) const;
    template <TaxonomyKind K>
    QCoro::Task<void> deleteEntry(QString id, DbContext context = {}) const;
    // Deletes every entry of the cookbook with a tombstone each, all or nothing; returns how many.
    template <TaxonomyKind K>
    QCoro::Task<qint64> deleteEntriesOfCookbook(QString cookbookId, DbContext context = {}) const;

private:
    AppDatabase& m_db;
};

} // namespace quillmere
