#pragma once

#include <QDateTime>
#include <QString>

#include "utils/json.h"

namespace quillmere {

class SqliteConnection;

// Writes an assistant's enhanced recipe map over a stored recipe, keeping what the assistant
// must not change: the source link, pictures, rating and flags, the step photos (handed to the
// new non-header steps in order), the sub-recipe links (carried to the new ingredient of the
// same name and rank) and the user's notes (merged). Runs on the database worker: the reads
// first, then every write in one transaction, so a kind error (AssistantKindError) or a
// refused write (DatabaseError) leaves the recipe as it was. Stateless.
class RecipeEnhancementWriter {
public:
    // False, with nothing written, when no recipe has the id (a trashed one counts).
    static bool applyOn(SqliteConnection& c, const Json& recipe, const QString& recipeId, const QDateTime& now);

    // The ingredient's lower-cased, trimmed name, "#" and how many earlier ingredients of the
    // recipe (headers included) share that name.
    static QStringList matchingKeys(const QStringList& names);
};

} // namespace quillmere
