#pragma once

#include "theme/brightness.h"

#include <QColor>

namespace quillmere {

// The app's own semantic colours, attached to every built theme. Views paint with these rather
// than with palette roles so that a custom theme reaches every control. A plain value.
struct AppColors {
    QColor accent;
    QColor onAccent;
    QColor canvas;
    QColor surface;
    QColor surfaceHigh;
    QColor ink;
    QColor inkSecondary;
    QColor inkMuted;
    QColor border;
    QColor error;
    QColor danger;

    // The set built from the theme's roles; the raised surfaces and the inks are derived.
    static AppColors fromRoles(const QColor& accent, const QColor& onAccent, const QColor& ink,
        const QColor& border, const QColor& canvas, const QColor& error, Brightness brightness);
    // The fallback set for a theme that carries none.
    static AppColors of(Brightness brightness);

    // Each colour interpolated towards other's by t; the set itself when other is null.
    AppColors lerp(const AppColors* other, double t) const;

    bool operator==(const AppColors&) const = default;
};

// The colour moved by amount in lightness: lighter in dark mode, darker in light mode.
QColor shiftLightness(const QColor& color, Brightness brightness, double amount);

} // namespace quillmere
