#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere {

class AppLocalizations;

// What the cook bar and the scale sheet show and do, as plain values, so the widgets only draw
// them. With base servings in the servings text the controls speak in whole servings, without
// them in factors. Pure functions, any thread.

// Whether the scale differs from 1 enough to be drawn as scaled (more than 0.001).
bool isNoticeablyScaled(double scale);

// The cook bar's label: the scaled servings text, or the factor ("1.5×") when there is none.
QString cookBarLabel(const std::optional<QString>& servingsText, double scale);

// Minus is offered while more than one serving is left, or, without base servings, while the
// factor is above 0.5.
bool cookBarCanDecrease(const std::optional<QString>& servingsText, double scale);

// The scale after one press of minus (step −1) or plus (+1): with base servings the whole
// servings shown, one more or less, within [1, 999], the factor kept to 4 decimals; without them
// ±0.5 within [0.5, 8].
double cookBarStep(const std::optional<QString>& servingsText, double scale, int step);

// The sheet starts from the screen's scale when that is above 0, else from 1.
double scaleSheetStart(double screenScale);

// A value chosen in the sheet, within [0.25, 100] and kept to 2 decimals.
double applySheetScale(double value);

struct ScaleSlider {
    double minimum = 0.25;
    double maximum = 8.0;
    double value = 1.0;
    // Steps of 0.25 between minimum and maximum, at least 1 and at most 400.
    int divisions = 31;

    bool operator==(const ScaleSlider&) const = default;
};

// The slider runs to 8, or to the scale itself when that is larger.
ScaleSlider scaleSlider(double scale);

// The custom value typed in the sheet's dialog: a decimal number above 0 and at most 100, else
// none ("2,5", "0", "150" and letters give none).
std::optional<double> parseCustomScale(QStringView text);

struct ScaleChip {
    QString label;
    // The factor a tap applies; none for the chip that opens the custom dialog.
    std::optional<double> preset;
    bool selected = false;

    bool operator==(const ScaleChip&) const = default;
};

// The preset chips 0.5, 1, 1.5, 2 and 3, then "Custom", selected when no preset is.
QList<ScaleChip> scaleSheetChips(double scale, const AppLocalizations& l10n);

// The sheet's headline ("6 servings", or "1.5×" and "1x (Original)" without base servings).
QString scaleSheetHeadline(const std::optional<QString>& servingsText, double scale,
    const AppLocalizations& l10n);
// The line under it ("1.5× · Original: 4", or the hint to adjust quantities).
QString scaleSheetSubline(const std::optional<QString>& servingsText, double scale,
    const AppLocalizations& l10n);

} // namespace quillmere
