/*
 * Trims ECMAScript white space and cuts text to a UTF-16 length. The trims share two index scans,
 * one from each end, and copy the remaining slice into a new QString.
 */
#include "utils/js_string.h"

namespace quillmere {

bool isJsWhiteSpace(char16_t c)
{
    switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

namespace {

qsizetype firstNonSpace(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isJsWhiteSpace(text[i].unicode()))
        ++i;
    return i;
}

qsizetype endOfNonSpace(QStringView text)
{
    qsizetype i = text.size();
    while (i > 0 && isJsWhiteSpace(text[i - 1].unicode()))
        --i;
    return i;
}

} // namespace

QString jsTrim(QStringView text)
{
    const qsizetype start = firstNonSpace(text);
    // On all-blank text the scans cross: three spaces give start 3 and end 0, so the length of -3
    // is clamped to 0.
    return text.mid(start, std::max<qsizetype>(endOfNonSpace(text) - start, 0)).toString();
}

QString jsTrimStart(QStringView text) { return text.mid(firstNonSpace(text)).toString(); }

QString jsTrimEnd(QStringView text) { return text.left(endOfNonSpace(text)).toString(); }

QString leftUtf16Units(QStringView text, qsizetype limit)
{
    if (text.size() <= limit)
        return text.toString();
    qsizetype end = std::max<qsizetype>(limit, 0);
    // The early return leaves end below the size, so text[end] exists. With "ab" plus a surrogate
    // pair and limit 3, end drops to 2.
    if (end > 0 && text[end - 1].isHighSurrogate() && text[end].isLowSurrogate())
        --end;
    return text.left(end).toString();
}

} // namespace quillmere
