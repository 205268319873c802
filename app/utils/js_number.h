#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere {

// ECMAScript's Number.prototype.toString(): shortest round-trip digits, "1e+21" above 1e21,
// "NaN", "Infinity", "-0" printed as "0".
QString jsNumberToString(double value);

// ECMAScript's Number.prototype.toFixed(digits): rounds the exact binary value half away from
// zero (1.125 -> "1.13", 1.005 -> "1.00"), falls back to toString at 1e21 and above.
QString jsToFixed(double value, int digits);

// Whether a double holds a whole number that JSON would write without a fraction.
bool isIntegral(double value);

// A strict decimal parser: optional sign, digits with an optional fraction and exponent, nothing
// else (no locale, no hex, no "inf", no surrounding spaces). None when the text is not such a number.
// ".5" and "5." read as numbers, as in a JavaScript number literal; a value beyond the double
// range reads as infinity, one below it as zero.
std::optional<double> parseDecimal(QStringView text);

} // namespace quillmere
