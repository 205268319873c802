#pragma once

#include "database/schema_rows.h"

#include <QList>

#include <vector>

namespace quillmere::test {

// Ingredient rows from names, where a leading '#' makes the row a section heading
// ("#For the sauce"); ids are "i0", "i1", ... in order.
QList<Ingredient> ingredientRows(const std::vector<const char*>& names);

// Step rows from instructions, the same '#' marking headings; ids are "s0", "s1", ...
QList<Step> stepRows(const std::vector<const char*>& instructions);

} // namespace quillmere::test
