/*
 * Turns stored settings values into the labels and icons that the settings list shows, wording
 * them through the catalogue the caller passes in. Nothing is cached, so after a change of
 * language the caller has to ask again with the new catalogue. The functions that word a single
 * value have a last resort, so a code, number or enum value without an entry of its own still gets
 * a label instead of an empty string.
 */
#include "ui/screens/settings/settings_values.h"

#include "l10n/app_localizations.h"
#include "theme/app_color_theme.h"

namespace quillmere {

// The list is built anew on each call because its names come from the catalogue. The braces fill
// code, English name, native name and flag by position, so a new entry must keep that order.
QList<SupportedLanguage> supportedLanguages(const AppLocalizations& l10n)
{
    return {
        {QStringLiteral("system"), l10n.languageNameSystem(), l10n.languageNameSystem(), QStringLiteral("🌐")},
        {QStringLiteral("en"), l10n.languageNameEnglish(), l10n.languageNativeEnglish(), QStringLiteral("🇺🇸")},
        {QStringLiteral("es"), l10n.languageNameSpanish(), l10n.languageNativeSpanish(), QStringLiteral("🇪🇸")},
        {QStringLiteral("de"), l10n.languageNameGerman(), l10n.languageNativeGerman(), QStringLiteral("🇩🇪")},
        {QStringLiteral("fr"), l10n.languageNameFrench(), l10n.languageNativeFrench(), QStringLiteral("🇫🇷")},
        {QStringLiteral("it"), l10n.languageNameItalian(), l10n.languageNativeItalian(), QStringLiteral("🇮🇹")},
        {QStringLiteral("pt"), l10n.languageNamePortuguese(), l10n.languageNativePortuguese(), QStringLiteral("🇧🇷")},
        {QStringLiteral("nl"), l10n.languageNameDutch(), l10n.languageNativeDutch(), QStringLiteral("🇳🇱")},
        {QStringLiteral("pl"), l10n.languageNamePolish(), l10n.languageNativePolish(), QStringLiteral("🇵🇱")},
        {QStringLiteral("ru"), l10n.languageNameRussian(), l10n.languageNativeRussian(), QStringLiteral("🇷🇺")},
        {QStringLiteral("ja"), l10n.languageNameJapanese(), l10n.languageNativeJapanese(), QStringLiteral("🇯🇵")},
        {QStringLiteral("ko"), l10n.languageNameKorean(), l10n.languageNativeKorean(), QStringLiteral("🇰🇷")},
        {QStringLiteral("zh"), l10n.languageNameChinese(), l10n.languageNativeChinese(), QStringLiteral("🇨🇳")},
    };
}

// The match is exact and case-sensitive: "de" gives the German flag and native name, while "DE" or
// "de-AT" falls through to the system label. The code "system" matches the first entry, so it
// reads languageNameSystem and not the fallback's settingsSystemLanguage.
QString languageSubtitle(const AppLocalizations& l10n, const QString& code)
{
    for (const SupportedLanguage& language : supportedLanguages(l10n)) {
        if (language.code == code)
            return language.flag + QLatin1Char(' ') + language.nativeName;
    }
    return QStringLiteral("🌐 ") + l10n.settingsSystemLanguage();
}

QString themeName(const AppLocalizations& l10n, AppColorTheme theme)
{
    // There is no default label, so a compiler that checks enum switches can report a theme that
    // has no case. The return below covers a value outside the enumerators.
    switch (theme) {
    case AppColorTheme::quillmere: return l10n.themeQuillmere();
    case AppColorTheme::custom: return l10n.themeCustom();
    case AppColorTheme::forest: return l10n.themeForest();
    case AppColorTheme::ocean: return l10n.themeOcean();
    case AppColorTheme::sunset: return l10n.themeSunset();
    case AppColorTheme::midnight: return l10n.themeMidnight();
    case AppColorTheme::rose: return l10n.themeRose();
    case AppColorTheme::frost: return l10n.themeFrost();
    case AppColorTheme::ember: return l10n.themeEmber();
    case AppColorTheme::spring: return l10n.themeSpring();
    case AppColorTheme::alchemist: return l10n.themeAlchemist();
    case AppColorTheme::matcha: return l10n.themeMatcha();
    }
    return l10n.themeQuillmere();
}

QString themeSubtitle(const AppLocalizations& l10n, AppColorTheme theme)
{
    return appColorThemeEmoji(theme) + QLatin1Char(' ') + themeName(l10n, theme);
}

QString themeModeName(const AppLocalizations& l10n, ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light: return l10n.customThemeLightMode();
    case ThemeMode::dark: return l10n.settingsThemeModeDark();
    // The system mode shares the final return with any value that is not an enumerator.
    case ThemeMode::system: break;
    }
    return l10n.settingsThemeModeSystem();
}

// Falls back in the same way as themeModeName, so the icon and the label agree for every value.
QString themeModeIcon(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light: return QStringLiteral(":/icons/light_mode.svg");
    case ThemeMode::dark: return QStringLiteral(":/icons/dark_mode.svg");
    case ThemeMode::system: break;
    }
    return QStringLiteral(":/icons/brightness_auto.svg");
}

QString textSizeLabel(const AppLocalizations& l10n, double factor)
{
    // A tolerance, so that a stored 0.85 or 0.95 keeps its lower label whatever its last bit.
    constexpr double kEpsilon = 1e-9;
    // The bounds are tested in rising order and the first that holds wins, so they must stay
    // sorted. A factor of 0.9 fails here and passes the next test, giving the default label; 1.0
    // gives Medium and 1.2 passes none, giving Extra Large.
    if (factor <= 0.85 + kEpsilon)
        return l10n.textSizeSmall();
    if (factor <= 0.95 + kEpsilon)
        return l10n.defaultLabel();
    if (factor <= 1.05 + kEpsilon)
        return l10n.textSizeMedium();
    if (factor <= 1.15 + kEpsilon)
        return l10n.textSizeLarge();
    return l10n.textSizeExtraLarge();
}

QString weekDayName(const AppLocalizations& l10n, int day)
{
    // Monday has no case of its own: 1 takes the default branch, as 0 or 8 does.
    switch (day) {
    case 2: return l10n.tuesday();
    case 3: return l10n.wednesday();
    case 4: return l10n.thursday();
    case 5: return l10n.friday();
    case 6: return l10n.saturday();
    case 7: return l10n.sunday();
    default: break;
    }
    return l10n.monday();
}

QString measurementSubtitle(const AppLocalizations& l10n, MeasurementSystem system)
{
    return system == MeasurementSystem::metric ? l10n.settingsMeasurementsRowMetric() : l10n.settingsMeasurementsRowUs();
}

} // namespace quillmere
