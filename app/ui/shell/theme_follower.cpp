/*
 * Carries the desktop's dark preference and the app's settings to the theme applier.
 * followDesktopColorScheme() copies the preference into an observable of the context, and
 * applyThemeFromContext() watches that observable and the settings; each also passes on the
 * current value once, so the start does not wait for a change.
 */
#include "ui/shell/theme_follower.h"

#include "platform/desktop_color_scheme.h"
#include "providers/app_context.h"
#include "theme/theme_applier.h"
#include "theme/theme_settings.h"

namespace quillmere {

namespace {

// Copied field by field: a new theme setting reaches the applier only once it is added here.
ThemeSettings themeSettingsOf(const AppSettings& settings)
{
    ThemeSettings theme;
    theme.appTheme = settings.appTheme;
    theme.themeMode = settings.themeMode;
    theme.textScaleFactor = settings.textScaleFactor;
    theme.customBgColor = settings.customBgColor;
    theme.customPrimaryColor = settings.customPrimaryColor;
    theme.customAccentColor = settings.customAccentColor;
    theme.customDarkLinked = settings.customDarkLinked;
    theme.customDarkBgColor = settings.customDarkBgColor;
    theme.customDarkPrimaryColor = settings.customDarkPrimaryColor;
    theme.customDarkAccentColor = settings.customDarkAccentColor;
    return theme;
}

} // namespace

void followDesktopColorScheme(AppContext& context, DesktopColorScheme& desktop)
{
    Observable<bool>& prefersDark = context.desktopPrefersDark();
    // The slot holds a reference into the context, which must live as long as `desktop`; the
    // connection ends with `desktop`.
    QObject::connect(&desktop, &DesktopColorScheme::preferenceChanged, &desktop,
        [&prefersDark, &desktop] { prefersDark.set(desktop.prefersDark()); });
    prefersDark.set(desktop.prefersDark());
}

void applyThemeFromContext(AppContext& context, ThemeApplier& applier)
{
    const Observable<bool>& prefersDark = context.desktopPrefersDark();
    const auto followDesktop = [&applier](bool dark) { applier.setSystemBrightness(dark ? Brightness::dark : Brightness::light); };
    watch(prefersDark, &applier, followDesktop);
    followDesktop(prefersDark.value());
    watch(context.settings().state(), &applier,
        [&applier](const AppSettings& settings) { applier.setSettings(themeSettingsOf(settings)); });
    applier.setSettings(themeSettingsOf(context.settings().value()));
}

} // namespace quillmere
