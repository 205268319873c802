#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class QSettings;

namespace quillmere {

// What reading one key gave: no value when the key is absent, an error text when it holds a
// value of another type than the one asked for.
template <typename T>
struct [[nodiscard]] PreferenceRead {
    std::optional<T> value;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The outcome of a write; on failure nothing of it was kept, in memory or on disk.
struct [[nodiscard]] PreferenceWriteResult {
    bool ok = true;
    QString error;
};

// One key to set (to a bool, whole number, real, text or list of texts) or to remove.
class PreferenceChange {
public:
    static PreferenceChange set(const QString& key, bool value);
    static PreferenceChange set(const QString& key, qint64 value);
    static PreferenceChange set(const QString& key, int value) { return set(key, qint64(value)); }
    static PreferenceChange set(const QString& key, double value);
    static PreferenceChange set(const QString& key, const QString& value);
    static PreferenceChange set(const QString& key, const QStringList& value);
    // A string literal would quietly become the bool `true`: pass a QString.
    static PreferenceChange set(const QString& key, const char* value) = delete;
    static PreferenceChange remove(const QString& key);

    const QString& key() const { return m_key; }
    // An invalid value means the key is removed.
    const QVariant& value() const { return m_value; }

private:
    friend class PreferenceStore;
    PreferenceChange(QString key, QVariant value) : m_key(std::move(key)), m_value(std::move(value)) {}

    QString m_key;
    QVariant m_value;
};

// The app's key-value preference store: one INI file under the user's config folder (tests give
// a file of their own). INI keeps every value as text, so each read names the type it wants and
// a value that does not parse as that type is reported, not guessed. Writes reach the disk before
// they return, and a failed write is undone in memory too. Owned by the application context;
// used on the UI thread only. Secrets never go here (see SecureStore).
class PreferenceStore final {
public:
    explicit PreferenceStore(const QString& filePath);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // <config folder>/preferences.ini for the running application.
    static QString defaultFilePath();

    const QString& filePath() const { return m_filePath; }
    // Set when the file could not be read on opening; the keys that parsed are still served and a
    // copy of the file as it was is kept beside it before anything is written.
    const QString& openError() const { return m_openError; }

    bool contains(const QString& key) const;
    PreferenceRead<bool> readBool(const QString& key) const;
    PreferenceRead<qint64> readInt(const QString& key) const;
    PreferenceRead<double> readDouble(const QString& key) const;
    PreferenceRead<QString> readString(const QString& key) const;
    PreferenceRead<QStringList> readStringList(const QString& key) const;

    // Applies every change, in order, and writes the file once: all of them are kept or none.
    PreferenceWriteResult apply(const QList<PreferenceChange>& changes);
    PreferenceWriteResult write(const PreferenceChange& change) { return apply({change}); }

private:
    void open();

    QString m_filePath;
    QString m_openError;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace quillmere
