#pragma once

#include <QString>

#include <array>

namespace quillmere {

// One illustrated page of the book introduction: display text only, never read from or
// written to the library. Texts are UTF-8.
struct BookRecipe {
    const char* title = "";
    const char* subtitle = "";
    // Under "assets/images/default_recipes/".
    const char* picture = "";
    std::array<const char*, 8> ingredients{};
    // The opening of the method; it ends in "...".
    const char* excerpt = "";
};

// The ten pages, in the order the book turns them. Constant data; any thread.
const std::array<BookRecipe, 10>& bookRecipes();

// Greedy subtractive Roman numerals; empty below 1.
QString romanNumeral(int n);

} // namespace quillmere
