#pragma once

#include <QString>

namespace quillmere {

// How one ingredient line of a nutrition run came out, in the order the sheet sorts them.
enum class MatchStatus {
    matched,             // nutrition found with confidence
    uncertain,           // a weak food, a default amount, or a food rejected as a likely mismatch
    notFound,            // no food found
    error,               // processing the line failed
    linkedRecipe,        // taken from a linked sub-recipe
    linkedRecipeMissing, // linked to a recipe that has no nutrition
};

// "MatchStatus.matched" and so on.
QString matchStatusText(MatchStatus status);

} // namespace quillmere
