#pragma once

#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "l10n/unsupported_locale_error.h"

#include <QList>

#include <memory>

namespace quillmere {

// The language class for a locale: its language code, compared exactly with the codes of the
// catalogue's languages (one per data file). Throws UnsupportedLocaleError (naming the locale) for any other language.
std::shared_ptr<const AppLocalizations> lookupAppLocalizations(const AppLocale& locale);

// How a localisation scope obtains the catalogue: which locales it can serve and a fresh
// instance per load. Stateless; one constant instance serves the whole application.
class AppLocalizationsDelegate {
public:
    // The catalogue's languages (de, en, es, ... zh), by language code alone.
    static const QList<AppLocale>& supportedLocales();

    bool isSupported(const AppLocale& locale) const;
    // Synchronous; every call makes a new instance. Throws as lookupAppLocalizations does.
    std::shared_ptr<const AppLocalizations> load(const AppLocale& locale) const;
    // Instances already loaded stay valid when a new delegate is passed.
    bool shouldReload(const AppLocalizationsDelegate&) const { return false; }
};

} // namespace quillmere
