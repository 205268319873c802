/*
 * Expands a palette of ten colours into a complete theme. lightTheme and darkTheme both go through
 * build, which settles the brightness and the palette, then derives the colour scheme, the app
 * colours, the text styles and the control styles. The scheme has to come first, because the app
 * colours take its error colour and the controls take its container surfaces.
 */
#include "theme/app_theme.h"

#include "theme/color_math.h"

namespace quillmere {

namespace {

using color::mix;
using color::withOpacity;

ColorScheme buildColorScheme(const ThemePalette& p, bool dark)
{
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    const QColor bg = p.background;
    // Text on the three tinted containers uses the body colour in dark mode and the title colour
    // in light mode.
    const QColor onContainers = dark ? p.bodyText : p.titleText;

    ColorScheme s;
    s.brightness = dark ? Brightness::dark : Brightness::light;
    s.primary = p.primary;
    s.onPrimary = p.onPrimary;
    s.secondary = p.secondary;
    // The palette has no separate text colour for secondary, so the one for primary serves both.
    s.onSecondary = p.onPrimary;
    s.error = color::fromArgb(dark ? 0xFFCF6679 : 0xFFB00020);
    s.onError = white;
    s.surface = dark ? mix(bg, white, 0.02) : bg;
    s.onSurface = p.bodyText;
    s.primaryContainer = p.primaryContainer;
    s.onPrimaryContainer = onContainers;
    s.secondaryContainer = p.secondaryContainer;
    s.onSecondaryContainer = onContainers;
    s.tertiary = p.accent;
    s.onTertiary = AppTheme::contrastColor(p.accent);
    // The container keeps 30 % of the accent and takes 70 % from black or white, which sets it
    // close to the background of its mode.
    s.tertiaryContainer = dark ? mix(p.accent, black, 0.7) : mix(p.accent, white, 0.7);
    s.onTertiaryContainer = onContainers;
    s.surfaceContainerLowest = bg;
    // The container surfaces form a ladder away from the background: 3, 5, 8 and 12 % towards
    // white in dark mode, 1, 2, 3 and 5 % towards black in light mode. Keep the steps rising,
    // since controls pick a rung to stand out from what lies below.
    s.surfaceContainerLow = dark ? mix(bg, white, 0.03) : mix(bg, black, 0.01);
    s.surfaceContainer = dark ? mix(bg, white, 0.05) : mix(bg, black, 0.02);
    s.surfaceContainerHigh = dark ? mix(bg, white, 0.08) : mix(bg, black, 0.03);
    s.surfaceContainerHighest = dark ? mix(bg, white, 0.12) : mix(bg, black, 0.05);
    s.onSurfaceVariant = withOpacity(p.bodyText, 0.70);
    s.outline = withOpacity(p.bodyText, dark ? 0.40 : 0.30);
    s.outlineVariant = withOpacity(p.bodyText, dark ? 0.15 : 0.10);
    s.shadow = black;
    s.scrim = black;
    // Inverse roles swap the ground: dark mode uses its light text colour as the surface, light
    // mode a fixed dark grey with white text.
    s.inverseSurface = dark ? p.bodyText : color::fromArgb(0xFF2E2E2E);
    s.onInverseSurface = dark ? p.surface : white;
    s.inversePrimary = dark ? p.primaryContainer : mix(p.primary, white, 0.4);
    return s;
}

TextStyles buildTextStyles(const ThemePalette& p)
{
    const QString serif = AppTheme::displayFamily();
    const QColor body = p.bodyText;
    const QColor display = p.titleText;
    TextStyles t;
    t.displayLarge = {serif, 57, 400, display};
    t.displayMedium = {serif, 45, 400, display};
    t.displaySmall = {serif, 36, 400, display};
    t.headlineLarge = {serif, 32, 400, display};
    t.headlineMedium = {serif, 28, 400, display};
    t.headlineSmall = {serif, 24, 400, body};
    // The last style with the display family; from 16 down the family is left empty.
    t.titleLarge = {serif, 22, 400, body};
    t.titleMedium = {QString(), 16, 500, body};
    t.titleSmall = {QString(), 14, 500, body};
    t.bodyLarge = {QString(), 16, 400, body};
    t.bodyMedium = {QString(), 14, 400, body};
    // The only style smaller than headlineMedium that takes the title colour.
    t.bodySmall = {QString(), 12, 400, display};
    t.labelLarge = {QString(), 14, 500, body};
    t.labelMedium = {QString(), 12, 500, body};
    t.labelSmall = {QString(), 11, 500, body};
    return t;
}

// Reads both the palette and the finished scheme, so s must already be filled for the same palette
// and brightness.
ControlStyles buildControlStyles(const ThemePalette& p, const ColorScheme& s, bool dark)
{
    const QColor black(Qt::black);
    const QColor bg = p.background;
    ControlStyles c;
    c.backButton.fill = withOpacity(s.surfaceContainerHighest, 0.5);
    c.backButton.iconColor = s.onSurface;
    c.appBar.background = bg;
    c.appBar.foreground = p.titleText;
    c.card.color = p.surface;
    c.card.elevation = dark ? 0.0 : 1.0;
    c.navigationBar.background = bg;
    c.navigationBar.indicator = withOpacity(p.primary, 0.15);
    c.fab.background = p.accent;
    c.fab.foreground = AppTheme::contrastColor(p.accent);
    c.chip.background = dark ? s.surfaceContainerHigh : p.secondaryContainer;
    c.chip.label = p.bodyText;
    c.dialog.background = p.surface;
    c.bottomSheet.background = p.surface;
    // In dark mode 4 % lies between surfaceContainerLow at 3 % and surfaceContainer at 5 %.
    c.drawer.background = dark ? mix(bg, QColor(Qt::white), 0.04) : p.surface;
    c.filledButton.background = p.primary;
    c.filledButton.foreground = p.onPrimary;
    c.textButton.foreground = p.primary;
    c.outlinedButton.foreground = p.primary;
    c.outlinedButton.border = withOpacity(p.primary, 0.5);
    c.textField.fill = dark ? s.surfaceContainerHigh : mix(p.surface, black, 0.02);
    c.textField.border = withOpacity(p.bodyText, 0.20);
    c.textField.enabledBorder = withOpacity(p.bodyText, 0.15);
    c.textField.focusedBorder = p.primary;
    c.listTile.iconColor = withOpacity(p.bodyText, 0.70);
    c.listTile.tileColor = QColor(Qt::transparent);
    c.divider.color = withOpacity(p.bodyText, 0.08);
    // In light mode the bar is inverted, with the title colour as ground and the surface colour as
    // text; dark mode uses the top rung of the ladder instead.
    c.snackBar.background = dark ? s.surfaceContainerHighest : p.titleText;
    c.snackBar.text = dark ? p.bodyText : p.surface;
    c.toggle.thumbOn = p.accent;
    c.toggle.thumbOff = withOpacity(p.bodyText, 0.40);
    // On and off differ in hue as well as opacity: the on state is built from the accent, the off
    // state from the body text.
    c.toggle.trackOn = withOpacity(p.accent, 0.40);
    c.toggle.trackOff = withOpacity(p.bodyText, 0.12);
    c.progress.indicator = p.primary;
    c.progress.track = p.primaryContainer;
    c.tabBar.indicator = p.primary;
    c.tabBar.selectedLabel = p.primary;
    c.tabBar.unselectedLabel = withOpacity(p.bodyText, 0.60);
    c.icon.color = withOpacity(p.bodyText, 0.80);
    c.popupMenu.color = p.surface;
    c.dropdown.fill = dark ? s.surfaceContainerHigh : p.surface;
    return c;
}

} // namespace

QColor AppTheme::contrastColor(const QColor& color)
{
    // White has luminance 1 and gets black on it, black has 0 and gets white; exactly 0.5 also
    // gets white.
    return color::luminance(color) > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

ThemeData AppTheme::lightTheme(AppColorTheme theme, const std::optional<ThemePalette>& palette)
{
    return build(theme, Brightness::light, palette);
}

ThemeData AppTheme::darkTheme(AppColorTheme theme, const std::optional<ThemePalette>& palette)
{
    return build(theme, Brightness::dark, palette);
}

ThemeData AppTheme::build(
    AppColorTheme theme, Brightness requested, const std::optional<ThemePalette>& palette)
{
    // The midnight theme is dark only: even its light palette is a navy one.
    const Brightness effective = theme == AppColorTheme::midnight ? Brightness::dark : requested;
    const bool dark = effective == Brightness::dark;
    // The row follows the requested brightness, while the derivation follows the effective one:
    // midnight asked for as light takes its light row but gets the dark mixing steps. A given
    // palette replaces the fixed one for whichever theme is passed. value_or evaluates its
    // argument either way, so the theme must be a valid table index even then.
    const ThemePalette p = palette.value_or(requested == Brightness::dark
            ? appColorThemeDarkPalette(theme)
            : appColorThemeLightPalette(theme));

    ThemeData data;
    data.brightness = effective;
    data.palette = p;
    data.colorScheme = buildColorScheme(p, dark);
    // The border uses the same opacities as the scheme's outline, 0.40 dark and 0.30 light; change
    // both together to keep them equal.
    data.appColors = AppColors::fromRoles(p.primary, p.onPrimary, p.bodyText,
        withOpacity(p.bodyText, dark ? 0.40 : 0.30), p.background, data.colorScheme.error, effective);
    data.textStyles = buildTextStyles(p);
    data.controls = buildControlStyles(p, data.colorScheme, dark);
    // The plain background, whereas the scheme's surface is 2 % lighter in dark mode.
    data.scaffoldBackground = p.background;
    return data;
}

} // namespace quillmere
