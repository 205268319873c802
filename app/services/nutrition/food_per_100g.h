#pragma once

namespace quillmere {

// One row of the built-in food table: nine values per 100 g of the food. A constant.
struct FoodPer100g {
    double calories = 0;      // kcal
    double protein = 0;       // g
    double carbohydrates = 0; // g
    double fat = 0;           // g
    double fiber = 0;         // g
    double sugar = 0;         // g
    double sodium = 0;        // mg
    double saturatedFat = 0;  // g
    double cholesterol = 0;   // mg

    bool operator==(const FoodPer100g&) const = default;
};

} // namespace quillmere
