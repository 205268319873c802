/*
 * Loads what the recipe screen shows and answers simple questions about it. The loader is a
 * coroutine that reads the recipe with its children, moves them into the content, parses the
 * nutrition column and reports the outcome as a status. The content's methods then derive their
 * views from those stored lists without changing them.
 */
#include "services/recipe_view/recipe_screen_content.h"

#include "database/database_error.h"
#include "services/recipe_view/recipe_sections.h"
#include "utils/diagnostics.h"
#include "utils/json.h"

namespace quillmere {

QList<Ingredient> RecipeScreenContent::displayIngredients() const
{
    return ingredientsInDisplayOrder(ingredients, links);
}

QStringList RecipeScreenContent::namesForScaling() const
{
    return ingredientNamesForScaling(ingredients);
}

QList<Ingredient> RecipeScreenContent::itemRows() const
{
    // Keeps the order of the stored list, not the display order.
    QList<Ingredient> rows;
    for (const Ingredient& row : ingredients) {
        if (!isSectionHeading(row.notes))
            rows.append(row);
    }
    return rows;
}

bool RecipeScreenContent::hasMetaInfo() const
{
    // Zero minutes count as no time given, and so does an unset value; servings count as soon as
    // their text is not empty.
    return recipe.prepTimeMinutes.value_or(0) > 0 || recipe.cookTimeMinutes.value_or(0) > 0
        || !recipe.servings.value_or(QString()).isEmpty();
}

std::optional<NutritionData> RecipeScreenContent::readNutrition(const std::optional<QString>& column)
{
    // An unset or empty column is a normal case and is not logged. Text that fails to parse, is no
    // object or is refused by fromJson is logged and also gives nothing, so bad nutrition data
    // does not stop the recipe from loading.
    if (!column || column->isEmpty())
        return std::nullopt;
    QString error;
    const JsonParseResult parsed = parseJson(QStringView(*column));
    if (!parsed.ok()) {
        error = parsed.error;
    } else if (!parsed.value.is_object()) {
        error = QStringLiteral("not a JSON object");
    } else {
        NutritionDataReadResult read = NutritionData::fromJson(parsed.value);
        if (read.ok())
            return read.data;
        error = read.error;
    }
    logLine(u"RecipeScreen", QStringLiteral("Failed to parse nutrition JSON: %1").arg(error));
    return std::nullopt;
}

// The parameters are taken by value so that they live in the coroutine's frame; references could
// dangle once it is suspended.
QCoro::Task<RecipeScreenLoad> loadRecipeScreenContent(RecipeDao dao, QString recipeId)
{
    RecipeScreenLoad result;
    try {
        // One worker job for the row and its children: four trips cost more than the reading.
        auto read = dao.getRecipeWithChildren(recipeId);
        std::optional<RecipeWithChildren> whole = co_await read;
        // A recipe that is not found is its own status, apart from a failed read, and carries no
        // error text.
        if (!whole) {
            result.status = RecipeScreenLoad::Status::missing;
            co_return result;
        }
        RecipeScreenContent content;
        content.recipe = std::move(whole->recipe);
        content.ingredients = std::move(whole->ingredients);
        content.steps = std::move(whole->steps);
        content.tags = std::move(whole->tags);
        content.links = std::move(whole->links);
        // Read from content.recipe, because whole->recipe has already been moved from.
        content.nutrition = RecipeScreenContent::readNutrition(content.recipe.nutritionJson);
        result.status = RecipeScreenLoad::Status::loaded;
        result.content = std::move(content);
    } catch (const DatabaseError& error) {
        // Only a DatabaseError becomes a status here; any other exception passes on to whoever
        // awaits the task.
        result.status = RecipeScreenLoad::Status::failed;
        result.error = error.message();
    }
    co_return result;
}

} // namespace quillmere
