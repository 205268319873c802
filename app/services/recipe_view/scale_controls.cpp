/*
 * Works out the labels, limits and next values for changing a recipe's scale, from the cook bar in
 * steps and from the sheet by slider, chip or typed number. The caller holds the scale: each
 * function takes the current one and returns a text, a description of a control or a new scale.
 * Where the unit matters, baseServings picks the branch, servings when the text holds a usable
 * number and bare factors otherwise.
 */
#include "services/recipe_view/scale_controls.h"

#include "l10n/app_localizations.h"
#include "services/recipe_view/servings_scaling.h"
#include "utils/js_number.h"
#include "utils/js_string.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quillmere {
namespace {

// Written with the given decimals and read back, as the factor is kept.
double roundedTo(double value, int digits)
{
    // Should the written text not parse, the value comes back unrounded.
    return parseDecimal(jsToFixed(value, digits)).value_or(value);
}

} // namespace

bool isNoticeablyScaled(double scale)
{
    return std::abs(scale - 1.0) > 0.001;
}

QString cookBarLabel(const std::optional<QString>& servingsText, double scale)
{
    // Blank text counts as none, while a text without any number is shown as written.
    if (servingsText && !jsTrim(*servingsText).isEmpty())
        return scaleServingsLabel(*servingsText, scale);
    return formatScale(scale);
}

bool cookBarCanDecrease(const std::optional<QString>& servingsText, double scale)
{
    if (const std::optional<double> base = baseServings(servingsText))
        return *base * scale > 1.0001;
    return scale > 0.5001;
}

double cookBarStep(const std::optional<QString>& servingsText, double scale, int step)
{
    if (const std::optional<double> base = baseServings(servingsText)) {
        // Whole servings: a scale from the sheet that gives 5.2 steps to 6 or 4.
        const double servings = std::clamp(std::round(*base * scale) + step, 1.0, 999.0);
        // With base 4 and scale 1.3, 5.2 rounds to 5 and plus gives 6 / 4 = 1.5. With base 3, four
        // servings are kept as 1.3333, and the rounding on the next press brings 3.9999 back to 4.
        return roundedTo(servings / *base, 4);
    }
    return std::clamp(scale + 0.5 * step, 0.5, 8.0);
}

double scaleSheetStart(double screenScale)
{
    return screenScale > 0 ? screenScale : 1.0;
}

double applySheetScale(double value)
{
    // Both bounds have at most two decimals, so rounding after the clamp cannot leave the range.
    return roundedTo(std::clamp(value, 0.25, 100.0), 2);
}

ScaleSlider scaleSlider(double scale)
{
    ScaleSlider slider;
    // The maximum is stretched before the clamp, which would otherwise pull a large scale back to
    // 8. At 12 the slider spans 11.75 and gets 47 divisions.
    slider.maximum = scale > 8.0 ? scale : 8.0;
    slider.value = std::clamp(scale, slider.minimum, slider.maximum);
    const double steps = std::round((slider.maximum - slider.minimum) / 0.25);
    slider.divisions = int(std::clamp(steps, 1.0, 400.0));
    return slider;
}

std::optional<double> parseCustomScale(QStringView text)
{
    const std::optional<double> value = parseDecimal(jsTrim(text));
    // Written as negated comparisons so that NaN, for which each comparison is false, is refused
    // too.
    if (!value || !(*value > 0) || !(*value <= 100))
        return std::nullopt;
    return value;
}

QList<ScaleChip> scaleSheetChips(double scale, const AppLocalizations& l10n)
{
    static constexpr std::array kPresets = {0.5, 1.0, 1.5, 2.0, 3.0};
    QList<ScaleChip> chips;
    bool anySelected = false;
    for (double preset : kPresets) {
        ScaleChip chip;
        chip.label = preset == 1.0 ? l10n.scaleOriginalLabel() : formatScale(preset);
        chip.preset = preset;
        // The presets lie at least 0.5 apart, so this tolerance can select one chip at most.
        chip.selected = std::abs(scale - preset) < 0.001;
        anySelected = anySelected || chip.selected;
        chips.append(chip);
    }
    chips.append(ScaleChip {l10n.scaleCustom(), std::nullopt, !anySelected});
    return chips;
}

QString scaleSheetHeadline(const std::optional<QString>& servingsText, double scale,
    const AppLocalizations& l10n)
{
    if (const std::optional<double> base = baseServings(servingsText)) {
        const double servings = *base * scale;
        // 4 servings at 1.3 read "5.2" here, while the cook bar's label rounds them to "5".
        const QString number = isIntegral(servings) ? jsToFixed(servings, 0) : jsToFixed(servings, 1);
        return number + u' ' + l10n.servingsUnit();
    }
    return scale == 1.0 ? l10n.scaleOriginalLabel() : formatScale(scale);
}

QString scaleSheetSubline(const std::optional<QString>& servingsText, double scale,
    const AppLocalizations& l10n)
{
    // baseServings gives none for an absent text, so the dereference below is valid.
    if (baseServings(servingsText))
        return formatScale(scale) + QStringLiteral(" \u00B7 ") + l10n.scaleOriginal(*servingsText);
    return l10n.scaleAdjustQuantities();
}

} // namespace quillmere
