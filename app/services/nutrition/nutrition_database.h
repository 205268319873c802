#pragma once

#include "services/nutrition/food_per_100g.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace quillmere {

// The built-in table of common foods that answers many ingredient lines without the food
// service: 459 lower-case names in a fixed order (the order breaks ties), each pointing at one
// row of values per 100 g; synonyms share a row. The rows are generated from USDA SR24 by
// tools/usda_sr and compiled in. Pure; any thread.
class NutritionDatabase {
public:
    struct Entry {
        const char16_t* name;
        const FoodPer100g* row;
    };
    struct Match {
        QString name;
        FoodPer100g row;
    };

    // Every name in table order.
    static std::span<const Entry> entries();

    // The longest table name inside the lower-cased name, else inside its stripped form, else the
    // longest table name containing one of the stripped form's words of 3 or more letters; table
    // order breaks ties.
    static std::optional<Match> findMatch(QStringView name);
};

// Whether a row that findMatch gave is not the ingredient after all: the table name has a form
// word the ingredient lacks ("garlic" against "garlic powder"), or a longer word with nothing
// like it in the ingredient ("ribeye steak" against "flank steak").
bool isLikelyBadLocalMatch(QStringView ingredientName, QStringView tableName);

} // namespace quillmere
