#include "services/print/strip_emoji.h"

namespace quillmere {

namespace {

bool isEmojiPart(char32_t code)
{
    return (code >= 0x1F000 && code <= 0x1FFFF) || (code >= 0xFE00 && code <= 0xFE0F) || code == 0x200D
        || code == 0x20E3 || (code >= 0xE0020 && code <= 0xE007F);
}

bool isWhiteSpace(char32_t code)
{
    return QChar::isSpace(code);
}

} // namespace

QString stripEmoji(const QString& text)
{
    QString out;
    out.reserve(text.size());
    qsizetype spaceStart = -1; // where a run of white space began in `out`, while in one
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        qsizetype units = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        if (isEmojiPart(code)) {
            i += units - 1;
            continue;
        }
        if (isWhiteSpace(code)) {
            if (spaceStart < 0) {
                spaceStart = out.size();
                out.append(text[i]);
            } else {
                // A lone white space stays as it is, so a single line feed still breaks the line.
                out.resize(spaceStart);
                out.append(u' ');
            }
            continue;
        }
        spaceStart = -1;
        out.append(QStringView(text).mid(i, units));
        i += units - 1;
    }
    return out.trimmed();
}

} // namespace quillmere
