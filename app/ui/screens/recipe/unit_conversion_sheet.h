#pragma once

#include "services/recipe_view/unit_converter.h"

#include <QWidget>

#include <functional>

class QPushButton;

namespace quillmere {

class AdaptiveSheet;
class TouchRow;

// The choice of how ingredient amounts are converted for display: metric to imperial, imperial
// to metric, and back to the original while a conversion is on. The marks show the mode as it
// was when the sheet opened; choosing the marked row turns conversion off. Every choice closes
// the sheet first and then reports the new mode; dismissing it changes nothing. Owned by its
// sheet; GUI thread.
class UnitConversionSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UnitConversionSheet)

public:
    UnitConversionSheet(UnitConversion current, std::function<void(UnitConversion)> choose, QWidget* parent = nullptr);

    // Opens the sheet over context's window as the adaptive sheet.
    static AdaptiveSheet* open(QWidget* context, UnitConversion current, std::function<void(UnitConversion)> choose);

    TouchRow* toImperialRow() const { return m_toImperial; }
    TouchRow* toMetricRow() const { return m_toMetric; }
    // Null while no conversion is on.
    QPushButton* resetButton() const { return m_reset; }
    bool isMarked(UnitConversion mode) const { return mode != UnitConversion::none && mode == m_current; }

private:
    void pick(UnitConversion next);

    UnitConversion m_current = UnitConversion::none;
    std::function<void(UnitConversion)> m_choose;
    TouchRow* m_toImperial = nullptr;
    TouchRow* m_toMetric = nullptr;
    QPushButton* m_reset = nullptr;
};

} // namespace quillmere
