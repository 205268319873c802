/*
 * Builds the two outcomes that carry something, each filling the fields of its kind; a
 * default-constructed value already stands for a road that ended with nothing.
 */
#include "services/import/sheet/import_path_outcome.h"

namespace quillmere {

ImportPathOutcome ImportPathOutcome::preview(QList<ImportedRecipe> recipes, std::optional<QString> sourceUrl)
{
    ImportPathOutcome outcome;
    outcome.kind = Kind::preview;
    outcome.recipes = std::move(recipes);
    outcome.sourceUrl = std::move(sourceUrl);
    return outcome;
}

ImportPathOutcome ImportPathOutcome::failure(QString error)
{
    ImportPathOutcome outcome;
    outcome.kind = Kind::error;
    outcome.error = std::move(error);
    return outcome;
}

} // namespace quillmere
