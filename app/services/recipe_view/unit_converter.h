#pragma once

#include "data/app_enums.h"
#include "services/ingredients/ingredient_scaler.h"

#include <QString>
#include <QStringView>

namespace quillmere {

// How the recipe screen shows ingredient amounts; held by the screen, never stored.
enum class UnitConversion { none, toMetric, toImperial };

// Converts one ingredient line's amount between metric and US units for display only. "oz" is
// always a weight (a fluid measure is "fl oz"); ranges, words and unknown units stay as written.
// No state; any thread.
class UnitConverter {
public:
    // The amount and unit to show; both unchanged when there is nothing to convert.
    static ScaledQuantity convert(QStringView amount, QStringView unit, UnitConversion mode);

    // A converted value: whole from 10 up, else 1 to 4 decimals by size, no trailing zeros.
    static QString formatConverted(double value);
};

// A fresh recipe screen converts towards the user's measurement system.
UnitConversion initialUnitConversion(MeasurementSystem system);

// The conversion choice: picking the mode that is on turns conversion off, another mode turns on.
UnitConversion chooseUnitConversion(UnitConversion current, UnitConversion chosen);

} // namespace quillmere
