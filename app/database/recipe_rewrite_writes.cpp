/*
 * Inserts a recipe row and replaces its child rows by deleting them by recipe id and inserting the
 * given ones, opening no transaction itself, so only the caller's can undo a delete whose inserts
 * then fail.
 */
#include "database/recipe_rewrite_writes.h"

#include <QSet>

#include "database/sqlite_connection.h"

namespace quillmere {

namespace {

// Serves all three child tables cleared below, so each must keep its owner in recipe_id.
const QString kOfRecipe = QStringLiteral("recipe_id = ?");

} // namespace

void RecipeRewriteWrites::insertRecipeOn(SqliteConnection& c, const RecipesCompanion& recipe)
{
    c.insert(Recipe::table(), recipe.toColumns(), InsertMode::Plain, [&] { return recipe.toString(); });
}

void RecipeRewriteWrites::replaceLinesAndStepsOn(SqliteConnection& c, const QString& recipeId,
    const QList<Ingredient>& ingredients, const QList<Step>& steps)
{
    c.deleteWhere(Ingredient::table(), kOfRecipe, {recipeId});
    c.deleteWhere(Step::table(), kOfRecipe, {recipeId});
    // Rows go in as given: recipeId steers only the deletes above, so each row must already carry
    // that same id.
    for (const Ingredient& row : ingredients)
        c.insert(Ingredient::table(), row.toColumns(), InsertMode::Plain, [&] { return row.toString(); });
    for (const Step& row : steps)
        c.insert(Step::table(), row.toColumns(), InsertMode::Plain, [&] { return row.toString(); });
}

void RecipeRewriteWrites::setTagsOn(SqliteConnection& c, const QString& recipeId, const QStringList& tagIds)
{
    // An empty list leaves the recipe untagged; the ids a, empty, b, a leave links to a and b.
    c.deleteWhere(RecipeTag::table(), kOfRecipe, {recipeId});
    QSet<QString> seen;
    for (const QString& tagId : tagIds) {
        // A repeated id would break the link table's key and with it the whole write.
        if (tagId.isEmpty() || seen.contains(tagId))
            continue;
        seen.insert(tagId);
        const auto row = RecipeTagsCompanion::insert(recipeId, tagId);
        c.insert(RecipeTag::table(), row.toColumns(), InsertMode::Plain, [&] { return row.toString(); });
    }
}

bool RecipeRewriteWrites::cookbookExistsOn(SqliteConnection& c, const QString& cookbookId)
{
    return c.query(QStringLiteral("SELECT 1 FROM cookbooks WHERE id = ?"), {cookbookId}).size() > 0;
}

} // namespace quillmere
