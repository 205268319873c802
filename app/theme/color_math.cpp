#include "theme/color_math.h"

#include <algorithm>
#include <cmath>

namespace quillmere::color {

namespace {

double channelToLinear(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double hueToChannel(double p, double q, double t)
{
    if (t < 0.0)
        t += 1.0;
    if (t > 1.0)
        t -= 1.0;
    if (t < 1.0 / 6.0)
        return p + (q - p) * 6.0 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3.0)
        return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    return p;
}

} // namespace

Hsl toHsl(const QColor& color)
{
    const QColor rgb = color.toRgb();
    const double r = rgb.redF();
    const double g = rgb.greenF();
    const double b = rgb.blueF();
    const double maxC = std::max({r, g, b});
    const double minC = std::min({r, g, b});
    const double delta = maxC - minC;
    Hsl hsl;
    hsl.alpha = rgb.alphaF();
    hsl.lightness = (maxC + minC) / 2.0;
    if (delta == 0.0)
        return hsl;
    hsl.saturation = delta / (1.0 - std::abs(2.0 * hsl.lightness - 1.0));
    double hue = 0.0;
    if (maxC == r)
        hue = std::fmod((g - b) / delta, 6.0);
    else if (maxC == g)
        hue = (b - r) / delta + 2.0;
    else
        hue = (r - g) / delta + 4.0;
    hue *= 60.0;
    if (hue < 0.0)
        hue += 360.0;
    hsl.hue = hue;
    hsl.saturation = std::clamp(hsl.saturation, 0.0, 1.0);
    return hsl;
}

QColor fromHsl(const Hsl& hsl)
{
    const double l = std::clamp(hsl.lightness, 0.0, 1.0);
    const double s = std::clamp(hsl.saturation, 0.0, 1.0);
    const double h = std::fmod(std::fmod(hsl.hue, 360.0) + 360.0, 360.0) / 360.0;
    double r = l;
    double g = l;
    double b = l;
    if (s > 0.0) {
        const double q = l < 0.5 ? l * (1.0 + s) : l + s - l * s;
        const double p = 2.0 * l - q;
        r = hueToChannel(p, q, h + 1.0 / 3.0);
        g = hueToChannel(p, q, h);
        b = hueToChannel(p, q, h - 1.0 / 3.0);
    }
    return QColor::fromRgbF(float(r), float(g), float(b), float(std::clamp(hsl.alpha, 0.0, 1.0)));
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    const auto lerp = [t](double from, double to) { return float(from + (to - from) * t); };
    return QColor::fromRgbF(lerp(x.redF(), y.redF()), lerp(x.greenF(), y.greenF()),
        lerp(x.blueF(), y.blueF()), lerp(x.alphaF(), y.alphaF()));
}

QColor withOpacity(const QColor& color, double opacity)
{
    QColor result = color.toRgb();
    result.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return result;
}

QColor withLightness(const QColor& color, double lightness)
{
    Hsl hsl = toHsl(color);
    hsl.lightness = std::clamp(lightness, 0.0, 1.0);
    return fromHsl(hsl);
}

QColor rotateHue(const QColor& color, double degrees)
{
    Hsl hsl = toHsl(color);
    hsl.hue = std::fmod(std::fmod(hsl.hue + degrees, 360.0) + 360.0, 360.0);
    return fromHsl(hsl);
}

double luminance(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * channelToLinear(rgb.redF()) + 0.7152 * channelToLinear(rgb.greenF())
        + 0.0722 * channelToLinear(rgb.blueF());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace quillmere::color
