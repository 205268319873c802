/*
 * Reads a stored tag colour strictly, giving none or the caller's fallback for text in another
 * form. The length decides whether the text carries an alpha value.
 */
#include "services/editor/tag_color.h"

#include "utils/js_string.h"

namespace quillmere {

std::optional<QColor> readTagColor(QStringView text)
{
    QString digits = jsTrim(text);
    if (digits.startsWith(u'#'))
        digits.remove(0, 1);
    if (digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    // toUInt alone would also take a sign or a "0x" prefix.
    for (QChar c : digits) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return std::nullopt;
    }
    bool ok = false;
    quint32 argb = digits.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    // Without this a six-digit colour would have alpha 0 and be invisible: "2196F3" becomes
    // 0xFF2196F3.
    if (digits.size() == 6)
        argb |= 0xFF000000u;
    // fromRgba keeps the alpha; QColor's constructor from a QRgb would ignore it.
    return QColor::fromRgba(argb);
}

QColor readTagColor(QStringView text, const QColor& fallback)
{
    return readTagColor(text).value_or(fallback);
}

} // namespace quillmere
