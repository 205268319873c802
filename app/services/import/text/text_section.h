#pragma once

#include <QString>

namespace quillmere {

// The part of a recipe text the structured parser is in, in the order a recipe usually runs.
// `Unknown` is before any header, where lines are classified by their scores.
enum class TextSection { Unknown, Ingredients, Instructions, Notes };

// "TextSection." and the value's name, for diagnostics.
QString textSectionName(TextSection section);

} // namespace quillmere
