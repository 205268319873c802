#pragma once

#include <QString>
#include <QStringView>

namespace quillmere {

// ECMAScript's WhiteSpace and LineTerminator characters (what String.prototype.trim removes and
// what `\s` matches): TAB VT FF SP NBSP U+FEFF, the Zs category, LF CR U+2028 U+2029.
bool isJsWhiteSpace(char16_t c);

QString jsTrim(QStringView text);
QString jsTrimStart(QStringView text);
QString jsTrimEnd(QStringView text);

// Length in UTF-16 code units, the way the database's bounded text columns count.
inline qsizetype utf16Length(QStringView text) { return text.size(); }

// The longest start of `text` within `limit` UTF-16 code units that does not split a surrogate
// pair, so a text cut to a column's bound stays valid.
QString leftUtf16Units(QStringView text, qsizetype limit);

} // namespace quillmere
