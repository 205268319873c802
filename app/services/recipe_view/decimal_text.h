#pragma once

#include <QString>

namespace quillmere {

// ECMAScript's toFixed(digits) with the trailing zeros after the point removed, and then the
// point when nothing is left after it: (1.50, 2) gives "1.5", (2.0, 2) "2", (0.0, 2) "0".
// The recipe view writes every scaled or converted number this way.
QString fixedWithoutTrailingZeros(double value, int digits);

} // namespace quillmere
