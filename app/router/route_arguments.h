#pragma once

#include "router/route_table.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace quillmere {

// A page title that is either the catalogue text of a key or a literal given by the caller.
struct RouteTitle {
    QString key;                   // catalogue key, used when literal is absent
    std::optional<QString> literal;
};

// What the recipe list screen is opened with, for the three routes that show it.
struct RecipeListArguments {
    QString cookbookId;
    std::optional<QString> courseId;
    std::optional<QString> categoryId;
    RouteTitle title;
};

// The arguments of "/recipes", "/recipes/all" and "/recipes/list" (the last from a map passed
// along with the navigation). None for any other route.
std::optional<RecipeListArguments> recipeListArguments(const RouteMatch& match, const QVariant& extra);

// The recipe index of "/community/:id/recipe/:index": the segment read as a whole number,
// 0 when it is not one.
int communityRecipeIndex(const RouteMatch& match);

} // namespace quillmere
