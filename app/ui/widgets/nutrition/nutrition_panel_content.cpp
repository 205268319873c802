/*
 * Turns the panel's inputs into the texts, numbers and colours of both views in one pass. The
 * servings are parsed and scaled first, then the record is converted to the amounts of the chosen
 * mode, and nearly everything after that reads those amounts. The donut part and the bar part are
 * both filled on each call, whichever view is used. The number rules come from NutritionFigures;
 * this code decides what is listed and in which order.
 */
#include "ui/widgets/nutrition/nutrition_panel_content.h"

#include "l10n/app_localizations.h"
#include "services/nutrition/nutrient_descriptors.h"
#include "ui/widgets/nutrition/nutrition_panel_inputs.h"

namespace quillmere {

namespace {

using NutrientLine = NutritionPanelContent::NutrientLine;

// Shared by the detail rows and the bars, so a nutrient reads the same in both views. Without a
// daily value there is no percentage, and the bar colour stays an invalid QColor.
NutrientLine lineOf(const NutrientInfo& info, double amount, const AppLocalizations& catalogue,
    const NutritionColors& colors, const QColor& primary)
{
    NutrientLine line;
    line.identifier = info.identifier;
    line.label = localizedNutrientLabel(info.identifier, catalogue);
    line.value = NutritionFigures::amountWithUnit(amount, info.unit);
    line.percent = NutritionFigures::dailyValuePercent(amount, info);
    line.isSubItem = info.isSubItem;
    if (line.percent)
        line.barColor = NutritionFigures::barColor(info.identifier, *line.percent, colors, primary);
    return line;
}

// An unset amount reads "0 g", since the three macro figures are listed even when the record lacks
// them.
QString grams(std::optional<double> amount)
{
    return QString::number(NutritionFigures::wholeNumber(amount.value_or(0))) + QStringLiteral(" g");
}

} // namespace

NutritionPanelContent NutritionPanelContent::make(const NutritionPanelInputs& inputs, bool perServing,
    const AppLocalizations& catalogue, const QColor& primary)
{
    NutritionPanelContent content;
    content.colors = NutritionColors::of(inputs.palette);
    content.isEmpty = NutritionFigures::isEmpty(inputs.nutrition);
    // Only the colours and the empty flag are filled at this point. Returning here also guards the
    // dereference of the record further down.
    if (content.isEmpty)
        return content;

    const std::optional<int> parsed = NutritionFigures::parsedServings(inputs.servingsText);
    const std::optional<int> effective = NutritionFigures::effectiveServings(parsed, inputs.scale);
    // Goes by the recipe's own count, not the scaled one: a recipe for 1 scaled to 4 gets no chip.
    const bool hasServings = parsed && *parsed > 1;
    content.title = perServing && hasServings ? catalogue.perServing() : catalogue.nutritionTotalLabel();
    if (hasServings) {
        // The scaled count can be missing although the parsed one is there, when it does not fit
        // into an int; the chip then gets an empty count.
        const QString count = effective ? QString::number(*effective) : QString();
        content.chip = perServing ? catalogue.nutritionServingsChipOne(count) : catalogue.nutritionServingsChipAll(count);
    }

    const NutritionData shown = NutritionFigures::shownAmounts(*inputs.nutrition, parsed, inputs.scale, perServing);

    content.shares = NutritionFigures::macroShares(shown.protein, shown.carbohydrates, shown.fat);
    content.calories = NutritionFigures::wholeNumber(shown.calories.value_or(0));
    // Each share is rounded by itself, so the three need not add up to 100: equal thirds give 33,
    // 33 and 33.
    const auto percentOf = [](double share) { return NutritionFigures::wholeNumber(share * 100); };
    content.macroFigures = {
        {QStringLiteral("carbohydrates"), percentOf(content.shares.carbohydrates), grams(shown.carbohydrates),
            catalogue.nutrientCarbs(), content.colors.carbohydrates},
        {QStringLiteral("fat"), percentOf(content.shares.fat), grams(shown.fat), catalogue.nutrientFat(),
            content.colors.fat},
        {QStringLiteral("protein"), percentOf(content.shares.protein), grams(shown.protein), catalogue.nutrientProtein(),
            content.colors.protein},
    };
    // Walks the table, so the rows keep its order whatever the order of the enabled set. A
    // nutrient the record leaves unset gets no row.
    for (const NutrientInfo& info : nutrientTable()) {
        if (NutritionFigures::inMacroSet(info.identifier) || !inputs.enabledNutrients.contains(info.identifier))
            continue;
        if (const std::optional<double> amount = NutritionFigures::amountOf(shown, info.identifier))
            content.detailRows.push_back(lineOf(info, *amount, catalogue, content.colors, primary));
    }

    content.caloriesLabel = localizedNutrientLabel(u"calories", catalogue);
    // Here unset and 0 differ: the donut's calories fall back to 0, while the bar view's stay
    // unset and its header is left out.
    if (shown.calories) {
        content.barCalories = content.calories;
        // Both lines count the servings the chip shows, so they agree with it at any scale.
        if (parsed && *parsed > 0 && effective && *effective > 0) {
            // Shows the figure of the other mode. With 500 kcal per serving and 6 servings after
            // scaling, it is 3000 in all, and the other way round 3000 / 6 gives 500. The
            // unrounded calories are used, so a rounding error is not multiplied.
            content.servingsCalories = perServing
                ? catalogue.nutritionKcalTotal(NutritionFigures::wholeNumber(*shown.calories * *effective))
                : catalogue.nutritionKcalPerServing(NutritionFigures::wholeNumber(*shown.calories / *effective));
        }
    }
    // Here the enabled set gives the order, and the macros are included. Calories are passed over
    // because they have their own header, and identifiers without a descriptor are skipped.
    for (const QString& identifier : inputs.enabledNutrients) {
        if (identifier == u"calories")
            continue;
        const std::optional<NutrientInfo> info = getNutrientInfo(identifier);
        if (!info)
            continue;
        if (const std::optional<double> amount = NutritionFigures::amountOf(shown, identifier))
            content.bars.push_back(lineOf(*info, *amount, catalogue, content.colors, primary));
    }
    return content;
}

} // namespace quillmere
