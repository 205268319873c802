#pragma once

#include "database/schema_rows.h"

#include <QList>
#include <QSet>
#include <QString>

namespace quillmere {

// What the link screen offers one ingredient line: recipes of the edited recipe's cookbook,
// and those of the other cookbooks, which are copied before they are linked. Both in the
// order given (title order, as getAllRecipes reads them).
struct LinkCandidates {
    QList<Recipe> here;
    QList<Recipe> elsewhere;
};

// Every recipe but the edited one and those already linked to the line, split by cookbook.
LinkCandidates splitLinkCandidates(const QList<Recipe>& all, const QString& editedRecipeId,
    const QString& cookbookId, const QSet<QString>& linkedIds);

} // namespace quillmere
