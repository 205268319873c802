#pragma once

#include <QString>
#include <QStringView>

namespace quillmere {

// Writes an amount the way cooks read it: whole numbers and vulgar fractions ("2", "½", "1 ¾"),
// one decimal place where no fraction is near ("0.1"). Amounts that are not finite give an empty
// text, so a label built from it simply has no amount.
QString formatAmount(double amount);

// Writes an amount for display beside its unit, the one way every screen writes one: metric
// weights and volumes (g, kg, ml, cl, l) in decimals, whole from 10 up, else one decimal from 1
// and two below ("250", "1.5", "0.25"); every other unit, and none, as formatAmount does
// ("1 ½", "¾"), since cups and spoons are measured in fractions.
QString formatAmountFor(double amount, QStringView unit);

// Whether an amount lies near a whole number or near one of the fractions formatAmount writes,
// so that dividing into a larger unit still reads cleanly.
bool isCleanFraction(double amount);

// Rounds to the nearest whole number with halves away from zero, and writes such a whole number
// without ever casting it to an integer type (amounts may be huge).
double roundHalfAwayFromZero(double value);
QString wholeNumberText(double wholeValue);

} // namespace quillmere
