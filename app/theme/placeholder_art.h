#pragma once

#include "data/app_enums.h"

#include "theme/app_color_theme.h"
#include "theme/brightness.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <array>

namespace quillmere {

// PlaceholderImageMode is one of the settings enums.

QString placeholderImageModeName(PlaceholderImageMode mode);
// The mode whose value name equals the text, else custom (the default).
PlaceholderImageMode placeholderImageModeFromName(const QString& name);

// What a placeholder view paints: a picture scaled to cover the box, or a gradient from the
// top-left to the bottom-right with a centred white icon. Chosen once per mode, theme and kind;
// a picture that cannot be loaded falls back along banner, then gradient.
struct PlaceholderArt {
    enum class Kind { picture, gradient };

    Kind kind = Kind::gradient;
    QImage picture;
    std::array<QColor, 2> gradient;
    QString iconAsset;

    // A picture is decoded once per combination and shared after that; any thread.
    static PlaceholderArt choose(
        PlaceholderImageMode mode, AppColorTheme theme, bool isRecipe, Brightness brightness);
    // The art made afresh, without the shared copies.
    static PlaceholderArt make(
        PlaceholderImageMode mode, AppColorTheme theme, bool isRecipe, Brightness brightness);
    static PlaceholderArt themeBanner(AppColorTheme theme, bool isRecipe, Brightness brightness);
    static PlaceholderArt defaultImage(AppColorTheme theme, bool isRecipe, Brightness brightness);
    static PlaceholderArt gradientFor(AppColorTheme theme, bool isRecipe, Brightness brightness);
};

// The app's own placeholder artwork for a recipe or a cookbook.
QString defaultPlaceholderAsset(bool isRecipe);

} // namespace quillmere
