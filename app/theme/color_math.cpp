/*
 * Converts colours between QColor and the HSL and HSV structs, and builds the palette arithmetic
 * on top. withLightness() and rotateHue() make a round trip through toHsl() and fromHsl(),
 * changing one component and carrying the others along, while mix() and luminance() work on the
 * RGB components directly. Both models take their hue from hueDegrees(), and both treat a grey as
 * a case of its own before calling it.
 */
#include "theme/color_math.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "utils/js_string.h"

namespace quillmere::color {

namespace {

// Undoes the sRGB gamma, with a straight line near black and a power curve above it; the weights
// in luminance() hold for linear light only. A component of 0.5 becomes about 0.214.
double channelToLinear(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Gives one RGB channel from its place t on the hue circle, in turns: it climbs from p to q in the
// first sixth, stays at q up to one half, falls back to p by two thirds and rests there. fromHsl()
// shifts t by at most a third, so a single wrap is enough.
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

// The hue both colour models share, in degrees [0, 360); `delta` is max − min and not 0.
double hueDegrees(double r, double g, double b, double maxC, double delta)
{
    double hue = 0.0;
    if (maxC == r)
        hue = std::fmod((g - b) / delta, 6.0);
    else if (maxC == g)
        hue = (b - r) / delta + 2.0;
    else
        hue = (r - g) / delta + 4.0;
    hue *= 60.0;
    // std::fmod keeps the sign, so a red that leans to blue is negative here: (1, 0, 0.5) gives
    // -0.5, then -30, and is returned as 330.
    return hue < 0.0 ? hue + 360.0 : hue;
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
    // Hue and saturation stay 0 for a grey; going on would divide by zero.
    if (delta == 0.0)
        return hsl;
    // The divisor is the widest spread possible at this lightness. It is above 0, since unequal
    // channels put the lightness strictly between 0 and 1.
    hsl.saturation = delta / (1.0 - std::abs(2.0 * hsl.lightness - 1.0));
    hsl.hue = hueDegrees(r, g, b, maxC, delta);
    hsl.saturation = std::clamp(hsl.saturation, 0.0, 1.0);
    return hsl;
}

QColor fromHsl(const Hsl& hsl)
{
    const double l = std::clamp(hsl.lightness, 0.0, 1.0);
    const double s = std::clamp(hsl.saturation, 0.0, 1.0);
    // The second std::fmod is for negative hues: -30 becomes 330, and 330 stays as it is.
    const double h = std::fmod(std::fmod(hsl.hue, 360.0) + 360.0, 360.0) / 360.0;
    double r = l;
    double g = l;
    double b = l;
    if (s > 0.0) {
        // q is the highest channel and p the lowest, with l midway between them: l = 0.5 and s = 1
        // give 1 and 0.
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
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05
    // keeps black from dividing by zero; black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Hsv toHsv(const QColor& color)
{
    const QColor rgb = color.toRgb();
    const double r = rgb.redF();
    const double g = rgb.greenF();
    const double b = rgb.blueF();
    const double maxC = std::max({r, g, b});
    const double delta = maxC - std::min({r, g, b});
    Hsv hsv;
    hsv.alpha = rgb.alphaF();
    hsv.value = maxC;
    if (delta == 0.0)
        return hsv;
    hsv.saturation = delta / maxC;
    hsv.hue = hueDegrees(r, g, b, maxC, delta);
    return hsv;
}

QColor fromHsv(const Hsv& hsv)
{
    const double value = std::clamp(hsv.value, 0.0, 1.0);
    const double chroma = value * std::clamp(hsv.saturation, 0.0, 1.0);
    double hue = std::fmod(hsv.hue, 360.0);
    if (hue < 0.0)
        hue += 360.0;
    const double sector = hue / 60.0;
    // The middle channel rises and falls between sectors: hue 30 is sector 0.5, so x is half the
    // chroma.
    const double x = chroma * (1.0 - std::abs(std::fmod(sector, 2.0) - 1.0));
    double r = 0.0, g = 0.0, b = 0.0;
    switch (int(sector)) {
    case 0: r = chroma; g = x; break;
    case 1: r = x; g = chroma; break;
    case 2: g = chroma; b = x; break;
    case 3: g = x; b = chroma; break;
    case 4: r = x; b = chroma; break;
    // Sector 5, and also a tiny negative hue that rounding lifted to exactly 360: x is 0 there,
    // which is still pure red.
    default: r = chroma; b = x; break;
    }
    const double m = value - chroma;
    return QColor::fromRgbF(float(r + m), float(g + m), float(b + m), float(std::clamp(hsv.alpha, 0.0, 1.0)));
}

QString colorToHex(const QColor& color)
{
    // The mask drops alpha, and padding to six digits keeps leading zeros, so blue is "0000FF".
    return QStringLiteral("%1").arg(color.rgba() & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<QColor> parseHexColor(QStringView text)
{
    QString digits = text.toString();
    digits.remove(u'#');
    digits = jsTrim(digits);
    if (digits.size() != 6)
        return std::nullopt;
    for (QChar c : digits) {
        // Characters beyond ASCII are tested as 0, which is no digit. Cut down to one byte, U+0141
        // would pass as "A".
        if (!std::isxdigit(static_cast<unsigned char>(c.unicode() < 128 ? c.unicode() : 0)))
            return std::nullopt;
    }
    return QColor::fromRgb(QRgb(0xFF000000u | digits.toUInt(nullptr, 16)));
}

} // namespace quillmere::color
