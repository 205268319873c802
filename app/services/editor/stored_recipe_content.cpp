/*
 * Fills the editor from a stored recipe's rows, the way back from buildRecipeSaveRows. Null
 * columns become empty texts, which the save turns into none again. The lines and steps are made
 * from their rows so that a later save can compare with them.
 */
#include "services/editor/stored_recipe_content.h"

#include "data/default_recipe_images.h"
#include "utils/id_stamps.h"

namespace quillmere {

namespace {

QString orEmpty(const std::optional<QString>& text)
{
    return text.value_or(QString());
}

QString minutesText(const std::optional<qint64>& minutes)
{
    return minutes ? QString::number(*minutes) : QString();
}

} // namespace

EditorContent storedRecipeContent(const Recipe& recipe, const QList<Ingredient>& ingredients,
    const QList<Step>& steps, const QStringList& tagIds, IdStamps& ids)
{
    EditorContent content;
    content.recipeId = recipe.id;
    content.title = recipe.title;
    content.description = orEmpty(recipe.description);
    content.servings = orEmpty(recipe.servings);
    content.sourceUrl = orEmpty(recipe.sourceUrl);
    content.notes = orEmpty(recipe.notes);
    content.prepMinutes = minutesText(recipe.prepTimeMinutes);
    content.cookMinutes = minutesText(recipe.cookTimeMinutes);
    content.picturePath = recipe.imagePath;
    // The second copy stays as loaded; pictureChanged compares the two to see whether the user
    // chose another picture.
    content.loadedPicturePath = recipe.imagePath;
    if (!recipe.imagePath)
        content.defaultPicture = defaultRecipeImageAsset(recipe.id);
    // A recipe without a rating is shown as 0.
    content.rating = int(recipe.rating.value_or(0));
    content.courseId = recipe.courseId;
    content.categoryIds = recipe.categoryId;
    if (recipe.nutritionJson && !recipe.nutritionJson->isEmpty()) {
        JsonParseResult parsed = parseJson(QStringView(*recipe.nutritionJson));
        if (parsed.ok() && parsed.value.is_object())
            content.nutrition = std::move(parsed.value);
    }
    content.tagIds = tagIds;
    for (const Ingredient& row : ingredients)
        content.lines.append(EditorLine::fromStored(row));
    for (const Step& row : steps) {
        content.steps.append(EditableStep::fromStored(row));
        // The save looks server keys up by local path, so a photo needs both to get an entry.
        if (row.imagePath && row.imageServerPath)
            content.stepPhotoServerKeys.insert(*row.imagePath, *row.imageServerPath);
    }
    // Gives the user a card to type in. If it stays blank the save drops it, and its id is never
    // stored, since step rows are named by position.
    if (content.steps.isEmpty())
        content.steps.append(EditableStep(ids.nextId(QStringLiteral("step_")), QString()));
    return content;
}

} // namespace quillmere
