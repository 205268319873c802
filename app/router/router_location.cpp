/*
 * Parses location text into decoded segments and query pairs, and builds such text from raw parts.
 * parse() cuts off the fragment and the query, splits on the separators and only then decodes, so
 * an encoded '/' or '&' stays inside its segment or value. build() mirrors this by encoding each
 * part before joining, which lets an id with a '/' survive the round trip.
 */
#include "router/router_location.h"

#include <QUrl>

#include <cctype>

namespace quillmere {

namespace {

constexpr qsizetype kMaxLocationLength = 8192;

// Strict percent-decoding: a '%' not followed by two hex digits, or bytes that are not UTF-8,
// make the location unusable rather than silently changing an id.
std::optional<QString> decodeComponent(const QString& text, bool plusIsSpace)
{
    QByteArray bytes;
    // Decoding works on bytes because one character can span several escapes: "%C3%A9" becomes two
    // bytes and then a single 'é'.
    const QByteArray utf8 = text.toUtf8();
    bytes.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '%') {
            const QByteArray hex = utf8.mid(i + 1, 2);
            // mid() gives fewer than two bytes at the end of the text, so "%4" fails the size test
            // before hex[1] is read. The uchar casts are needed because isxdigit() is undefined
            // for negative values.
            if (hex.size() != 2 || !isxdigit(uchar(hex[0])) || !isxdigit(uchar(hex[1])))
                return std::nullopt;
            const int value = hex.toInt(nullptr, 16);
            bytes.append(char(value));
            // Skips the two digits; the loop's own increment passes the '%'.
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            bytes.append(' ');
        } else {
            bytes.append(c);
        }
    }
    const QString decoded = QString::fromUtf8(bytes);
    // fromUtf8() puts U+FFFD in place of invalid bytes, so encoding again gives different bytes:
    // "%FF" comes back as EF BF BD and is refused.
    if (decoded.toUtf8() != bytes)
        return std::nullopt;
    return decoded;
}

} // namespace

std::optional<RouterLocation> RouterLocation::parse(const QString& text)
{
    if (text.isEmpty() || text.size() > kMaxLocationLength || !text.startsWith(QLatin1Char('/')))
        return std::nullopt;
    if (text.startsWith(QStringLiteral("//")))
        return std::nullopt; // would read as a host, not a path

    QString rest = text;
    // The fragment goes first, so a '?' behind the '#' starts no query: "/a#b?c" has the path
    // "/a".
    const qsizetype hash = rest.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        rest.truncate(hash);
    const qsizetype questionMark = rest.indexOf(QLatin1Char('?'));
    const QString pathPart = questionMark >= 0 ? rest.left(questionMark) : rest;
    const QString queryPart = questionMark >= 0 ? rest.mid(questionMark + 1) : QString();

    RouterLocation location;
    // Keeps the text as given, fragment included, so text() can differ from path().
    location.m_text = text;
    const QStringList rawSegments = pathPart.mid(1).split(QLatin1Char('/'));
    for (qsizetype i = 0; i < rawSegments.size(); ++i) {
        const QString& raw = rawSegments[i];
        if (raw.isEmpty()) {
            // "/" itself and one trailing slash are fine; an empty segment inside is not.
            if (i == rawSegments.size() - 1)
                continue;
            return std::nullopt;
        }
        const auto decoded = decodeComponent(raw, false);
        if (!decoded || decoded->isEmpty())
            return std::nullopt;
        location.m_segments.append(*decoded);
    }

    if (!queryPart.isEmpty()) {
        for (const QString& pair : queryPart.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
            // Splits at the first '=': "a=b=c" gives key "a" and value "b=c", and a pair without
            // '=' gets an empty value.
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            const auto key = decodeComponent(eq >= 0 ? pair.left(eq) : pair, true);
            const auto value = decodeComponent(eq >= 0 ? pair.mid(eq + 1) : QString(), true);
            if (!key || !value)
                return std::nullopt;
            location.m_query.append({*key, *value});
        }
    }
    return location;
}

QString RouterLocation::encodeSegment(const QString& segment)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(segment));
}

QString RouterLocation::build(const QStringList& segments, const QList<QPair<QString, QString>>& query)
{
    QString text;
    for (const QString& segment : segments)
        text += QLatin1Char('/') + encodeSegment(segment);
    if (text.isEmpty())
        text = QStringLiteral("/");
    for (qsizetype i = 0; i < query.size(); ++i) {
        text += QLatin1Char(i == 0 ? '?' : '&');
        text += encodeSegment(query[i].first) + QLatin1Char('=') + encodeSegment(query[i].second);
    }
    return text;
}

QString RouterLocation::path() const
{
    // Built from the decoded segments, so a trailing slash is gone: "/a/" gives "/a".
    QString text;
    for (const QString& segment : m_segments)
        text += QLatin1Char('/') + encodeSegment(segment);
    return text.isEmpty() ? QStringLiteral("/") : text;
}

std::optional<QString> RouterLocation::queryValue(const QString& key) const
{
    // parse() keeps duplicate keys in order, and the first one wins here.
    for (const auto& [k, v] : m_query) {
        if (k == key)
            return v;
    }
    return std::nullopt;
}

} // namespace quillmere
