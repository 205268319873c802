#pragma once

#include "data/app_enums.h"

#include <QList>
#include <QString>

namespace quillmere {

class AppLocalizations;

// What the six inline controls of the settings list show for a stored value, and the choices
// their pickers list. Pure; UI thread (catalogue reads).

// One entry of the language picker; the names are the same in every language.
struct SupportedLanguage {
    QString code;
    QString englishName;
    QString nativeName;
    QString flag;
};

// The 13 entries, "system" first.
QList<SupportedLanguage> supportedLanguages(const AppLocalizations& l10n);
// Flag, a space and the native name of the entry with that code; "🌐 " and the catalogue's
// System when no entry has it.
QString languageSubtitle(const AppLocalizations& l10n, const QString& code);

QString themeName(const AppLocalizations& l10n, AppColorTheme theme);
// The theme's emoji, a space, its name.
QString themeSubtitle(const AppLocalizations& l10n, AppColorTheme theme);

QString themeModeName(const AppLocalizations& l10n, ThemeMode mode);
QString themeModeIcon(ThemeMode mode);

// Small up to 0.85, Default up to 0.95, Medium up to 1.05, Large up to 1.15, else Extra Large.
QString textSizeLabel(const AppLocalizations& l10n, double factor);
// 1 Monday .. 7 Sunday; any other number reads as Monday.
QString weekDayName(const AppLocalizations& l10n, int day);

// "Metric" or "US (Imperial)", untranslated.
QString measurementSubtitle(const AppLocalizations& l10n, MeasurementSystem system);

} // namespace quillmere
