/*
 * Finds an invitation in a URL or in free text and returns its kind and code. Text is tried in a
 * fixed order: links with a scheme, links that start at the web host, a bare path, a code behind
 * the word "code", and last the whole text as a code; the first match wins. Links of both sorts go
 * through parseUri, and web links, app links without a host and bare paths share pathRules. Codes
 * from links and paths are trimmed and checked in target, while the two text rules check theirs by
 * pattern and leave the kind open as BareCode.
 */
#include "services/links/invite_link_parser.h"

#include "utils/js_string.h"

#include <QUrlQuery>

namespace quillmere {

namespace {

const JsRegExp& urlPattern()
{
    // Runs to the next white space, so it also takes in a full stop or bracket that closes the
    // sentence; the caller trims those.
    static const JsRegExp re(u"[a-zA-Z][a-zA-Z0-9+.\\-]*://\\S+");
    return re;
}

const JsRegExp& labelledCodePattern()
{
    // The separator is optional: "code: ABC123", "Code #ABC123" and "code ABC123" all capture
    // "ABC123". The lookahead refuses a run of more than 64 characters, which would otherwise be
    // cut to its first 64.
    static const JsRegExp re(u"\\bcode\\s*[:#]?\\s*([A-Za-z0-9_-]{3,64})(?![A-Za-z0-9_-])", JsRegExp::IgnoreCase);
    return re;
}

const JsRegExp& codePattern()
{
    static const JsRegExp re(u"^[A-Za-z0-9_-]{3,64}$");
    return re;
}

const JsRegExp& familyCodePattern()
{
    static const JsRegExp re(u"^[0-9A-Fa-f]{8}$");
    return re;
}

const JsRegExp& trailingPunctuation()
{
    // Only a run at the very end is matched, so "ABC123)." becomes "ABC123". Hyphen and underscore
    // are absent because a code may end in them.
    static const JsRegExp re(u"[.,;:!?)\\]}>'\"\u2026\u201D\u2019]+$");
    return re;
}

QString encodeSegment(const QString& code)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(code));
}

QString trimPunctuation(const QString& text)
{
    return trailingPunctuation().replaceFirst(text, u"");
}

// Prepares the host for use inside a pattern, where a plain dot would match any character.
QString escapeDots(const QString& host)
{
    QString escaped;
    for (QChar c : host) {
        // Only letters, digits, '-' and '.' can reach here from a host name.
        if (c == QLatin1Char('.'))
            escaped += QStringLiteral("\\.");
        else if (c.isLetterOrNumber() || c == QLatin1Char('-'))
            escaped += c;
    }
    return escaped;
}

QStringList decodedSegments(const QUrl& uri)
{
    // The path is split while still encoded and decoded afterwards, so a "%2F" inside a segment
    // becomes part of its text and not a new separator.
    QStringList segments;
    for (const QString& raw : uri.path(QUrl::FullyEncoded).split(QLatin1Char('/'), Qt::SkipEmptyParts))
        segments.append(QUrl::fromPercentEncoding(raw.toUtf8()));
    segments.removeAll(QString());
    return segments;
}

std::optional<QString> queryValue(const QUrl& uri, const char* key)
{
    const QUrlQuery query(uri);
    const QString name = QString::fromLatin1(key);
    // Tells a missing key from an empty one: the first gives no value, the second an empty string.
    // When a key is repeated, the first value counts.
    if (!query.hasQueryItem(name))
        return std::nullopt;
    return query.queryItemValue(name, QUrl::FullyDecoded);
}

} // namespace

std::optional<QString> InviteTarget::route() const
{
    // These paths are ones that pathRules reads back to the same kind and code, so the two must
    // change together.
    switch (kind) {
    case InviteTargetKind::ShareCode:
        return QStringLiteral("/s/") + encodeSegment(code);
    case InviteTargetKind::CommunityId:
        return QStringLiteral("/community/") + encodeSegment(code);
    case InviteTargetKind::FamilyInviteCode:
        return QStringLiteral("/family/join/") + encodeSegment(code);
    case InviteTargetKind::BareCode:
        break;
    }
    return std::nullopt;
}

QString InviteTarget::toString() const
{
    // Indexed by the enum's value: the names must keep the order of InviteTargetKind, and a new
    // kind needs a name here or the index runs past the array.
    static const char* const names[] = {"shareCode", "communityId", "familyInviteCode", "bareCode"};
    return QStringLiteral("InviteTarget(%1, %2)").arg(QString::fromLatin1(names[int(kind)]), code);
}

// The pattern is built from m_webHost, so that member must stay declared before it. With an empty
// host the pattern would match nearly any path, which is why parseText skips it then.
InviteLinkParser::InviteLinkParser(const QString& webHost)
    : m_webHost(webHost.toLower()),
      m_schemelessPattern(QStringLiteral("(?:[A-Za-z0-9-]+\\.)*") + escapeDots(m_webHost) + QStringLiteral("/\\S+"),
          JsRegExp::IgnoreCase)
{
}

// Checks the form alone: eight hex digits in either case. parseText does not apply it, so such a
// code still comes back as BareCode.
bool InviteLinkParser::looksLikeFamilyCode(const QString& code)
{
    return familyCodePattern().test(code);
}

// Missing values are accepted so that callers can pass a query lookup straight in. An empty or too
// short value fails the pattern and gives no target.
std::optional<InviteTarget> InviteLinkParser::target(InviteTargetKind kind, const std::optional<QString>& raw)
{
    if (!raw)
        return std::nullopt;
    const QString code = jsTrim(trimPunctuation(*raw));
    if (!codePattern().test(code))
        return std::nullopt;
    return InviteTarget{kind, code};
}

std::optional<InviteTarget> InviteLinkParser::pathRules(QStringList segments) const
{
    segments.removeAll(QString());
    // One leading "app" is optional: "/app/s/ABC123" reads like "/s/ABC123".
    if (!segments.isEmpty() && segments.first().toLower() == QLatin1String("app"))
        segments.removeFirst();
    if (segments.size() < 2)
        return std::nullopt;
    const QString first = segments[0].toLower();
    if (first == QLatin1String("s"))
        return target(InviteTargetKind::ShareCode, segments[1]);
    if (first == QLatin1String("family")) {
        if (segments.size() >= 3 && segments[1].toLower() == QLatin1String("join"))
            return target(InviteTargetKind::FamilyInviteCode, segments[2]);
        return std::nullopt;
    }
    if (first == QLatin1String("community")) {
        // These three words fit the code pattern themselves, so without the test
        // "/community/publish" would yield a community with the id "publish".
        const QString second = segments[1].toLower();
        if (second != QLatin1String("creator") && second != QLatin1String("publish")
            && second != QLatin1String("my-publications"))
            return target(InviteTargetKind::CommunityId, segments[1]);
    }
    return std::nullopt;
}

std::optional<InviteTarget> InviteLinkParser::parseUri(const QUrl& uri) const
{
    const QString scheme = uri.scheme().toLower();
    if (scheme == QLatin1String(kScheme)) {
        // In an app link the word after "://" is parsed as the host, so the rules test the host
        // and the code is the first path segment. Only a link with three slashes has an empty host
        // and goes to pathRules.
        const QString host = uri.host().toLower();
        const QStringList segments = decodedSegments(uri);
        if (host == QLatin1String("import"))
            return target(InviteTargetKind::ShareCode, queryValue(uri, "code"));
        if (host == QLatin1String("s")) {
            if (segments.isEmpty())
                return std::nullopt;
            return target(InviteTargetKind::ShareCode, segments.first());
        }
        if (host == QLatin1String("community")) {
            std::optional<QString> id = queryValue(uri, "id");
            // The path is used only when there is no "id" key at all; an empty "id" gives no
            // target even if a segment follows.
            if (!id && !segments.isEmpty())
                id = segments.first();
            return target(InviteTargetKind::CommunityId, id);
        }
        if (host == QLatin1String("family")) {
            if (segments.size() >= 2 && segments[0].toLower() == QLatin1String("join"))
                return target(InviteTargetKind::FamilyInviteCode, segments[1]);
            return target(InviteTargetKind::FamilyInviteCode, queryValue(uri, "code"));
        }
        if (host.isEmpty())
            return pathRules(segments);
        return std::nullopt;
    }
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http")) {
        const QString host = uri.host().toLower();
        // The dot in front of the suffix admits subdomains but not a host that merely ends in the
        // same letters. Without a configured host no web link is accepted.
        if (m_webHost.isEmpty() || !(host == m_webHost || host.endsWith(QLatin1Char('.') + m_webHost)))
            return std::nullopt;
        return pathRules(decodedSegments(uri));
    }
    return std::nullopt;
}

std::optional<InviteTarget> InviteLinkParser::parseText(const QString& input) const
{
    const QString text = jsTrim(input);
    if (text.isEmpty())
        return std::nullopt;

    // Records a valid link that is no invitation. The loop goes on, so an invitation later in the
    // text still wins.
    bool foreignLink = false;
    for (const JsMatch& match : urlPattern().matchAll(text)) {
        const QUrl uri(trimPunctuation(match.captured()), QUrl::StrictMode);
        if (!uri.isValid())
            continue;
        if (auto found = parseUri(uri))
            return found;
        foreignLink = true;
    }
    if (!m_webHost.isEmpty()) {
        for (const JsMatch& match : m_schemelessPattern.matchAll(text)) {
            // The added scheme sends the match through the same host and path rules as a full
            // link.
            const QUrl uri(QStringLiteral("https://") + trimPunctuation(match.captured()), QUrl::StrictMode);
            if (!uri.isValid())
                continue;
            if (auto found = parseUri(uri))
                return found;
        }
    }
    // With some other link in the text, the looser rules below are not tried, so "code ABC123"
    // next to it gives nothing.
    if (foreignLink)
        return std::nullopt;

    const bool hasSpace = std::any_of(text.begin(), text.end(), [](QChar c) { return isJsWhiteSpace(c.unicode()); });
    // "/s/ABC123" splits into "", "s" and "ABC123"; pathRules drops the empty part. Its answer is
    // final: a text with a slash and no space is never tried as a code.
    if (!hasSpace && text.contains(QLatin1Char('/')))
        return pathRules(trimPunctuation(text).split(QLatin1Char('/')));
    if (const auto labelled = labelledCodePattern().exec(text))
        return InviteTarget{InviteTargetKind::BareCode, labelled->captured(1)};
    const QString bare = trimPunctuation(text);
    // The whole text has to be one code, so a sentence fails at its first space.
    if (codePattern().test(bare))
        return InviteTarget{InviteTargetKind::BareCode, bare};
    return std::nullopt;
}

} // namespace quillmere
