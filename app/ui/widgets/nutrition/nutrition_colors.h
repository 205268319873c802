#pragma once

#include "data/app_enums.h"

#include <QColor>

namespace quillmere {

// The four colours of a nutrition palette, shared by the nutrition panel and the palette
// swatches of the nutrition settings. A plain value.
struct NutritionColors {
    QColor protein;
    QColor carbohydrates;
    QColor fat;
    QColor calories;

    static NutritionColors of(NutritionPalette palette);

    bool operator==(const NutritionColors&) const = default;
};

} // namespace quillmere
