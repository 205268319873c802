#pragma once

#include "database/schema_rows.h"
#include "services/recipes/browse_counts.h"

#include <QList>
#include <QPair>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace quillmere {

class HomeSectionTitle;
class PillChip;
class SidewaysRow;
class CustomTaxonomyDao;

// The mobile home's browse rows: one pill per course and one per category that the cookbook's
// recipes carry, built-in and the cookbook's own, most first, each opening the recipe list
// filtered to it. The cookbook's own courses and categories are read once per cookbook; until
// they come, only built-in ones are counted. Nothing shows when no recipe has either. Owned by
// the page; GUI thread.
class MobileBrowseSection final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MobileBrowseSection)

public:
    struct Entry {
        BrowseCount count;
        QString emoji;
        QString name;
    };

    MobileBrowseSection(CustomTaxonomyDao& taxonomy, QWidget* parent = nullptr);

    void setTallies(const QString& cookbookId, const QList<QPair<QString, qint64>>& courses,
        const QList<QPair<QString, qint64>>& categories);
    void setInset(int inset);

    const QList<Entry>& courses() const { return m_courses; }
    const QList<Entry>& categories() const { return m_categories; }
    const QList<QWidget*>& coursePills() const;
    const QList<QWidget*>& categoryPills() const;
    // Where a pill leads: the cookbook's recipes of the course ("course") or category.
    QString pillLocation(const QString& key, const Entry& entry) const;

private:
    QCoro::Task<> loadCustom(QString cookbookId);
    void rebuild();
    void takeCookbook(const QString& cookbookId);
    void fillRow(SidewaysRow* row, const QList<Entry>& entries, const QString& key);

    CustomTaxonomyDao& m_taxonomy;
    QString m_cookbookId;
    QString m_loadedFor;
    QList<QPair<QString, qint64>> m_courseTallies;
    QList<QPair<QString, qint64>> m_categoryTallies;
    QList<CustomCourse> m_customCourses;
    QList<CustomCategory> m_customCategories;
    QList<Entry> m_courses;
    QList<Entry> m_categories;
    HomeSectionTitle* m_courseTitle = nullptr;
    SidewaysRow* m_courseRow = nullptr;
    HomeSectionTitle* m_categoryTitle = nullptr;
    SidewaysRow* m_categoryRow = nullptr;
};

} // namespace quillmere
