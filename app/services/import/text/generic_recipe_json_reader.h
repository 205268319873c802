#pragma once

#include "models/imported_recipe.h"
#include "utils/json.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere {

// Reads one recipe object of no fixed schema (a file another app or a script wrote, JSON the
// user pastes, perhaps inside a Markdown fence) by trying the usual key names for each field,
// and repairs near-JSON (a fence, comments, trailing commas, prose around the object, single
// quotes) before giving up. Called by the readers of recipe files and pasted text.
// Static operations without side effects; any thread.
class GenericRecipeJsonReader {
public:
    // The trimmed text is braced or bracketed.
    static bool looksLikeJson(QStringView text);
    // Absent when the text, repaired or not, is no JSON object; a top-level array is absent too.
    static std::optional<ImportedRecipe> tryParseJson(QStringView text);
    // The repaired text, possibly unchanged.
    static QString cleanJsonText(QStringView text);
    // Any object gives a record: a missing title reads "Imported Recipe", missing lists are empty.
    static ImportedRecipe buildRecipeFromJsonMap(const Json& object);
};

} // namespace quillmere
