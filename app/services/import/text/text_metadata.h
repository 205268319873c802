#pragma once

#include <QString>

#include <optional>

namespace quillmere {

// What one metadata line of a recipe text ("Serves 4", "Prep time: 20 min") gives. A value
// exists only when at least one field is present. Numbers are read with checked arithmetic, so
// an absurd one costs that field, not the parse.
struct TextMetadata {
    // A single number from 1 to 50, or a range such as "4-6" as written.
    std::optional<QString> servings;
    std::optional<int> prepTimeMinutes;
    std::optional<int> cookTimeMinutes;

    bool operator==(const TextMetadata&) const = default;
};

} // namespace quillmere
