#pragma once

#include "theme/app_colors.h"
#include "theme/brightness.h"
#include "theme/theme_palette.h"

#include <QColor>
#include <QMetaType>
#include <QString>

#include <optional>

namespace quillmere {

// The colour roles of a built theme, named after the roles of Material Design 3.
struct ColorScheme {
    Brightness brightness = Brightness::light;
    QColor primary, onPrimary, secondary, onSecondary;
    QColor error, onError;
    QColor surface, onSurface;
    QColor primaryContainer, onPrimaryContainer, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
        surfaceContainerHighest;
    QColor onSurfaceVariant, outline, outlineVariant, shadow, scrim;
    QColor inverseSurface, onInverseSurface, inversePrimary;
};

// One text style; sizes are logical pixels before the user's text scale.
struct TextStyle {
    QString family; // empty: the platform's default family
    double size = 14.0;
    int weight = 400;
    QColor color;
};

// The standard type scale, recoloured for the theme; display and headline styles and the
// large title use the display serif.
struct TextStyles {
    TextStyle displayLarge, displayMedium, displaySmall;
    TextStyle headlineLarge, headlineMedium, headlineSmall;
    TextStyle titleLarge, titleMedium, titleSmall;
    TextStyle bodyLarge, bodyMedium, bodySmall;
    TextStyle labelLarge, labelMedium, labelSmall;
};

// The look of the standard controls, as the widget style sheet and the painted controls use it.
struct ControlStyles {
    struct { int size = 38; QColor fill; int iconSize = 20; QColor iconColor; } backButton;
    struct { QColor background, foreground; double elevation = 0.0; double scrolledElevation = 0.5; int leadingWidth = 56; } appBar;
    struct { QColor color; double elevation = 0.0; int marginH = 16, marginV = 4, radius = 16; } card;
    struct { QColor background, indicator; } navigationBar;
    struct { QColor background, foreground; double elevation = 4.0; } fab;
    struct { QColor background, label; } chip;
    struct { QColor background; int radius = 20; } dialog;
    struct { QColor background; int topRadius = 20, maxWidth = 640; } bottomSheet;
    struct { QColor background; } drawer;
    struct { QColor background, foreground; int radius = 12, maxWidth = 400; } filledButton;
    struct { QColor foreground; } textButton;
    struct { QColor foreground, border; int radius = 12, maxWidth = 400; } outlinedButton;
    struct { QColor fill, border, enabledBorder, focusedBorder; int focusedWidth = 2, radius = 12; } textField;
    struct { int radius = 12; QColor iconColor, tileColor; } listTile;
    struct { QColor color; } divider;
    struct { QColor background, text; int radius = 12; } snackBar;
    struct { QColor thumbOn, thumbOff, trackOn, trackOff; } toggle;
    struct { QColor indicator, track; } progress;
    struct { QColor indicator, selectedLabel, unselectedLabel; } tabBar;
    struct { QColor color; } icon;
    struct { QColor color; int radius = 12; } popupMenu;
    struct { QColor fill; } dropdown;
};

// Everything a built theme holds: brightness, palette, colour roles, the semantic colours (absent
// for a theme built without them), text styles and control styles. A plain value.
struct ThemeData {
    Brightness brightness = Brightness::light;
    ThemePalette palette;
    ColorScheme colorScheme;
    std::optional<AppColors> appColors;
    TextStyles textStyles;
    ControlStyles controls;
    QColor scaffoldBackground;
    // The user's text size multiplier, applied to every text style when fonts are made.
    double textScale = 1.0;
};

} // namespace quillmere

Q_DECLARE_METATYPE(quillmere::ThemeData)
