#pragma once

#include "database/custom_taxonomy_dao.h"
#include "database/schema_rows.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace quillmere {

// The library reads a recipe's course id and category list in three ways on purpose, and they
// disagree on case and on names; they sit together here so the differences are seen in one
// place. The home's browse chips keep a rule of their own (countBrowseEntries: lower-cased,
// names too). Pure; any thread.

// 1. The narrowed recipe list ("/recipes?course=" or "category="): RecipeDao's SQL, mirrored.
//    Both sides lower-cased the way SQLite folds (ASCII only); a category matches as one whole
//    comma part, untrimmed. No names: "Main Dish" does not find the course "main".
bool narrowedListMatches(TaxonomyKind kind, const std::optional<QString>& value, const QString& wanted);

// 2. The course and category browser's counts: exactly as stored (no case change, no trimming),
//    empty parts skipped, a part twice in one recipe counting twice. Ids of no entry are
//    counted too; the browser only reads the ids it shows.
struct TaxonomyTally {
    QHash<QString, int> courses;
    QHash<QString, int> categories;

    int course(const QString& id) const { return courses.value(id); }
    int category(const QString& id) const { return categories.value(id); }
};
TaxonomyTally tallyTaxonomy(const QList<Recipe>& recipes);

// 3. The uncategorized triage: a value is known when, lower-cased, it is a built-in id or a
//    built-in English name ("main dish"), or when it is exactly one of the cookbook's custom
//    ids. A category list is known as soon as one non-empty, untrimmed part is.
bool matchesCourse(const std::optional<QString>& courseId, const QSet<QString>& customCourseIds);
bool matchesCategory(const std::optional<QString>& categoryText, const QSet<QString>& customCategoryIds);

enum class TriageMode { course, category };

// Whether the triage lists the recipe: course mode without a known course; category mode
// without a known course and without a known category.
bool isListedForTriage(const Recipe& recipe, TriageMode mode, const QSet<QString>& customCourseIds,
    const QSet<QString>& customCategoryIds);

// The browser's "No Course" and "Uncategorized" tiles count what the triage screen they open
// lists, so a tile never promises recipes its screen does not show.
int countUnfiled(const QList<Recipe>& recipes, TriageMode mode, const QSet<QString>& customCourseIds,
    const QSet<QString>& customCategoryIds);

} // namespace quillmere
