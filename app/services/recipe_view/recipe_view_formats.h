#pragma once

#include <QString>

#include <optional>

namespace quillmere {

class AppLocalizations;

// Short number and time texts of the recipe views.

// Minutes as the catalogue's "45 min", or as "2h" or "1h 30m" (unit signs); the facts card leaves
// a fact out when this is empty (none, 0 or negative minutes).
QString formatFactMinutes(std::optional<qint64> minutes, const AppLocalizations& l10n);

// The shared recipe view's time chips: the same forms for minutes above 0.
QString formatShortMinutes(qint64 minutes, const AppLocalizations& l10n);

// A nutrient amount: whole from 100 up (halves away from zero), else 1 decimal from 10 and 2
// below, without trailing zeros: 123.6 "124", 12.0 "12", 0.333 "0.33", 0 "0".
QString formatNutrientNumber(double value);

} // namespace quillmere
