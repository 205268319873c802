#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QSet>
#include <QString>

namespace quillmere::test {

// The English texts that a language replaces, with their keys: a text kept the same everywhere,
// or one the language spells as in English, is no sign of a missing translation.
QHash<QString, QString> replacedEnglishTexts(const QString& code);

// Whether a shown text names the Ctrl key in English ("Ctrl+K", "Ctrl + Click") where the
// language has a name of its own for it ("Strg" in German).
bool namesCtrlInEnglish(const QString& text, const QString& code);

// Every English form the catalogue gives a text that the language must show in words of its
// own, texts the English catalogue keeps for every language among them, but for the keys in
// `keptKeys` (names, units) and those the language spells as English does. A message with
// values matches any values in their place.
class EnglishForms {
public:
    EnglishForms(const QString& code, const QSet<QString>& keptKeys);

    // The key whose English form the text is, or an empty text.
    QString keyOf(const QString& text) const;

private:
    QHash<QString, QString> m_exact;
    QList<QPair<QRegularExpression, QString>> m_patterns;
};

} // namespace quillmere::test
