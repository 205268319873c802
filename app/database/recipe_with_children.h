#pragma once

#include <QList>

#include "database/ingredient_links_map.h"
#include "database/schema_rows.h"

namespace quillmere {

// A recipe as its screen opens it: the row, its ingredient and step lines in sort order, its
// tags and each line's links to live recipes. Read in one worker job (RecipeDao::
// getRecipeWithChildren), so one await brings all of it. A plain value.
struct RecipeWithChildren {
    Recipe recipe;
    QList<Ingredient> ingredients;
    QList<Step> steps;
    QList<Tag> tags;
    IngredientLinksMap links;
    bool operator==(const RecipeWithChildren&) const = default;
};

} // namespace quillmere
