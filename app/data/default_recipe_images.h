#pragma once

#include <QString>

#include <optional>

namespace quillmere {

// The picture shipped with each seeded default recipe, for every place that shows one. Pure;
// any thread.
std::optional<QString> defaultRecipeImageAsset(const QString& recipeId);

} // namespace quillmere
