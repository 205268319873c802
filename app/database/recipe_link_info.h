#pragma once

#include "database/schema_rows.h"

namespace quillmere {

// One sub-recipe of an ingredient line: the linked recipe (always a live one) and how much of
// it the line stands for (1.0 = the whole recipe once). A plain value.
struct RecipeLinkInfo {
    Recipe recipe;
    double scale = 1.0;
    bool operator==(const RecipeLinkInfo&) const = default;
};

} // namespace quillmere
