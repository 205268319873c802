#pragma once

#include "models/imported_recipe.h"
#include "utils/json.h"

namespace quillmere {

// One Mela recipe object to a record tagged "mela". Mela writes "ingredients" and
// "instructions" as texts of lines and "text" as the description; a recipe without either list
// keeps both in "text", divided by "---". Never fails.
ImportedRecipe parseMelaRecipe(const Json& object);

} // namespace quillmere
