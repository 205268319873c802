#pragma once

#include <array>
#include <span>

namespace quillmere {

// One ingredient row of a starter recipe. A heading row carries only its name. Amounts are
// decimals written as text ("1.5", "0.25"), as the editor stores them.
struct DefaultIngredient {
    const char* name = "";
    const char* amount = nullptr;
    const char* unit = nullptr;
    bool heading = false;
};

// The nutrition of a whole starter recipe, nutrients in the units of NutritionData.
struct DefaultNutritionData {
    double calories = 0;
    double protein = 0;
    double fat = 0;
    double carbohydrates = 0;
    double fiber = 0;
    double sugar = 0;
    double saturatedFat = 0;
    double transFat = 0;
    double monounsaturatedFat = 0;
    double polyunsaturatedFat = 0;
    double sodium = 0;
    double potassium = 0;
    double calcium = 0;
    double iron = 0;
    double magnesium = 0;
    double phosphorus = 0;
    double zinc = 0;
    double copper = 0;
    double manganese = 0;
    double selenium = 0;
    double vitaminA = 0;
    double vitaminC = 0;
    double vitaminD = 0;
    double vitaminE = 0;
    double vitaminK = 0;
    double vitaminB1 = 0;
    double vitaminB2 = 0;
    double vitaminB3 = 0;
    double vitaminB5 = 0;
    double vitaminB6 = 0;
    double vitaminB12 = 0;
    double folate = 0;
    double choline = 0;
    double cholesterol = 0;
    double water = 0;
    int calculatedServings = 1;
};

// A built-in starter recipe. Category and course are English labels that the seeding maps to
// built-in ids. Texts are UTF-8.
struct DefaultRecipeData {
    const char* id = "";
    const char* title = "";
    const char* description = "";
    const char* servings = "";
    int prepTimeMinutes = 0;
    int cookTimeMinutes = 0;
    const char* category = "";
    const char* course = "";
    const char* notes = "";
    std::span<const DefaultIngredient> ingredients;
    std::span<const char* const> steps;
    DefaultNutritionData nutrition;
};

// An ingredient row of one starter recipe that stands for another starter recipe.
struct DefaultRecipeLink {
    const char* sourceRecipeId = "";
    const char* ingredientId = "";
    const char* linkedRecipeId = "";
};

// The thirteen starter recipes, in the order they are seeded, and the three sub-recipe links
// between them. Constant data; any thread.
const std::array<DefaultRecipeData, 13>& defaultRecipes();
const std::array<DefaultRecipeLink, 3>& defaultRecipeLinks();

} // namespace quillmere
