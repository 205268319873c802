#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>

// Colour arithmetic shared by the palettes, the semantic colours, the tiles and the meal colours.
// Every function works on sRGB components between 0 and 1 in double precision, so that a chain
// of derivations does not drift through QColor's own integer hue and saturation.
namespace quillmere::color {

// The standard hue-saturation-lightness form; hue in degrees 0-360 (0 for greys).
struct Hsl {
    double hue = 0.0;
    double saturation = 0.0;
    double lightness = 0.0;
    double alpha = 1.0;
};

Hsl toHsl(const QColor& color);
QColor fromHsl(const Hsl& hsl);

// Hue-saturation-value, the colour picker's form; hue in degrees 0-360 (0 for greys), the others
// 0-1. Every 8-bit colour comes back from fromHsv(toHsv(c)) exactly.
struct Hsv {
    double hue = 0.0;
    double saturation = 0.0;
    double value = 0.0;
    double alpha = 1.0;

    bool operator==(const Hsv&) const = default;
};

Hsv toHsv(const QColor& color);
QColor fromHsv(const Hsv& hsv);

// RRGGBB in upper case, without "#" and without alpha.
QString colorToHex(const QColor& color);
// A typed hex code: every "#" removed, blanks trimmed, then exactly six hexadecimal digits, read
// as an opaque colour; anything else is none.
std::optional<QColor> parseHexColor(QStringView text);

// Per-component linear interpolation from a to b by t, alpha included.
QColor mix(const QColor& a, const QColor& b, double t);
// The colour with its alpha replaced by the given opacity (0-1).
QColor withOpacity(const QColor& color, double opacity);
// The colour with its lightness set (clamped to 0-1); hue, saturation and alpha kept.
QColor withLightness(const QColor& color, double lightness);
// The colour with its hue turned by the given degrees, modulo 360.
QColor rotateHue(const QColor& color, double degrees);

// Relative luminance after WCAG 2.0 (alpha ignored).
double luminance(const QColor& color);
// WCAG contrast ratio of two colours, at least 1.
double contrastRatio(const QColor& a, const QColor& b);

// A colour from a 32-bit ARGB value, alpha in the top byte.
inline QColor fromArgb(quint32 argb) { return QColor::fromRgba(argb); }

} // namespace quillmere::color
