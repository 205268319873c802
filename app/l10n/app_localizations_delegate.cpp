/*
 * Maps a locale to one of the catalogue's languages by its current language code and makes that
 * language's message object. Support checks and loading share one search, so a locale that passes
 * isSupported is also found by the lookup. Script and region play no part in the choice.
 */
#include "l10n/app_localizations_delegate.h"

namespace quillmere {

namespace {

const CatalogueLanguage* languageFor(const AppLocale& locale)
{
    const QString code = locale.languageCode();
    for (const CatalogueLanguage& language : kCatalogueLanguages) {
        if (code == QStringView(language.code)) return &language;
    }
    return nullptr;
}

// "de, en, ... ru and zh".
QString languageList()
{
    QStringList codes;
    for (const CatalogueLanguage& language : kCatalogueLanguages)
        codes.append(QString::fromUtf16(language.code));
    // Taking the last code off first lets the others be joined with commas: de, en, zh gives "de,
    // en and zh". takeLast needs a non-empty list, so the catalogue must have at least one
    // language.
    const QString last = codes.takeLast();
    return codes.isEmpty() ? last : codes.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

} // namespace

std::shared_ptr<const AppLocalizations> lookupAppLocalizations(const AppLocale& locale)
{
    const CatalogueLanguage* language = languageFor(locale);
    if (!language) {
        throw UnsupportedLocaleError(
            QStringLiteral("AppLocalizationsDelegate failed to load unsupported locale \"%1\"; "
                           "the catalogue has the languages %2.")
                .arg(locale.toString(), languageList())
                .toStdString());
    }
    // The instance is made with the catalogue's own code, not the caller's locale, so "pt_BR" is
    // passed on as "pt".
    return language->make(QString::fromUtf16(language->code));
}

const QList<AppLocale>& AppLocalizationsDelegate::supportedLocales()
{
    static const QList<AppLocale> locales = [] {
        QList<AppLocale> list;
        for (const CatalogueLanguage& language : kCatalogueLanguages)
            list.append(AppLocale(QString::fromUtf16(language.code)));
        return list;
    }();
    return locales;
}

bool AppLocalizationsDelegate::isSupported(const AppLocale& locale) const
{
    return languageFor(locale) != nullptr;
}

std::shared_ptr<const AppLocalizations> AppLocalizationsDelegate::load(
    const AppLocale& locale) const
{
    return lookupAppLocalizations(locale);
}

} // namespace quillmere
