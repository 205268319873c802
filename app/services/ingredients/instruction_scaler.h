#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace quillmere {

class JsRegExp;

// Scales the quantities written inside a step ("Add 2 cups of the stock") by a factor. A number
// is scaled only when a unit word or one of the recipe's ingredient words follows it; times,
// temperatures, sizes, percentages, "Step 2:" and numbers right after "(" stay. Ranges come out
// in whole numbers ("4-6", "~4"); units in step text are never promoted.
QString scaleInstructionText(QStringView stepText, const QStringList& ingredientLines, double factor);

// The pattern of a quantity in step text: named groups "low" and "high" for a range, "single"
// for one amount; a quantity never follows a word character, a dot or a slash.
const JsRegExp& stepQuantityPattern();

} // namespace quillmere
