#pragma once

#include <QString>

#include <optional>

#include "services/editor/editor_content.h"
#include "utils/json.h"

namespace quillmere {

class IdStamps;

// The editor's first content for a new recipe, blank or filled from a prefill map that an import
// hands over. The map's keys: "title", "description", "sourceUrl" (text; a number gives its
// text, anything else nothing), "servings", "prepTime", "cookTime" (any value, as its text),
// "imageUrl" (text only), "ingredients" (a list, one line per element) and "instructions" (a
// list, one step per element untouched, or a text split at runs of two or more line feeds);
// other keys are ignored. Without a step from the map there is one empty step.
EditorContent prefillEditorContent(const Json& prefill, std::optional<QString> cookbookId, IdStamps& ids);
EditorContent blankEditorContent(std::optional<QString> cookbookId, IdStamps& ids);

// A prefill value as the text a field shows: text unchanged, whole numbers in decimal ("4"),
// other numbers in their shortest form ("4.5"), anything else its JSON text form.
QString prefillTextForm(const Json& value);

} // namespace quillmere
