/*
 * Splits locale names into language, script and region and writes them back in one form joined by
 * underscores. Retired language codes are replaced only when read through languageCode, so the
 * stored code stays as given and equality still tells "iw" from "he".
 */
#include "l10n/app_locale.h"

#include <QStringList>

#include <utility>

namespace quillmere {

namespace {

bool isAlpha(QStringView part)
{
    for (QChar c : part) {
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return false;
    }
    return !part.isEmpty();
}

} // namespace

AppLocale::AppLocale(QString language, QString script, QString region)
    : m_language(std::move(language))
    , m_script(std::move(script))
    , m_region(std::move(region))
{
}

AppLocale AppLocale::fromName(QStringView name)
{
    QList<QStringView> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= name.size(); ++i) {
        // The index runs one past the end so that the last part is closed like the others; an
        // empty name still gives one empty part, which keeps parts[0] valid.
        if (i == name.size() || name[i] == u'_' || name[i] == u'-') {
            parts.append(name.mid(start, i - start));
            start = i + 1;
        }
    }
    AppLocale locale;
    locale.m_language = parts[0].toString();
    qsizetype next = 1;
    // In "zh-Hant-TW" the four letters "Hant" become the script and "TW" the region; in "pt_BR"
    // the second part is too short for a script and becomes the region. Later parts are ignored.
    if (next < parts.size() && parts[next].size() == 4 && isAlpha(parts[next]))
        locale.m_script = parts[next++].toString();
    if (next < parts.size()) locale.m_region = parts[next].toString();
    return locale;
}

QString AppLocale::languageCode() const
{
    // Retired two-letter codes of the language registry and the codes that replaced them.
    static constexpr std::pair<char16_t const*, char16_t const*> kRetired[] = {
        {u"in", u"id"},
        {u"iw", u"he"},
        {u"ji", u"yi"},
        {u"jw", u"jv"},
        {u"mo", u"ro"},
    };
    for (const auto& [old, current] : kRetired) {
        if (m_language == QStringView(old)) return QString::fromUtf16(current);
    }
    return m_language;
}

QString AppLocale::toString() const
{
    QString out = languageCode();
    if (!m_script.isEmpty()) out += u'_' + m_script;
    if (!m_region.isEmpty()) out += u'_' + m_region;
    return out;
}

} // namespace quillmere
