/*
 * Implements each operation on custom courses and categories once, as a template over
 * TaxonomyKind. The kind selects the row type, the table and the journal kind, so both lists run
 * the same statements. Edits and single deletions go through JournaledWrites, while clearing a
 * whole cookbook runs its own transaction and writes the tombstones there. The bodies live in this
 * source file, so the explicit instantiations at the end are what callers link against.
 */
#include "database/custom_taxonomy_dao.h"

#include "database/app_database.h"
#include "database/journaled_writes.h"
#include "database/sqlite_connection.h"

namespace quillmere {

namespace {

// Must agree with TaxonomyRow<K>: the journal kind and the table are chosen separately, and a
// mismatch would file a course's deletion under categories or the reverse.
template <TaxonomyKind K>
const QString& journalKind()
{
    return K == TaxonomyKind::Course ? SyncJournal::customCourses : SyncJournal::customCategories;
}

// SQL cannot bind a table name as a parameter, so it is joined into the text. It comes from the
// schema's own table description; ids stay bound through placeholders.
template <TaxonomyKind K>
QString fromTable()
{
    return QStringLiteral("FROM ") + TaxonomyRow<K>::table().name();
}

} // namespace

template <TaxonomyKind K>
QCoro::Task<QList<TaxonomyRow<K>>> CustomTaxonomyDao::getEntries(QString cookbookId, DbContext context) const
{
    return m_db.select<TaxonomyRow<K>>(
        QStringLiteral("SELECT * ") + fromTable<K>() + QStringLiteral(" WHERE cookbook_id = ? ORDER BY name ASC"),
        {cookbookId}, context);
}

template <TaxonomyKind K>
QCoro::Task<std::optional<TaxonomyRow<K>>> CustomTaxonomyDao::getEntryById(QString id, DbContext context) const
{
    // The SQL and its arguments are locals of the coroutine, so they stay alive in its frame while
    // the select is awaited.
    const QString sql = QStringLiteral("SELECT * ") + fromTable<K>() + QStringLiteral(" WHERE id = ?");
    const QList<SqlValue> args{id};
    const QList<TaxonomyRow<K>> rows = co_await m_db.select<TaxonomyRow<K>>(sql, args, context);
    co_return rows.isEmpty() ? std::nullopt : std::optional(rows.front());
}

// Compared in C++ rather than with SQL lower(), which folds only A to Z.
template <TaxonomyKind K>
QCoro::Task<bool> CustomTaxonomyDao::nameExists(QString cookbookId, QString name, DbContext context) const
{
    const QString sql = QStringLiteral("SELECT name ") + fromTable<K>() + QStringLiteral(" WHERE cookbook_id = ?");
    const QList<SqlValue> args{cookbookId};
    const ResultSet rows = co_await m_db.customSelect(sql, args, context);
    // Both sides are trimmed and case folded before comparing: a wanted " SOUPS " and a stored
    // "Soups" both become "soups" and match. Folding the wanted name once spares repeating it for
    // each row.
    const QString wanted = name.trimmed().toCaseFolded();
    for (const ResultRow& row : rows) {
        // A name that does not read as text counts as an empty one, and the first match ends the
        // search.
        if (sqlconv::readText(row.at(0)).value_or(QString()).trimmed().toCaseFolded() == wanted)
            co_return true;
    }
    co_return false;
}

// Goes straight to the database with no journal call here, unlike the edit and delete methods.
template <TaxonomyKind K>
QCoro::Task<qint64> CustomTaxonomyDao::insertEntry(TaxonomyCompanion<K> entry, DbContext context) const
{
    return m_db.insert(std::move(entry), InsertMode::Plain, context);
}

template <TaxonomyKind K>
QCoro::Task<qint64> CustomTaxonomyDao::updateEntry(QString id, TaxonomyCompanion<K> values, DbContext context) const
{
    return JournaledWrites::updateAndTouch(m_db, journalKind<K>(), std::move(id), std::move(values), context);
}

// Needs both the table to delete from and the journal kind to record under; both follow from K, so
// a caller cannot mix them.
template <TaxonomyKind K>
QCoro::Task<void> CustomTaxonomyDao::deleteEntry(QString id, DbContext context) const
{
    return JournaledWrites::deleteAndRecord(m_db, TaxonomyRow<K>::table(), journalKind<K>(), std::move(id), context);
}

template <TaxonomyKind K>
QCoro::Task<qint64> CustomTaxonomyDao::deleteEntriesOfCookbook(QString cookbookId, DbContext context) const
{
    // The id and context are copied because the job runs later on the worker thread; the journal
    // clock is taken by reference and belongs to the database.
    return m_db.run([&clock = m_db.journalClock(), cookbookId, context](SqliteConnection& c) {
        // Declared outside the transaction so that the count is still at hand for the return
        // value.
        QStringList ids;
        c.runInTransaction([&] {
            // The ids are collected first because the tombstones need them after the rows are
            // gone. Reading them inside the transaction keeps the list in step with what is
            // deleted.
            for (const ResultRow& row :
                c.query(QStringLiteral("SELECT id ") + fromTable<K>() + QStringLiteral(" WHERE cookbook_id = ?"),
                    {cookbookId}))
                ids.append(sqlconv::readText(row.at(0)).value_or(QString()));
            for (const QString& id : ids)
                c.deleteWhere(TaxonomyRow<K>::table(), QStringLiteral("id = ?"), {id});
            // One call records the whole list. If it throws, the transaction takes the deletions
            // back as well. For a cookbook with no entries the list is empty and the job returns
            // 0.
            SyncJournal::recordDeletionsOn(c, clock, journalKind<K>(), ids, {}, context);
        });
        return qint64(ids.size());
    }, context);
}

// Lists the member templates to instantiate for one kind. A new template method defined in this
// file needs a line here too, or its callers in other files fail to link.
#define QUILLMERE_TAXONOMY_METHODS(K)                                                                               \
    template QCoro::Task<QList<TaxonomyRow<K>>> CustomTaxonomyDao::getEntries<K>(QString, DbContext) const;         \
    template QCoro::Task<std::optional<TaxonomyRow<K>>> CustomTaxonomyDao::getEntryById<K>(QString, DbContext)      \
        const;                                                                                                      \
    template QCoro::Task<bool> CustomTaxonomyDao::nameExists<K>(QString, QString, DbContext) const;                 \
    template QCoro::Task<qint64> CustomTaxonomyDao::insertEntry<K>(TaxonomyCompanion<K>, DbContext) const;          \
    template QCoro::Task<qint64> CustomTaxonomyDao::updateEntry<K>(QString, TaxonomyCompanion<K>, DbContext) const; \
    template QCoro::Task<void> CustomTaxonomyDao::deleteEntry<K>(QString, DbContext) const;                     \
    template QCoro::Task<qint64> CustomTaxonomyDao::deleteEntriesOfCookbook<K>(QString, DbContext) const;

QUILLMERE_TAXONOMY_METHODS(TaxonomyKind::Course)
QUILLMERE_TAXONOMY_METHODS(TaxonomyKind::Category)

#undef QUILLMERE_TAXONOMY_METHODS

} // namespace quillmere
