#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere {

// The servings text of a recipe follows the screen's scale factor: these read the number in it
// and write it scaled. Number texts are ECMAScript's (ASCII digits, fixed decimals rounded half
// away from zero). Pure functions, any thread.

// The first number in the servings text when it is above 0 ("4-6 servings" gives 4); none for
// no text, no number or 0. With base servings the scale controls speak in servings.
std::optional<double> baseServings(const std::optional<QString>& servingsText);

// Every number in the text multiplied by the scale and rounded to a whole number, one decimal
// only below one ("4-6 servings" at 1.25 gives "5-8 servings"); the text as it is at scale 1.
QString scaleServingsLabel(QStringView text, double scale);

// A factor with two decimals at most and no trailing zeros: 1.5 "1.5", 2.0 "2", 1.333 "1.33".
QString trimScale(double value);
// trimScale followed by "×": "1.5×".
QString formatScale(double value);

} // namespace quillmere
