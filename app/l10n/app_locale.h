#pragma once

#include <QString>
#include <QStringView>

namespace quillmere {

// A locale as the catalogue sees it: language, optional script and region, kept in the case
// they were given (codes compare case-sensitively). A plain value, copied freely.
class AppLocale {
public:
    AppLocale() = default;
    explicit AppLocale(QString language, QString script = {}, QString region = {});

    // Reads "pt_BR", "zh-Hant-TW" or "de"; a four-letter part is the script.
    static AppLocale fromName(QStringView name);

    // The language code with retired codes replaced by their current ones ("iw" reads "he").
    QString languageCode() const;
    const QString& scriptCode() const { return m_script; }
    const QString& countryCode() const { return m_region; }

    // "zh_Hant_TW": the language code as languageCode() gives it, then script and region.
    QString toString() const;

    bool operator==(const AppLocale& other) const = default;

private:
    QString m_language;
    QString m_script;
    QString m_region;
};

} // namespace quillmere
