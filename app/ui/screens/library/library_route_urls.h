#pragma once

#include "database/custom_taxonomy_dao.h"
#include "services/recipes/taxonomy_matching.h"

#include <QString>

namespace quillmere {

// The locations the course and category browser opens. Every value is percent-encoded as a
// URI component (the characters encodeURIComponent leaves alone stay), so an id holding "&",
// "=", "#" or "%", or a name with spaces, reaches the list's parameters whole. UI thread or any.

QString encodeUriComponent(const QString& value);

// "/recipes/all?cookbook=<id>"
QString allRecipesLocation(const QString& cookbookId);
// "/recipes?cookbook=<id>&course=<id>&title=<name>" (or "category=").
QString narrowedListLocation(const QString& cookbookId, TaxonomyKind kind, const QString& entryId,
    const QString& title);
// "/recipes/uncategorized?cookbook=<id>&type=course" (or "category").
QString uncategorizedLocation(const QString& cookbookId, TriageMode mode);

} // namespace quillmere
