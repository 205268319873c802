#pragma once

#include "database/recipe_dao.h"
#include "database/schema_rows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

// What the recipes are about to have done to them; copy, move, delete, publish in this order.
enum class SubRecipeAction { copy, move, remove, publish };

// One row offered by the sub-recipe choice: a recipe the user chose, or a sub-recipe one of them
// links.
struct SubRecipeSelectionItem {
    QString id;
    QString title;
    std::optional<QString> imagePath;
    bool isMain = false;
    // Under a delete only, for a sub-recipe: how many live recipes outside the choice link it.
    std::optional<qint64> linkCount;
    std::optional<QString> subtitle;

    bool operator==(const SubRecipeSelectionItem&) const = default;
};

// The rows in display order (each chosen recipe followed by the sub-recipes first offered under
// it), and whether any sub-recipe was found, which is when the choice is worth asking.
struct SubRecipeGathering {
    QList<SubRecipeSelectionItem> items;
    bool foundSubRecipe = false;
};

// "10m prep · 20m cook · 4 srv" from the fields present (0 shows too); none when none is.
std::optional<QString> subRecipeSubtitle(const Recipe& recipe);

// Gathers the rows for the chosen ids: a missing or trashed id is left out, a sub-recipe is
// offered once, under the first chosen recipe that links it, and never when it is chosen itself.
// Three queries however many ids (the chosen rows, their links, one usage count under a delete).
// Database errors reach the caller. UI thread; the reads run on the database worker.
QCoro::Task<SubRecipeGathering> gatherSubRecipes(RecipeDao dao, SubRecipeAction action, QStringList chosenIds);

} // namespace quillmere
