#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace quillmere {

// The text stages of reading an assistant's JSON answer before anything is decoded: what a chat
// assistant wraps around the JSON it was asked for (code fences, quotes, comments, trailing
// commas, prose) comes off, and several top-level values written one after another are cut
// apart. Every stage is one linear pass that hands the text on uncopied when it changes nothing,
// scanning eight characters at a time (utils/utf16_scan.h); nothing here decodes or raises.
// Stateless, any thread.
class AssistantJsonText {
public:
    // Mojibake repair and trim, code fence, outer quotes, comments outside strings, trailing
    // commas (inside strings too), then prose before the first bracket and after the last.
    static QString clean(QStringView text);

    // Drops // and /* */ comments outside double-quoted values; an unclosed block comment
    // drops the rest of the text.
    static QString stripCommentsOutsideStrings(QStringView text);

    // The top-level values in order, each counted by its opening bracket's own kind outside
    // quoted values. Prose after the last value ends the split; a value that never closes, or
    // no value at all, gives the whole text as the only element.
    static QStringList splitMultipleJson(QStringView text);
    // The same values as views into `text`, for answers too large to copy.
    static QList<QStringView> splitMultipleJsonViews(QStringView text);

    // Trimming of answer texts: the Unicode White_Space characters and U+FEFF.
    static bool isTrimSpace(char16_t c);
    static QString trim(QStringView text);
    // The same, handing the text on as it is (no copy) when there is nothing to trim.
    static QString trimmed(QString text);
};

} // namespace quillmere
