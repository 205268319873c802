/*
 * Repairs text whose UTF-8 bytes were once read as Windows-1252, turning "Ã©" back into "é". Each
 * character is mapped back to its byte, the bytes are decoded as strict UTF-8, and the result is
 * kept only if it holds fewer markers than before. It is all or nothing: one character without a
 * byte, or one invalid sequence, returns the text as it came. Text without markers leaves after a
 * single scan.
 */
#include "utils/mojibake_repair.h"

#include "utils/utf16_scan.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace quillmere {

namespace {

// The markers "Â", "Ã" and "â€", counted in one pass over the text: every answer is looked
// at, and three searches of a large one cost more than the rest of its cleaning.
qsizetype markerCount(QStringView text)
{
    qsizetype count = 0;
    const char16_t* chars = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = indexOfAtLeast(chars, 0, n, 0xC2); i < n; i = indexOfAtLeast(chars, i + 1, n, 0xC2)) {
        const char16_t c = chars[i];
        if (c == 0xC2 || c == 0xC3) {
            ++count;
        } else if (c == 0xE2 && i + 1 < n && chars[i + 1] == 0x20AC) {
            ++count;
            // Steps over the euro sign, already counted as part of this marker.
            ++i;
        }
    }
    return count;
}

// The characters that Windows-1252 puts in 128-159; 129, 141, 143, 144 and 157 have none.
std::optional<char> windows1252Byte(char32_t codePoint)
{
    // Code points up to 255 keep their number, control characters 128-159 included, so the five
    // bytes without a Windows-1252 character can still come through.
    if (codePoint <= 255)
        return static_cast<char>(codePoint);
    struct Entry {
        char32_t codePoint;
        unsigned char byte;
    };
    static constexpr Entry kHigh[] = {
        {8364, 128}, {8218, 130}, {402, 131},  {8222, 132}, {8230, 133}, {8224, 134},
        {8225, 135}, {710, 136},  {8240, 137}, {352, 138},  {8249, 139}, {338, 140},
        {381, 142},  {8216, 145}, {8217, 146}, {8220, 147}, {8221, 148}, {8226, 149},
        {8211, 150}, {8212, 151}, {732, 152},  {8482, 153}, {353, 154},  {8250, 155},
        {339, 156},  {382, 158},  {376, 159},
    };
    for (const Entry& entry : kHigh) {
        if (entry.codePoint == codePoint)
            return static_cast<char>(entry.byte);
    }
    return std::nullopt;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no stray bytes.
std::optional<QString> decodeStrictUtf8(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            out += QChar(lead);
            ++i;
            continue;
        }
        // The lead byte sets the length and the first bits; `minimum` is the smallest code point
        // needing that length. C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, while C0 AF gives 0x2F,
        // below 0x80, and is refused as overlong.
        int length = 0;
        char32_t codePoint = 0;
        char32_t minimum = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
            minimum = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + length > size)
            return std::nullopt;
        for (int k = 1; k < length; ++k) {
            const unsigned char next = data[i + k];
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return std::nullopt;
        const char32_t one[] = {codePoint};
        out += QString::fromUcs4(one, 1);
        i += length;
    }
    return out;
}

} // namespace

QString repairMojibake(QStringView text)
{
    const qsizetype before = markerCount(text);
    if (text.isEmpty() || before == 0)
        return text.toString();

    QByteArray bytes;
    bytes.reserve(text.size());
    for (char32_t codePoint : text.toUcs4()) {
        const std::optional<char> byte = windows1252Byte(codePoint);
        if (!byte)
            return text.toString();
        bytes += *byte;
    }
    // Properly written text usually fails here: a real "’" becomes byte 146, which cannot start a
    // sequence.
    const std::optional<QString> decoded = decodeStrictUtf8(bytes);
    if (!decoded)
        return text.toString();
    // One layer is undone per call: "ÃƒÂ©" has two markers and becomes "Ã©" with one. An equal
    // count keeps the original.
    return markerCount(*decoded) < before ? *decoded : text.toString();
}

} // namespace quillmere
