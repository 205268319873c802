#pragma once

#include <QString>

#include <optional>

namespace quillmere {

class FileExistsCache;

// What a recipe's picture is drawn from: the stored picture reference and the few fields of
// the recipe that choose what stands in for a missing one.
struct RecipeImageSource {
    QString imagePath;
    QString recipeId;
    std::optional<QString> title; // none: the placeholder art rather than a generated tile
    std::optional<QString> courseId;
    std::optional<QString> categoryId;
    int cacheHeight = 0; // the height a picture file is decoded to; 0 keeps its own size

    bool operator==(const RecipeImageSource&) const = default;
};

// Where a recipe's picture comes from, and what stands in for it when it is missing or fails.
struct RecipeImageChoice {
    enum class Origin { serverKey, file, webAddress, none };
    enum class Fallback { builtIn, tile, placeholder };

    Origin origin = Origin::none;
    QString source; // the server key, the file path or the address; empty for none
    Fallback fallback = Fallback::placeholder;
    QString builtInAsset; // "assets/images/..." of a starter recipe, for Fallback::builtIn

    bool operator==(const RecipeImageChoice&) const = default;
};

// The one order every view of a recipe's picture follows, so a recipe looks the same in every
// list: a server key ("owner/file"), else an existing local file or a web address, else the
// stand-in: a starter recipe's own picture, else the tile when there is a title (an empty one
// too), else the placeholder. The file test goes through the cache, so each path is looked at
// once. UI thread (the cache is not locked).
RecipeImageChoice chooseRecipeImage(const RecipeImageSource& source, FileExistsCache& files);

} // namespace quillmere
