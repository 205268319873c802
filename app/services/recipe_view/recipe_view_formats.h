#pragma once

#include <QString>

#include <optional>

namespace quillmere {

// Short number and time texts of the recipe views. Fixed English forms, not catalogue texts.

// Minutes as "45 min", "2h" or "1h 30m"; the facts card leaves a fact out when this is empty
// (none, 0 or negative minutes).
QString formatFactMinutes(std::optional<qint64> minutes);

// The shared recipe view's time chips: the same forms for minutes above 0.
QString formatShortMinutes(qint64 minutes);

// A nutrient amount: whole from 100 up (halves away from zero), else 1 decimal from 10 and 2
// below, without trailing zeros: 123.6 "124", 12.0 "12", 0.333 "0.33", 0 "0".
QString formatNutrientNumber(double value);

} // namespace quillmere
