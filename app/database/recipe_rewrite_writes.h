#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "database/schema_rows.h"

namespace quillmere {

class SqliteConnection;

// The worker-side writes of a whole recipe rewritten inside a caller's transaction, as the
// editor's save does it: the recipe row, its lines and steps replaced, its tag links. Links
// from the lines are never touched, so a line that keeps its id keeps its links. Stateless;
// database worker only.
class RecipeRewriteWrites {
public:
    static void insertRecipeOn(SqliteConnection& c, const RecipesCompanion& recipe);
    static void replaceLinesAndStepsOn(SqliteConnection& c, const QString& recipeId,
        const QList<Ingredient>& ingredients, const QList<Step>& steps);
    // The recipe's tag links become these ids, each once, in order; empty ids are left out.
    static void setTagsOn(SqliteConnection& c, const QString& recipeId, const QStringList& tagIds);
    static bool cookbookExistsOn(SqliteConnection& c, const QString& cookbookId);
};

} // namespace quillmere
