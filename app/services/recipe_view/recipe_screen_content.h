#pragma once

#include "database/ingredient_links_map.h"
#include "database/recipe_dao.h"
#include "database/schema_rows.h"
#include "models/nutrition_data.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

// What the recipe screen shows of one recipe, read in one load and replaced whole by the next,
// so nothing of a partial load is ever on screen. A plain value.
struct RecipeScreenContent {
    Recipe recipe;
    // In stored order; rows with the heading mark are section headings.
    QList<Ingredient> ingredients;
    QList<Step> steps;
    QList<Tag> tags;
    IngredientLinksMap links;
    // None when the column is empty or does not read.
    std::optional<NutritionData> nutrition;

    // Linked lines first when there are links.
    QList<Ingredient> displayIngredients() const;
    QStringList namesForScaling() const;
    // The rows that are not headings, as the nutrition estimate takes them.
    QList<Ingredient> itemRows() const;
    // Whether the facts card has anything to show.
    bool hasMetaInfo() const;

    // The stored nutrition text read as a record; a text that does not read writes the debug
    // line and gives none.
    static std::optional<NutritionData> readNutrition(const std::optional<QString>& column);
};

// How one load ended. `failed` carries the database's message.
struct RecipeScreenLoad {
    enum class Status { loaded, missing, failed };
    Status status = Status::failed;
    std::optional<RecipeScreenContent> content = std::nullopt;
    QString error = {};
};

// The screen's read, in one worker job: the live recipe (none for a missing or trashed one),
// its ingredients, its steps, its tags and its lines' links to live recipes; then the nutrition
// is read from the row. A failing read ends the load as failed rather than escaping.
QCoro::Task<RecipeScreenLoad> loadRecipeScreenContent(RecipeDao dao, QString recipeId);

} // namespace quillmere
