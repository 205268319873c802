/*
 * Maps each palette to four fixed opaque colours.
 */
#include "ui/widgets/nutrition/nutrition_colors.h"

namespace quillmere {

NutritionColors NutritionColors::of(NutritionPalette palette)
{
    const auto argb = [](QRgb value) { return QColor::fromRgba(value); };
    switch (palette) {
    case NutritionPalette::warm:
        // The values are in the order of the struct's fields: protein, carbohydrates, fat,
        // calories. Reordering those fields would swap colours without a compile error.
        return {argb(0xFFFFB74D), argb(0xFF26C6DA), argb(0xFFEC407A), argb(0xFFFFB74D)};
    case NutritionPalette::cool:
        return {argb(0xFF9CCC65), argb(0xFF5C6BC0), argb(0xFF26C6DA), argb(0xFF7986CB)};
    case NutritionPalette::mono:
        return {argb(0xFFFFB300), argb(0xFFFF8F00), argb(0xFFE65100), argb(0xFFFFB300)};
    // Classic leaves the switch for the return below, which also serves a value outside the listed
    // ones.
    case NutritionPalette::classic:
        break;
    }
    return {argb(0xFF66BB6A), argb(0xFF42A5F5), argb(0xFFFFA726), argb(0xFFFF7043)};
}

} // namespace quillmere
