#pragma once

#include <QList>
#include <QString>

#include "database/schema_rows.h"
#include "services/editor/editor_content.h"

namespace quillmere {

// What the editor hands the nutrition estimate: one row per ingredient line that is not a
// heading and not blank, split by the editor's own parser, under the recipe's id ("new" before
// the first save), all at sort order 0. Empty when there is nothing to estimate.
QList<Ingredient> nutritionEstimateRows(const EditorContent& content);
// The servings as typed, or "1" when the field is empty.
QString nutritionEstimateServings(const EditorContent& content);

} // namespace quillmere
