#include "services/recipe_file_importers/element_scan.h"

namespace quillmere {

namespace {

bool isScanNameChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// The earlier of two finds; -1 when neither.
qsizetype scanEarlier(qsizetype a, qsizetype b)
{
    if (a < 0)
        return b;
    if (b < 0)
        return a;
    return qMin(a, b);
}

} // namespace

std::optional<ElementScan::Span> ElementScan::find(QStringView haystack, QStringView name, qsizetype from, QStringView prefix)
{
    const QString plain = u'<' + name.toString();
    const QString prefixed = prefix.isEmpty() ? QString() : u'<' + prefix.toString() + name.toString();
    const QString closePlain = QStringLiteral("</") + name.toString() + u'>';
    const QString closePrefixed = prefix.isEmpty() ? QString() : QStringLiteral("</") + prefix.toString() + name.toString() + u'>';
    qsizetype plainAt = haystack.indexOf(plain, from);
    qsizetype prefixedAt = prefix.isEmpty() ? -1 : haystack.indexOf(prefixed, from);
    while (plainAt >= 0 || prefixedAt >= 0) {
        const bool isPlain = plainAt >= 0 && (prefixedAt < 0 || plainAt < prefixedAt);
        const qsizetype next = (isPlain ? plainAt + plain.size() : prefixedAt + prefixed.size());
        if (next < haystack.size() && !isScanNameChar(haystack[next])) {
            const qsizetype close = haystack.indexOf(u'>', next);
            if (close < 0)
                return std::nullopt;
            const qsizetype endPlain = haystack.indexOf(closePlain, close + 1);
            const qsizetype endPrefixed = prefix.isEmpty() ? -1 : haystack.indexOf(closePrefixed, close + 1);
            const qsizetype end = scanEarlier(endPlain, endPrefixed);
            if (end < 0)
                return std::nullopt;
            return Span{close + 1, end, end + (end == endPlain ? closePlain.size() : closePrefixed.size())};
        }
        if (isPlain)
            plainAt = haystack.indexOf(plain, next);
        else
            prefixedAt = haystack.indexOf(prefixed, next);
    }
    return std::nullopt;
}

QString ElementScan::asciiLower(QStringView text)
{
    QString lower = text.toString();
    for (QChar& c : lower) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return lower;
}

} // namespace quillmere
