/*
 * Derives the tones from the theme's colours: the fills and hairlines are ink or accent at low
 * opacity, while the chrome tone is an HSL-darkened canvas.
 */
#include "ui/widgets/chrome_tones.h"

#include "theme/color_math.h"
#include "theme/theme_context.h"

#include <QWidget>

#include <algorithm>

namespace quillmere {

QColor withOpacity(const QColor& color, double opacity)
{
    QColor out = color;
    out.setAlphaF(float(color.alphaF() * opacity));
    return out;
}

ChromeTones ChromeTones::of(const AppColors& colors)
{
    return {withOpacity(colors.ink, 0.09), withOpacity(colors.ink, 0.055),
        withOpacity(colors.accent, 0.13)};
}

ChromeTones ChromeTones::of(const QWidget* widget)
{
    return of(appColors(widget));
}

QColor ChromeTones::chrome(const AppColors& colors, Brightness brightness)
{
    color::Hsl hsl = color::toHsl(colors.canvas);
    // A light canvas at lightness 0.98 becomes 0.935; the clamp stops a near-black one at 0.
    hsl.lightness = std::clamp(hsl.lightness - (brightness == Brightness::dark ? 0.035 : 0.045), 0.0, 1.0);
    return color::fromHsl(hsl);
}

QColor chromeColor(const QWidget* widget)
{
    // Without a theme the palette's window colour decides: a lightness under 128 counts as dark.
    const auto theme = themeOf(widget);
    const Brightness brightness = theme ? theme->brightness
        : (widget->palette().color(QPalette::Window).lightness() < 128 ? Brightness::dark : Brightness::light);
    return ChromeTones::chrome(appColors(widget), brightness);
}

} // namespace quillmere
