#include "l10n/app_localizations_delegate.h"

namespace quillmere {

namespace {

template <typename LanguageClass>
std::shared_ptr<const AppLocalizations> make(const QString& code)
{
    return std::make_shared<const LanguageClass>(code);
}

using Factory = std::shared_ptr<const AppLocalizations> (*)(const QString&);

struct LanguageEntry {
    const char16_t* code;
    Factory factory;
};

// In the order in which codes are compared.
constexpr LanguageEntry kLanguages[] = {
    {u"de", &make<AppLocalizationsDe>},
    {u"en", &make<AppLocalizationsEn>},
    {u"es", &make<AppLocalizationsEs>},
    {u"fr", &make<AppLocalizationsFr>},
    {u"it", &make<AppLocalizationsIt>},
    {u"ja", &make<AppLocalizationsJa>},
    {u"ko", &make<AppLocalizationsKo>},
    {u"nl", &make<AppLocalizationsNl>},
    {u"pl", &make<AppLocalizationsPl>},
    {u"pt", &make<AppLocalizationsPt>},
    {u"ru", &make<AppLocalizationsRu>},
    {u"zh", &make<AppLocalizationsZh>},
};

const LanguageEntry* languageFor(const AppLocale& locale)
{
    const QString code = locale.languageCode();
    for (const LanguageEntry& language : kLanguages) {
        if (code == QStringView(language.code)) return &language;
    }
    return nullptr;
}

} // namespace

std::shared_ptr<const AppLocalizations> lookupAppLocalizations(const AppLocale& locale)
{
    const LanguageEntry* language = languageFor(locale);
    if (!language) {
        throw UnsupportedLocaleError(
            QStringLiteral("AppLocalizationsDelegate failed to load unsupported locale \"%1\"; "
                           "the catalogue has the languages de, en, es, fr, it, ja, ko, nl, pl, "
                           "pt, ru and zh.")
                .arg(locale.toString())
                .toStdString());
    }
    return language->factory(QString::fromUtf16(language->code));
}

const QList<AppLocale>& AppLocalizationsDelegate::supportedLocales()
{
    static const QList<AppLocale> locales = [] {
        QList<AppLocale> list;
        for (const LanguageEntry& language : kLanguages)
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
