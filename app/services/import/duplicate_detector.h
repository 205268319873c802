#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "database/schema_rows.h"
#include "models/imported_recipe.h"

namespace quillmere {

enum class DuplicateStatus {
    none,
    exactExisting, // an existing recipe has the same title
    nearExisting,  // an existing recipe has a similar title and similar ingredients
    nearInternal,  // an earlier recipe of the same import does
};

// Tells the import preview which imported recipes repeat one of the library or an earlier one
// of the same import, one status per imported recipe, so it can badge them and leave exact
// repeats unselected. Static and pure; any thread.
class ImportDuplicateChecker {
public:
    static constexpr double titleThreshold = 0.8;
    static constexpr double ingredientThreshold = 0.7;

    // `existingIngredients` maps a recipe id to its ingredient names; a recipe without an entry
    // has no ingredient words. Word sets are built once and only recipes sharing a title word
    // are compared, still in the given order, so the answer is that of checkPairwise.
    static QList<DuplicateStatus> check(const QList<Recipe>& existing,
        const QHash<QString, QStringList>& existingIngredients, const QList<ImportedRecipe>& imported);
    // The same answer by comparing every pair from the texts; the reference that check is
    // measured and verified against.
    static QList<DuplicateStatus> checkPairwise(const QList<Recipe>& existing,
        const QHash<QString, QStringList>& existingIngredients, const QList<ImportedRecipe>& imported);
};

} // namespace quillmere
