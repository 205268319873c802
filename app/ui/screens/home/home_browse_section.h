#pragma once

#include "database/schema_rows.h"
#include "services/recipes/browse_counts.h"

#include <QList>
#include <QWidget>

namespace quillmere {

class HomeSectionTitle;
class PaintedButton;

// The desktop home's course chips: one chip per built-in course the cookbook's recipes carry,
// with its count, most first, wrapping onto as many lines as the width needs. A chip opens the
// cookbook's recipe list filtered to the course. Nothing shows while no recipe has a known
// course. Owned by the home's content list; GUI thread.
class HomeBrowseSection final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeBrowseSection)

public:
    explicit HomeBrowseSection(QWidget* parent = nullptr);

    void setRecipes(const QString& cookbookId, const QList<Recipe>& recipes);
    // The same from counts already made: each stored course value with its recipes.
    void setCourseTallies(const QString& cookbookId, const QList<QPair<QString, qint64>>& tallies);
    void setAvailableWidth(double width);

    const QList<BrowseCount>& entries() const { return m_entries; }
    const QList<PaintedButton*>& chips() const { return m_chips; }
    // Where a chip leads, for the course of the entry.
    QString chipLocation(const BrowseCount& entry) const;

private:
    void showCounts(const QString& cookbookId, QList<BrowseCount> entries);
    void rebuildChips();
    void placeChips();

    HomeSectionTitle* m_title = nullptr;
    QWidget* m_flow = nullptr;
    QString m_cookbookId;
    QList<BrowseCount> m_entries;
    QList<PaintedButton*> m_chips;
    double m_width = 0;
};

} // namespace quillmere
