/*
 * Keeps two sets of three colours, light and dark, and the rule that ties them while linked.
 * pick() and loadPreset() change one set and then call sync(), which rewrites the set of the mode
 * the desktop is not in from the one it is in. palette() derives a full palette from a set on each
 * call, so it reflects the latest edit.
 */
#include "ui/screens/settings/custom_theme_editor_state.h"

#include "theme/app_color_theme.h"
#include "theme/color_math.h"
#include "theme/custom_theme_palettes.h"

namespace quillmere {

namespace {

using ColorRule = QColor (*)(const QColor&);

QRgb derivedArgb(ColorRule rule, QRgb color)
{
    return rule(QColor::fromRgba(color)).rgba();
}

QRgb storedArgbOr(const std::optional<QColor>& stored, QRgb fallback)
{
    return stored ? stored->rgba() : fallback;
}

} // namespace

CustomThemeEditorState CustomThemeEditorState::fromSettings(const AppSettings& settings, bool systemDark)
{
    CustomThemeEditorState state;
    state.m_systemDark = systemDark;
    state.m_linked = settings.customDarkLinked;
    state.m_light = {storedArgbOr(settings.customBgColor, kDefaultCustomBackground),
        storedArgbOr(settings.customPrimaryColor, kDefaultCustomPrimary), storedArgbOr(settings.customAccentColor, kDefaultCustomAccent)};
    // The light colours must be filled in first, as the missing dark ones are derived from them.
    // Each role is decided alone: with only a dark accent stored, the accent is kept while
    // background and primary are derived.
    state.m_dark = {storedArgbOr(settings.customDarkBgColor, derivedArgb(&darkenForDark, state.m_light.background)),
        storedArgbOr(settings.customDarkPrimaryColor, derivedArgb(&lightenForDark, state.m_light.primary)),
        storedArgbOr(settings.customDarkAccentColor, derivedArgb(&lightenForDark, state.m_light.accent))};
    return state;
}

ThemePalette CustomThemeEditorState::palette(bool dark) const
{
    const CustomThemeColors& c = colors(dark);
    return ThemePalette::deriveFrom(QColor::fromRgba(c.background), QColor::fromRgba(c.primary), QColor::fromRgba(c.accent), dark);
}

void CustomThemeEditorState::pick(bool dark, Role role, QRgb color)
{
    CustomThemeColors& target = colorsOf(dark);
    switch (role) {
    case Role::background: target.background = color; break;
    case Role::primary: target.primary = color; break;
    case Role::accent: target.accent = color; break;
    }
    // While linked, only edits to the desktop mode's colours last, since sync() overwrites the
    // other set.
    if (m_linked)
        sync();
}

void CustomThemeEditorState::loadPreset(bool dark, AppColorTheme theme)
{
    const ThemePalette preset = dark ? appColorThemeDarkPalette(theme) : appColorThemeLightPalette(theme);
    colorsOf(dark) = {preset.background.rgba(), preset.primary.rgba(), preset.accent.rgba()};
    if (m_linked)
        sync();
}

void CustomThemeEditorState::link()
{
    m_linked = true;
    sync();
}

// The direction depends on the desktop mode. In dark mode the light set is rebuilt, with a lighter
// background and darker primary and accent; in light mode the dark set is rebuilt the opposite way
// round.
void CustomThemeEditorState::sync()
{
    if (m_systemDark) {
        m_light = {derivedArgb(&lightenForLight, m_dark.background), derivedArgb(&darkenForLight, m_dark.primary),
            derivedArgb(&darkenForLight, m_dark.accent)};
    } else {
        m_dark = {derivedArgb(&darkenForDark, m_light.background), derivedArgb(&lightenForDark, m_light.primary),
            derivedArgb(&lightenForDark, m_light.accent)};
    }
}

// 0xFF0A1B2C gives "#0A1B2C", and so does the same colour with any other alpha.
QString CustomThemeEditorState::hexLabel(QRgb color)
{
    // The low 24 bits, padded: the base-16 ARGB text cut by two digits loses a digit below alpha 0x10.
    return QLatin1Char('#') + color::colorToHex(QColor::fromRgba(color));
}

} // namespace quillmere
