#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "database/db_context.h"
#include "database/schema_rows.h"

namespace quillmere {

class AppDatabase;

// Access to the courses and categories a user adds to one cookbook beside the built-in ones.
// These tables have no update time, so every edit is touched and every deletion tombstoned in
// the sync journal. Holds nothing but the database; the providers make one per database. Used
// from the UI thread; statements run on the database worker.
class CustomTaxonomyDao {
public:
    explicit CustomTaxonomyDao(AppDatabase& database) : m_db(database) {}

    // The cookbook's entries, name ascending (binary order).
    QCoro::Task<QList<CustomCategory>> getCustomCategories(QString cookbookId, DbContext context = {}) const;
    QCoro::Task<std::optional<CustomCategory>> getCustomCategoryById(QString id, DbContext context = {}) const;
    // Whether an entry of the cookbook has the name, ignoring case (all of Unicode) and the
    // blanks around it; any number of matches is a yes.
    QCoro::Task<bool> customCategoryNameExists(QString cookbookId, QString name, DbContext context = {}) const;
    QCoro::Task<qint64> insertCustomCategory(CustomCategoriesCompanion category, DbContext context = {}) const;
    // Sets the present columns and records the edit, in one transaction.
    QCoro::Task<qint64> updateCustomCategory(QString id, CustomCategoriesCompanion values, DbContext context = {}) const;
    QCoro::Task<void> deleteCustomCategory(QString id, DbContext context = {}) const;

    QCoro::Task<QList<CustomCourse>> getCustomCourses(QString cookbookId, DbContext context = {}) const;
    QCoro::Task<std::optional<CustomCourse>> getCustomCourseById(QString id, DbContext context = {}) const;
    QCoro::Task<bool> customCourseNameExists(QString cookbookId, QString name, DbContext context = {}) const;
    QCoro::Task<qint64> insertCustomCourse(CustomCoursesCompanion course, DbContext context = {}) const;
    QCoro::Task<qint64> updateCustomCourse(QString id, CustomCoursesCompanion values, DbContext context = {}) const;
    QCoro::Task<void> deleteCustomCourse(QString id, DbContext context = {}) const;

private:
    AppDatabase& m_db;
};

} // namespace quillmere
