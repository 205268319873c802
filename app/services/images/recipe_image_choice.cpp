/*
 * Decides what a recipe's picture is drawn from and what replaces it. The fallback is settled
 * first and returned even when a source is found, so a view whose picture later fails to load
 * already knows what to show.
 */
#include "services/images/recipe_image_choice.h"

#include "data/default_recipe_images.h"
#include "services/images/file_exists_cache.h"
#include "services/images/image_paths.h"

namespace quillmere {

namespace {

bool isWebAddress(const QString& path)
{
    return path.startsWith(u"http://") || path.startsWith(u"https://");
}

} // namespace

RecipeImageChoice chooseRecipeImage(const RecipeImageSource& source, FileExistsCache& files)
{
    RecipeImageChoice choice;
    // An empty id is never looked up; it goes straight to the choice between tile and placeholder.
    if (const std::optional<QString> asset
        = source.recipeId.isEmpty() ? std::nullopt : defaultRecipeImageAsset(source.recipeId)) {
        choice.fallback = RecipeImageChoice::Fallback::builtIn;
        choice.builtInAsset = *asset;
    } else {
        choice.fallback = source.title ? RecipeImageChoice::Fallback::tile : RecipeImageChoice::Fallback::placeholder;
    }
    const QString& path = source.imagePath;
    if (path.isEmpty())
        return choice;
    // Server keys are recognized before the existence test, since they name nothing on the local
    // disk.
    if (isServerPath(path)) {
        choice.origin = RecipeImageChoice::Origin::serverKey;
        choice.source = path;
    } else if (files.exists(path)) {
        // Web addresses pass through the same exists() test as files. A path that fails it leaves
        // origin none and source empty, so just the fallback remains.
        choice.origin = isWebAddress(path) ? RecipeImageChoice::Origin::webAddress : RecipeImageChoice::Origin::file;
        choice.source = path;
    }
    return choice;
}

} // namespace quillmere
