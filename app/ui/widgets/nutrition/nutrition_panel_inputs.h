#pragma once

#include "data/app_enums.h"
#include "models/nutrition_data.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quillmere {

// Everything the nutrition panel shows, handed in by its owner (the recipe screen, the settings
// preview); the panel reads nothing itself. A plain value.
struct NutritionPanelInputs {
    std::optional<NutritionData> nutrition;
    // As the user typed it ("4 servings").
    std::optional<QString> servingsText;
    double scale = 1.0;
    NutritionChartStyle chartStyle = NutritionChartStyle::donut;
    NutritionPalette palette = NutritionPalette::classic;
    // The shown nutrient identifiers, in the user's order.
    QStringList enabledNutrients;
    bool showSettingsLink = true;
    // Run when the empty panel is tapped; none leaves the empty panel inert.
    std::function<void()> onCalculate;
};

} // namespace quillmere
