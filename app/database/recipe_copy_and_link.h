#pragma once

#include "database/db_context.h"
#include "database/recipe_dao.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppDatabase;

// RecipeDao::duplicateRecipe and then RecipeDao::addIngredientRecipeLink from an ingredient
// line to the copy, in one transaction: a copy whose link fails is not kept. Returns the
// copy's id. Lives beside the two writes in recipe_dao.cpp, which it shares.
QCoro::Task<QString> duplicateRecipeAndLink(AppDatabase& database, QString id, DuplicateOptions options,
    QString sourceRecipeId, QString ingredientId, DbContext context = {});

} // namespace quillmere
