#pragma once

#include "models/imported_recipe.h"
#include "utils/json.h"

#include <QStringView>

#include <optional>

namespace quillmere {

// One recipe object of a Paprika export ("name", "ingredients", "directions", "categories",
// "photo_data", ...) to a record tagged "paprika". Never fails; missing keys stay empty.
ImportedRecipe parsePaprikaRecipe(const Json& object);

// Paprika's duration text: "1 hour 30 mins" 90, "2 hrs" 120, "45" 45; "0", "1:30" and
// blank text none. Mela's times read the same way.
std::optional<int> parsePaprikaTime(QStringView text);

} // namespace quillmere
