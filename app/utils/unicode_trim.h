#pragma once

#include <QString>
#include <QStringView>

namespace quillmere {

// Trimming as the import rules define it: characters with the Unicode White_Space property
// (which QChar::isSpace follows, U+0085 included) and U+FEFF, from both ends.
bool isTrimmedCharacter(char16_t c);
QString unicodeTrim(QStringView text);

} // namespace quillmere
