/*
 * Builds a full palette from three user colours. deriveFrom first passes the primary through
 * ensureReadable, then mixes the other colours from the adjusted primary, the accent, the
 * background, black and white. Both functions depend only on their arguments.
 */
#include "theme/theme_palette.h"

#include "theme/color_math.h"

#include <algorithm>

namespace quillmere {

namespace {

constexpr double kReadableContrast = 4.5;
constexpr double kLightnessStep = 0.05;
// Twenty steps of 0.05 cover the whole lightness range from 0 to 1.
constexpr int kMaxReadableSteps = 20;

} // namespace

QColor ensureReadable(const QColor& foreground, const QColor& background)
{
    if (color::contrastRatio(foreground, background) >= kReadableContrast)
        return foreground;
    const double step = color::luminance(background) > 0.5 ? -kLightnessStep : kLightnessStep;
    color::Hsl hsl = color::toHsl(foreground);
    QColor current = foreground;
    for (int i = 0; i < kMaxReadableSteps; ++i) {
        // Clamping yields exactly 0.0 or 1.0 at the ends, which makes the equality tests below
        // reliable. A lightness of 0.60 on white goes to 0.55, 0.50 and so on.
        hsl.lightness = std::clamp(hsl.lightness + step, 0.0, 1.0);
        current = color::fromHsl(hsl);
        if (color::contrastRatio(current, background) >= kReadableContrast
            || hsl.lightness == 0.0 || hsl.lightness == 1.0)
            break;
    }
    return current;
}

ThemePalette ThemePalette::deriveFrom(const QColor& background, const QColor& primary,
    const QColor& accent, bool dark)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QColor p = ensureReadable(primary, background);
    // Text follows the background's measured luminance, whereas surface and containers follow the
    // dark flag.
    const QColor text = color::luminance(background) > 0.5 ? color::mix(black, background, 0.15)
                                                           : color::mix(white, background, 0.15);
    const QColor secondary = color::mix(p, accent, 0.5);

    ThemePalette palette;
    palette.background = background;
    palette.surface = dark ? color::mix(background, white, 0.04) : color::mix(background, white, 0.5);
    palette.primary = p;
    palette.primaryContainer = dark ? color::mix(p, black, 0.6) : color::mix(p, white, 0.7);
    palette.secondary = secondary;
    palette.secondaryContainer
        = dark ? color::mix(secondary, black, 0.6) : color::mix(secondary, white, 0.7);
    palette.accent = accent;
    palette.titleText = text;
    palette.bodyText = text;
    // Judged on the adjusted primary, which may be much darker or lighter than the one passed in.
    palette.onPrimary = color::luminance(p) > 0.5 ? black : white;
    return palette;
}

} // namespace quillmere
