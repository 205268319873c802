/*
 * Rewrites a near-JSON script by copying it byte by byte, keeping track of whether the current
 * byte lies inside a string. That one flag decides whether control characters are escaped and
 * whether a comma may be dropped. Nothing here checks that the result parses.
 */
#include "services/import/web/json_ld_text.h"

namespace quillmere {

namespace {

bool isJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The script without an HTML comment or CDATA wrapper and a trailing ";", trimmed.
QByteArray unwrapped(QByteArray text)
{
    text = text.trimmed();
    for (const auto& [open, close] : {std::pair{"<!--", "-->"}, std::pair{"<![CDATA[", "]]>"},
                                      std::pair{"//<![CDATA[", "//]]>"}}) {
        if (text.startsWith(open))
            text = text.sliced(qstrlen(open)).trimmed();
        if (text.endsWith(close))
            text = text.chopped(qstrlen(close)).trimmed();
    }
    // Comes after the wrappers, since the ";" can sit inside one, as in "<!-- {}; -->".
    while (text.endsWith(';'))
        text = text.chopped(1).trimmed();
    return text;
}

} // namespace

QByteArray JsonLdText::lenient(const QByteArray& source)
{
    const QByteArray text = unwrapped(source);
    QByteArray out;
    out.reserve(text.size() + 16);
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // An escape is copied as a pair, so the quote in \" does not end the string.
        if (inString && c == '\\' && i + 1 < text.size()) {
            out.append(c).append(text[++i]);
            continue;
        }
        if (c == '"')
            inString = !inString;
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and be
        // escaped as control characters.
        if (inString && static_cast<unsigned char>(c) < 0x20) {
            static const char kHex[] = "0123456789abcdef";
            if (c == '\n')
                out.append("\\n");
            else if (c == '\t')
                out.append("\\t");
            else if (c == '\r')
                out.append("\\r");
            else
                out.append("\\u00").append(kHex[(c >> 4) & 0xF]).append(kHex[c & 0xF]);
            continue;
        }
        // Looks past white space for a closing bracket: "[1, ]" becomes "[1 ]", while a comma
        // inside a string is left alone.
        if (!inString && c == ',') {
            qsizetype next = i + 1;
            while (next < text.size() && isJsonSpace(text[next]))
                ++next;
            if (next < text.size() && (text[next] == ']' || text[next] == '}'))
                continue; // a trailing comma
        }
        out.append(c);
    }
    return out;
}

} // namespace quillmere
