#pragma once

#include "database/db_context.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppDatabase;

// A merge as it is written: the new cookbook and the recipes to copy into it, in order.
struct CookbookMergeWrite {
    QString cookbookId;
    QString name;
    QStringList recipeIds;
    // The copies are "recipe_" + this stamp + "_" + their position.
    qint64 recipeStampMs = 0;
};

// Inserts the cookbook (no description, no cover) and copies every recipe into it as
// RecipeDao::duplicateRecipe does, all in one job and one transaction: a copy that fails leaves
// neither the cookbook nor any copy. The sources stay as they are. Lives beside the copy in
// recipe_dao.cpp, which it shares.
QCoro::Task<void> mergeIntoNewCookbook(AppDatabase& database, CookbookMergeWrite merge, DbContext context = {});

} // namespace quillmere
