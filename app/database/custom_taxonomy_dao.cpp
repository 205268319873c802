#include "database/custom_taxonomy_dao.h"

#include "database/app_database.h"
#include "database/journaled_writes.h"

namespace quillmere {

namespace {

QString tableName(const TableInfo& table)
{
    return table.name();
}

template <typename Row>
QCoro::Task<QList<Row>> entriesOf(AppDatabase& db, QString cookbookId, DbContext context)
{
    return db.select<Row>(QStringLiteral("SELECT * FROM ") + tableName(Row::table())
            + QStringLiteral(" WHERE cookbook_id = ? ORDER BY name ASC"),
        {cookbookId}, context);
}

template <typename Row>
QCoro::Task<std::optional<Row>> entryById(AppDatabase& db, QString id, DbContext context)
{
    const QString sql = QStringLiteral("SELECT * FROM ") + tableName(Row::table()) + QStringLiteral(" WHERE id = ?");
    const QList<SqlValue> args{id};
    const QList<Row> rows = co_await db.select<Row>(sql, args, context);
    co_return rows.isEmpty() ? std::nullopt : std::optional(rows.front());
}

// Compared in C++ rather than with SQL lower(), which folds only A to Z.
template <typename Row>
QCoro::Task<bool> nameExists(AppDatabase& db, QString cookbookId, QString name, DbContext context)
{
    const QString sql =
        QStringLiteral("SELECT name FROM ") + tableName(Row::table()) + QStringLiteral(" WHERE cookbook_id = ?");
    const QList<SqlValue> args{cookbookId};
    const ResultSet rows = co_await db.customSelect(sql, args, context);
    const QString wanted = name.trimmed().toCaseFolded();
    for (const ResultRow& row : rows) {
        if (sqlconv::readText(row.at(0)).value_or(QString()).trimmed().toCaseFolded() == wanted)
            co_return true;
    }
    co_return false;
}

} // namespace

QCoro::Task<QList<CustomCategory>> CustomTaxonomyDao::getCustomCategories(QString cookbookId, DbContext context) const
{
    return entriesOf<CustomCategory>(m_db, std::move(cookbookId), context);
}

QCoro::Task<std::optional<CustomCategory>> CustomTaxonomyDao::getCustomCategoryById(QString id, DbContext context) const
{
    return entryById<CustomCategory>(m_db, std::move(id), context);
}

QCoro::Task<bool> CustomTaxonomyDao::customCategoryNameExists(QString cookbookId, QString name, DbContext context) const
{
    return nameExists<CustomCategory>(m_db, std::move(cookbookId), std::move(name), context);
}

QCoro::Task<qint64> CustomTaxonomyDao::insertCustomCategory(CustomCategoriesCompanion category, DbContext context) const
{
    return m_db.insert(std::move(category), InsertMode::Plain, context);
}

QCoro::Task<qint64> CustomTaxonomyDao::updateCustomCategory(QString id, CustomCategoriesCompanion values,
    DbContext context) const
{
    return JournaledWrites::updateAndTouch(m_db, SyncJournal::customCategories, std::move(id), std::move(values), context);
}

QCoro::Task<void> CustomTaxonomyDao::deleteCustomCategory(QString id, DbContext context) const
{
    return JournaledWrites::deleteAndRecord(m_db, CustomCategory::table(), SyncJournal::customCategories, std::move(id), context);
}

QCoro::Task<QList<CustomCourse>> CustomTaxonomyDao::getCustomCourses(QString cookbookId, DbContext context) const
{
    return entriesOf<CustomCourse>(m_db, std::move(cookbookId), context);
}

QCoro::Task<std::optional<CustomCourse>> CustomTaxonomyDao::getCustomCourseById(QString id, DbContext context) const
{
    return entryById<CustomCourse>(m_db, std::move(id), context);
}

QCoro::Task<bool> CustomTaxonomyDao::customCourseNameExists(QString cookbookId, QString name, DbContext context) const
{
    return nameExists<CustomCourse>(m_db, std::move(cookbookId), std::move(name), context);
}

QCoro::Task<qint64> CustomTaxonomyDao::insertCustomCourse(CustomCoursesCompanion course, DbContext context) const
{
    return m_db.insert(std::move(course), InsertMode::Plain, context);
}

QCoro::Task<qint64> CustomTaxonomyDao::updateCustomCourse(QString id, CustomCoursesCompanion values,
    DbContext context) const
{
    return JournaledWrites::updateAndTouch(m_db, SyncJournal::customCourses, std::move(id), std::move(values), context);
}

QCoro::Task<void> CustomTaxonomyDao::deleteCustomCourse(QString id, DbContext context) const
{
    return JournaledWrites::deleteAndRecord(m_db, CustomCourse::table(), SyncJournal::customCourses, std::move(id), context);
}

} // namespace quillmere
