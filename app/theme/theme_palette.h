#pragma once

#include <QColor>

namespace quillmere {

// The ten colours of one colour theme in one brightness. The named themes carry two fixed
// palettes each; the custom theme derives its pair from the user's colours (deriveFrom).
// A plain value, copied freely; usable from any thread.
struct ThemePalette {
    QColor background;
    QColor surface;
    QColor primary;
    QColor primaryContainer;
    QColor secondary;
    QColor secondaryContainer;
    QColor accent;
    QColor titleText;
    QColor bodyText;
    QColor onPrimary;

    // A full palette from three colours; the primary is first made readable on the background.
    static ThemePalette deriveFrom(const QColor& background, const QColor& primary,
        const QColor& accent, bool dark);

    bool operator==(const ThemePalette&) const = default;
};

// The readable-primary rule: fg stepped in lightness, at most 20 times, until it reaches a
// contrast of 4.5 with bg (darker on light backgrounds, lighter on dark ones).
QColor ensureReadable(const QColor& foreground, const QColor& background);

} // namespace quillmere
