#pragma once

#include "data/app_enums.h"
#include "platform/preference_store.h"

#include <QColor>

namespace quillmere {

// Reads typed preferences with a fallback for absent keys. A key holding a value of another type
// also gives the fallback, and its error is collected so the loader can log it; the other keys
// still load. Made on the stack by the preference holders' loaders; UI thread.
class PreferenceReader final {
public:
    explicit PreferenceReader(const PreferenceStore& store) : m_store(store) {}

    bool contains(const QString& key) const { return m_store.contains(key); }
    std::optional<bool> optionalBool(const QString& key);
    bool boolOr(const QString& key, bool fallback);
    qint64 intOr(const QString& key, qint64 fallback);
    double doubleOr(const QString& key, double fallback);
    std::optional<QString> optionalString(const QString& key);
    QString stringOr(const QString& key, const QString& fallback);
    std::optional<QStringList> optionalStringList(const QString& key);
    // A colour stored as its 32-bit ARGB integer, or none when absent.
    std::optional<QColor> optionalColor(const QString& key);

    // The value whose name is stored, or the fallback when absent or unknown.
    template <typename E>
    E enumOr(const QString& key, E fallback)
    {
        const auto name = optionalString(key);
        return name ? enumFromName<E>(*name).value_or(fallback) : fallback;
    }

    // One key on its own, with a wrong-typed value logged under `tag` and read as the fallback.
    static bool single(const PreferenceStore& store, const QString& key, bool fallback, const char* tag);
    static double single(const PreferenceStore& store, const QString& key, double fallback, const char* tag);

    const QStringList& errors() const { return m_errors; }
    // Logs each collected error as one line, "[Tag] Preference ... ".
    void logErrors(const char* tag) const;

private:
    template <typename T>
    std::optional<T> take(PreferenceRead<T> read);

    const PreferenceStore& m_store;
    QStringList m_errors;
};

} // namespace quillmere
