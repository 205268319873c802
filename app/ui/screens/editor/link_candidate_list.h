#pragma once

#include "database/schema_rows.h"

#include <QList>
#include <QStringList>

namespace quillmere {

// One of the link screen's working lists: recipes with their titles lower-cased once when the
// list is made, so a keystroke only compares text. Order is kept; a recipe joins at the end.
// A plain value owned by the screen; UI thread.
class LinkCandidateList {
public:
    LinkCandidateList() = default;
    explicit LinkCandidateList(QList<Recipe> recipes);

    const QList<Recipe>& recipes() const { return m_recipes; }
    qsizetype size() const { return m_recipes.size(); }
    bool isEmpty() const { return m_recipes.isEmpty(); }
    void append(const Recipe& recipe);
    // Drops every recipe with that id.
    void removeId(const QString& id);
    // The recipes whose title holds every word (all of them for no words), in list order.
    QList<Recipe> matching(const QStringList& words) const;
    qsizetype countMatching(const QStringList& words) const;

private:
    bool matchesAt(qsizetype index, const QStringList& words) const;

    QList<Recipe> m_recipes;
    QStringList m_lowerTitles;
};

} // namespace quillmere
