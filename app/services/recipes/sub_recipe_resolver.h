#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "database/schema_rows.h"
#include "services/ingredients/ingredient_scaler.h"

namespace quillmere {

class RecipeDao;

// A plain ingredient of a resolved recipe, with the scale at which that recipe is needed.
struct ResolvedIngredient {
    Ingredient ingredient;
    QString recipeTitle;
    double scale = 1.0;

    // The amount scaled (and the unit maybe promoted); at scale 1.0 or without an amount the
    // row's own texts.
    ScaledQuantity scaledWithUnit() const;
    QString scaledAmount() const { return scaledWithUnit().amount; }
    QString scaledUnit() const { return scaledWithUnit().unit; }
};

// One sub-recipe an ingredient links to, with the link's own scale (not the parent's).
struct LinkedRecipeOption {
    QString recipeId;
    QString title;
    std::optional<QString> imagePath;
    double scale = 1.0;
};

struct LinkedIngredientRef {
    Ingredient ingredient;
    QList<LinkedRecipeOption> options;
};

// An ingredient linked to two or more recipes: none is expanded until the caller fills
// selectedRecipeIds and runs the second pass.
struct MultiLinkConflict {
    QString recipeId;
    QString recipeTitle;
    Ingredient ingredient;
    QList<LinkedRecipeOption> options;
    QStringList selectedRecipeIds; // insertion-ordered, no repeats
    // Index of the node that met the conflict: a sub-recipe reached through two parents has a
    // node (and its conflicts) under each.
    qsizetype nodeIndex = -1;

    void select(const QString& id);
};

struct ResolvedRecipeNode {
    QString recipeId;
    QString title;
    std::optional<QString> imagePath;
    QList<ResolvedIngredient> ingredients;
    QList<LinkedIngredientRef> linkedIngredients;
    std::optional<QString> parentRecipeId;
    int depth = 0;
    double scale = 1.0;
    // The recipes above this one, root first; a recipe met again on its own path is a loop.
    QStringList path;
};

struct [[nodiscard]] RecipeResolutionResult {
    QList<ResolvedRecipeNode> nodes;
    QList<MultiLinkConflict> conflicts;
    bool hitRecipeLimit = false;
    bool hitDepthLimit = false;
    QStringList cycleRecipeIds; // insertion-ordered, no repeats

    QList<ResolvedRecipeNode> rootRecipes() const;
    bool hasConflicts() const { return !conflicts.isEmpty(); }
    bool isSingleSimpleRecipe() const { return nodes.size() == 1 && conflicts.isEmpty(); }
};

// Expands recipes through their sub-recipe links into a breadth-first list of resolved recipes,
// each with its plain ingredients and the scale at which it is needed, for the shopping-list
// generator. A sub-recipe used by several parents is expanded under each, at that path's scale,
// so a dough shared by two dishes is bought twice; a recipe met again on its own path is a loop
// and is cut. Stateless; runs on the UI thread and awaits every read through RecipeDao in turn.
class IngredientResolverService {
public:
    static constexpr int recipeLimit = 30;
    static constexpr int depthLimit = 10;

    static QCoro::Task<RecipeResolutionResult> resolveRecipe(QString recipeId, const RecipeDao& dao, double scale = 1.0);
    // Each id as a recipe of its own at scale 1.0; an id named twice is expanded once.
    static QCoro::Task<RecipeResolutionResult> resolveMultipleRecipes(QStringList recipeIds, const RecipeDao& dao);
    // Expands the options chosen in `conflicts` under the nodes that met them and returns the
    // earlier nodes followed by the new ones. Throws std::invalid_argument when a selected id is
    // not an option of its conflict or the conflict's recipe has no node in `earlier`.
    static QCoro::Task<RecipeResolutionResult> resolveWithConflictChoices(
        RecipeResolutionResult earlier, QList<MultiLinkConflict> conflicts, const RecipeDao& dao);

private:
    struct ResolveTask {
        QString recipeId;
        int depth = 0;
        std::optional<QString> parentRecipeId;
        double scale = 1.0;
        QStringList path;
    };
    static QCoro::Task<RecipeResolutionResult> resolveTasks(QList<ResolveTask> tasks, const RecipeDao& dao);
};

} // namespace quillmere
