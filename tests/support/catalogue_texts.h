#pragma once

#include <QHash>
#include <QString>

namespace quillmere::test {

// The English texts that a language replaces, with their keys: a text kept the same everywhere,
// or one the language spells as in English, is no sign of a missing translation.
QHash<QString, QString> replacedEnglishTexts(const QString& code);

// Whether a shown text names the Ctrl key in English ("Ctrl+K", "Ctrl + Click") where the
// language has a name of its own for it ("Strg" in German).
bool namesCtrlInEnglish(const QString& text, const QString& code);

} // namespace quillmere::test
