#pragma once

#include <QList>
#include <QString>

namespace quillmere {

class AppLocalizations;

// Texts of cooking mode that are made from numbers. Pure functions, any thread.

// "Step 1 / 4", followed at a scale other than 1 by "  ·  " and the factor with "x"; the
// factor is ECMAScript's shortest text with ".0" on whole numbers ("2.0x", "1.5x").
QString cookingStepLine(const AppLocalizations& l10n, int number, int stepCount, double scale);

struct TimerPreset {
    QString label;
    int seconds = 0;

    bool operator==(const TimerPreset&) const = default;
};

// The timer picker's seven chips, 1 minute to 1 hour.
QList<TimerPreset> timerPresets(const AppLocalizations& l10n);

} // namespace quillmere
