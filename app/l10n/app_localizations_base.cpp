/*
 * Finds the pattern stored for a message key and gives it out as text, either as it stands or with
 * arguments inserted by the plural rules of the catalogue's language.
 */
#include "l10n/app_localizations_base.h"

namespace quillmere {

AppLocalizationsBase::AppLocalizationsBase(const QString& locale, const char* const* messages,
    const char* const* english, int count)
    : m_catalogueLocale(locale)
    , m_messages(messages)
    , m_english(english)
    , m_count(count)
{
}

const char* AppLocalizationsBase::patternOf(int key) const
{
    // A key outside the tables reads as an empty text.
    if (key < 0 || key >= m_count) return "";
    const char* own = m_messages[key];
    return own ? own : m_english[key];
}

QString AppLocalizationsBase::textOf(int key) const
{
    return QString::fromUtf8(patternOf(key));
}

QString AppLocalizationsBase::formatKey(int key, std::span<const MessageArg> args) const
{
    return formatMessage(QString::fromUtf8(patternOf(key)), args, m_catalogueLocale);
}

} // namespace quillmere
