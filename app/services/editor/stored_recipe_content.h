#pragma once

#include <QList>
#include <QStringList>

#include "database/schema_rows.h"
#include "services/editor/editor_content.h"

namespace quillmere {

class IdStamps;

// What the editor shows for a stored recipe, from the rows the recipe DAO and the tag DAO read
// (ingredients and steps in their sort order). Each line and step keeps its row. A nutrition
// text that is no JSON object is left out; a recipe without steps gets one empty step.
EditorContent storedRecipeContent(const Recipe& recipe, const QList<Ingredient>& ingredients,
    const QList<Step>& steps, const QStringList& tagIds, IdStamps& ids);

} // namespace quillmere
