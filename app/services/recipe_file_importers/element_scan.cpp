#include "services/recipe_file_importers/element_scan.h"

namespace quillmere {

namespace {

bool isScanNameChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// Where the tag whose name starts at `at` begins: at its "<" (or "</" with `closing`), with or
// without the prefix; -1 when the name does not follow one of them.
qsizetype scanTagStart(QStringView haystack, qsizetype at, QStringView prefix, bool closing)
{
    const QStringView opener = closing ? QStringView(u"</") : QStringView(u"<");
    if (at >= opener.size() && haystack.sliced(at - opener.size(), opener.size()) == opener)
        return at - opener.size();
    const qsizetype withPrefix = at - prefix.size() - opener.size();
    if (!prefix.isEmpty() && withPrefix >= 0 && haystack.sliced(withPrefix + opener.size(), prefix.size()) == prefix
        && haystack.sliced(withPrefix, opener.size()) == opener)
        return withPrefix;
    return -1;
}

} // namespace

std::optional<ElementScan::Span> ElementScan::find(QStringView haystack, QStringView name, qsizetype from, QStringView prefix)
{
    if (name.isEmpty())
        return std::nullopt;
    // Every search goes forward from where the last one stopped: one pass over the text for
    // each element found, whatever the text holds.
    qsizetype at = haystack.indexOf(name, from + 1);
    while (at >= 0) {
        const qsizetype start = scanTagStart(haystack, at, prefix, false);
        const qsizetype next = at + name.size();
        if (start >= from && next < haystack.size() && !isScanNameChar(haystack[next])) {
            const qsizetype close = haystack.indexOf(u'>', next);
            if (close < 0)
                return std::nullopt;
            const QString closing = name.toString() + u'>';
            qsizetype end = haystack.indexOf(closing, close + 1);
            while (end >= 0) {
                const qsizetype tag = scanTagStart(haystack, end, prefix, true);
                if (tag > close)
                    return Span{close + 1, tag, end + closing.size()};
                end = haystack.indexOf(closing, end + 1);
            }
            return std::nullopt;
        }
        at = haystack.indexOf(name, at + 1);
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
