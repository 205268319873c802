#pragma once

#include "l10n/message_format.h"

#include <QString>

#include <span>

namespace quillmere {

// What every language of the catalogue shares: its locale name and its table of message
// patterns, one per key. The generated AppLocalizations adds one member per key on top.
// Owned through the shared pointer that the lookup hands out; immutable after construction,
// so any reader may keep one, though all reads happen on the UI thread.
class AppLocalizationsBase {
public:
    virtual ~AppLocalizationsBase() = default;

    // The canonical name of the language ("de", "pt", ...); used to choose plural forms.
    const QString& catalogueLocale() const { return m_catalogueLocale; }

    // The stored pattern of a key, before any insertion; for checks over the whole catalogue.
    QString messagePattern(int key) const { return textOf(key); }

protected:
    // `messages` may hold nullptr where the language shows the English text from `english`.
    AppLocalizationsBase(const QString& locale, const char* const* messages,
        const char* const* english, int count);

    QString textOf(int key) const;
    QString formatKey(int key, std::span<const MessageArg> args) const;

private:
    const char* patternOf(int key) const;

    QString m_catalogueLocale;
    const char* const* m_messages = nullptr;
    const char* const* m_english = nullptr;
    int m_count = 0;
};

} // namespace quillmere
