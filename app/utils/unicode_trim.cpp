/*
 * Narrows two indices inwards over the view and copies only what lies between them.
 */
#include "utils/unicode_trim.h"

#include <QChar>

namespace quillmere {

bool isTrimmedCharacter(char16_t c)
{
    return c == u'\uFEFF' || QChar::isSpace(c);
}

QString unicodeTrim(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimmedCharacter(text[start].unicode()))
        ++start;
    while (end > start && isTrimmedCharacter(text[end - 1].unicode()))
        --end;
    // Text of nothing but trimmed characters leaves start equal to end, giving an empty string.
    return text.sliced(start, end - start).toString();
}

} // namespace quillmere
