#pragma once

#include "ui/widgets/nutrition/nutrition_colors.h"
#include "ui/widgets/nutrition/nutrition_figures.h"

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace quillmere {

class AppLocalizations;
struct NutritionPanelInputs;

// What the nutrition panel shows for its inputs in one mode, as texts and numbers, so the
// widgets only lay it out. Made anew on every redraw; a plain value.
struct NutritionPanelContent {
    // One nutrient line of the donut's details or the bar list.
    struct NutrientLine {
        QString identifier;
        QString label;
        QString value; // with its unit: "680mg"
        std::optional<qint64> percent;
        bool isSubItem = false;
        QColor barColor; // only for bars with a percentage
    };
    // One of the donut's three figures beside it.
    struct MacroFigure {
        QString identifier;
        qint64 percent = 0;
        QString grams; // "62 g"
        QString label;
        QColor color;
    };

    bool isEmpty = true;
    QString title;
    std::optional<QString> chip; // only with more than one serving
    NutritionColors colors;

    // Donut view.
    NutritionFigures::MacroShares shares;
    qint64 calories = 0;
    std::vector<MacroFigure> macroFigures; // carbohydrates, fat, protein
    std::vector<NutrientLine> detailRows; // table order, outside the macro set

    // Bar view.
    std::optional<qint64> barCalories; // only when calories are set
    QString caloriesLabel;
    std::optional<QString> servingsCalories; // "2080 kcal total" / "520 kcal per serving"
    std::vector<NutrientLine> bars; // the shown set's order

    static NutritionPanelContent make(const NutritionPanelInputs& inputs, bool perServing,
        const AppLocalizations& catalogue, const QColor& primary);
};

} // namespace quillmere
