#pragma once

#include "database/schema_rows.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace quillmere {

// One course or category the home offers as a chip: the id to filter by, whether it is one of
// the built-in ones (named from the built-in table) or a custom id, and how many recipes carry it.
struct BrowseCount {
    QString id;
    bool builtIn = true;
    int count = 0;

    bool operator==(const BrowseCount&) const = default;
};

struct BrowseCounts {
    QList<BrowseCount> courses;
    QList<BrowseCount> categories;
};

// Counts a cookbook's recipes per course and per category for the home's browse chips. A value
// matches a built-in entry by its lower-cased form against the id or the lower-cased English
// name; otherwise it counts only when it is, exactly as stored, one of the custom ids given.
// Categories are the comma-separated pieces of the value, untrimmed, empty pieces skipped; a
// piece listed twice counts twice. Entries with recipes only, most first; ties keep the
// built-in table order, then the order of the custom ids. Pure; any thread.
BrowseCounts countBrowseEntries(const QList<Recipe>& recipes, const QStringList& customCourseIds = {},
    const QStringList& customCategoryIds = {});

// The same rule for the built-in courses over counts already made: each stored course value
// with how many recipes carry it (HomeOverview).
QList<BrowseCount> countBrowseCourses(const QList<QPair<QString, qint64>>& tallies);
// Both, with the custom ids, over counts of each stored course and category value.
BrowseCounts countBrowseEntries(const QList<QPair<QString, qint64>>& courseTallies,
    const QList<QPair<QString, qint64>>& categoryTallies, const QStringList& customCourseIds,
    const QStringList& customCategoryIds);

} // namespace quillmere
