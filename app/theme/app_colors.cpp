/*
 * Derives the app's semantic colours from a few theme roles, supplies a fallback set per
 * brightness and blends two sets. Both ways of building a set end in fromRoles, so the derived
 * surfaces and inks follow one rule.
 */
#include "theme/app_colors.h"

#include "theme/color_math.h"

namespace quillmere {

// With amount 0.05, a lightness of 0.10 becomes 0.15 in dark mode, and 0.90 becomes 0.85 in light
// mode.
QColor shiftLightness(const QColor& color, Brightness brightness, double amount)
{
    const double lightness = color::toHsl(color).lightness;
    return color::withLightness(
        color, brightness == Brightness::dark ? lightness + amount : lightness - amount);
}

AppColors AppColors::fromRoles(const QColor& accent, const QColor& onAccent, const QColor& ink,
    const QColor& border, const QColor& canvas, const QColor& error, Brightness brightness)
{
    const bool dark = brightness == Brightness::dark;
    AppColors colors;
    colors.accent = accent;
    colors.onAccent = onAccent;
    colors.canvas = canvas;
    colors.surface = shiftLightness(canvas, brightness, 0.05);
    // Shifted from the canvas, not from surface, so 0.10 is the whole distance.
    colors.surfaceHigh = shiftLightness(canvas, brightness, 0.10);
    colors.ink = ink;
    colors.inkSecondary = color::withOpacity(ink, 0.72);
    colors.inkMuted = color::withOpacity(ink, 0.55);
    colors.border = border;
    colors.error = error;
    // Depends on brightness alone; the theme's error role does not change it.
    colors.danger = color::fromArgb(dark ? 0xFFE53935 : 0xFFD32F2F);
    return colors;
}

AppColors AppColors::of(Brightness brightness)
{
    const bool dark = brightness == Brightness::dark;
    const QColor ink = color::fromArgb(dark ? 0xFFF0E7DC : 0xFF3A2E24);
    return fromRoles(color::fromArgb(dark ? 0xFFEA943A : 0xFFD4782A), QColor(Qt::white), ink,
        color::withOpacity(ink, dark ? 0.40 : 0.30), color::fromArgb(dark ? 0xFF1A140E : 0xFFFCEEDE),
        color::fromArgb(dark ? 0xFFCF6679 : 0xFFB00020), brightness);
}

AppColors AppColors::lerp(const AppColors* other, double t) const
{
    if (!other)
        return *this;
    const auto m = [t](const QColor& a, const QColor& b) { return color::mix(a, b, t); };
    // Filled by position, so the order must match the member declarations in AppColors.
    return AppColors{m(accent, other->accent), m(onAccent, other->onAccent),
        m(canvas, other->canvas), m(surface, other->surface), m(surfaceHigh, other->surfaceHigh),
        m(ink, other->ink), m(inkSecondary, other->inkSecondary), m(inkMuted, other->inkMuted),
        m(border, other->border), m(error, other->error), m(danger, other->danger)};
}

} // namespace quillmere
