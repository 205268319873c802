#pragma once

#include <span>

namespace quillmere {

// The aisle groups of the ingredient picture table, in the order they first appear in it.
enum class IngredientAisle {
    dairyEggsFridge,
    meatSeafood,
    produce,
    herbsSpices,
    pantry,
    floursSugars,
    nutsSeeds,
    baking,
    beverages,
    frozen,
    snacks,
};

// One row of the constant table behind IngredientImages: the key, its emoji, the base name of its
// picture under assets/ingredients/ and its aisle.
struct IngredientImageRow {
    const char16_t* key;
    const char16_t* emoji;
    const char* picture;
    IngredientAisle aisle;
};

std::span<const IngredientImageRow> ingredientImageRows();

} // namespace quillmere
