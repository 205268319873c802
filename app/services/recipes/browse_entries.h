#pragma once

#include "database/schema_rows.h"
#include "services/recipes/taxonomy_matching.h"

#include <QHash>
#include <QList>
#include <QString>

namespace quillmere {

class TaxonomyTranslator;

// One tile of the course and category browser: the id a tap narrows the list to, the name
// shown (a built-in entry's translated, a custom one's as stored) and its emoji.
struct BrowseEntry {
    QString id;
    QString name;
    QString emoji;
    bool builtIn = true;

    bool operator==(const BrowseEntry&) const = default;
};

// A section's entries before sorting: the built-in table in its order, then the custom rows in
// theirs.
QList<BrowseEntry> courseEntries(const TaxonomyTranslator& translator, const QList<CustomCourse>& custom);
QList<BrowseEntry> categoryEntries(const TaxonomyTranslator& translator, const QList<CustomCategory>& custom);

// Entries with recipes before those without, more recipes first, then by name compared code
// unit by code unit ("Zucchini" before "apple"); entries that compare equal keep their order.
void sortBrowseEntries(QList<BrowseEntry>& entries, const QHash<QString, int>& counts);

// Everything the browser shows of one recipe list: both sections sorted by their counts, the
// counts, the two unfiled tiles' counts (by the triage's listing rule) and the total.
struct BrowseSections {
    QList<BrowseEntry> courses;
    QList<BrowseEntry> categories;
    TaxonomyTally tally;
    int withoutCourse = 0;
    int uncategorized = 0;
    int total = 0;
};
BrowseSections browseSections(const QList<Recipe>& recipes, const QList<CustomCourse>& customCourses,
    const QList<CustomCategory>& customCategories, const TaxonomyTranslator& translator);

} // namespace quillmere
