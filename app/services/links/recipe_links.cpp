/*
 * Rewrites pasted links as text and judges them by the host names found in them. normalizeUrl uses
 * QUrl to check a link and to strip it bare, but otherwise edits the text itself, so the
 * parameters it keeps are not re-encoded. detectPlatform and isShortUrl lower the case and look
 * for substrings, without parsing. resolveShortUrl is the part that goes to the network: it sends
 * one request per hop and reads the Location itself. No link data is kept between calls.
 */
#include "services/links/recipe_links.h"

#include "services/net/http_client.h"
#include "utils/js_string.h"

#include <QRegularExpression>
#include <QUrl>

namespace quillmere {

namespace {

// isTrackingParameter lowercases the name before comparing, so an entry with a capital letter here
// would not match. Whole names are compared: ref does not catch referrer.
constexpr QStringView kTrackingParameters[] = {
    u"utm_source", u"utm_medium", u"utm_campaign", u"utm_content", u"utm_term", u"fbclid",
    u"gclid", u"ref", u"share_id", u"_branch_match_id", u"feature", u"igshid", u"igsh",
};

constexpr auto kStripped = QUrl::RemoveUserInfo | QUrl::RemovePort | QUrl::RemoveQuery |
    QUrl::RemoveFragment;

bool parses(const QUrl& url)
{
    // QUrl also counts links without a host as valid, such as a mailto link, so the host is tested
    // separately.
    return url.isValid() && !url.host().isEmpty();
}

bool containsAny(const QString& lower, std::initializer_list<const char*> parts)
{
    for (const char* part : parts) {
        if (lower.contains(QLatin1StringView(part)))
            return true;
    }
    return false;
}

// One "name=value" piece of a query as the link wrote it, with its name decoded for comparing.
struct QueryPiece {
    QString name;
    QString raw;
};

QString decodedName(QStringView raw)
{
    const qsizetype equals = raw.indexOf(u'=');
    QString name = (equals < 0 ? raw : raw.left(equals)).toString();
    // Plus signs become spaces before percent-decoding, so an escaped plus survives: a%2Bb+c
    // becomes a+b c.
    name.replace(u'+', u' ');
    return QUrl::fromPercentEncoding(name.toUtf8());
}

} // namespace

QString toString(SourcePlatform platform)
{
    switch (platform) {
    case SourcePlatform::Instagram: return QStringLiteral("_Platform.instagram");
    case SourcePlatform::TikTok: return QStringLiteral("_Platform.tiktok");
    case SourcePlatform::Pinterest: return QStringLiteral("_Platform.pinterest");
    case SourcePlatform::YouTube: return QStringLiteral("_Platform.youtube");
    case SourcePlatform::Squarespace: return QStringLiteral("_Platform.squarespace");
    case SourcePlatform::Generic: break;
    }
    return QStringLiteral("_Platform.generic");
}

bool RecipeLinks::isTrackingParameter(QStringView name)
{
    const QString lower = name.toString().toLower();
    for (QStringView tracking : kTrackingParameters) {
        if (lower == tracking)
            return true;
    }
    return false;
}

QString RecipeLinks::normalizeUrl(QStringView input)
{
    QString text = jsTrim(input);
    if (!text.startsWith(u"http"))
        text.prepend(u"https://");

    if (text.contains(QLatin1StringView(kInstagramHost))) {
        const QUrl url(text);
        if (parses(url)) {
            QString bare = url.adjusted(kStripped).toString(QUrl::FullyEncoded);
            if (!bare.endsWith(u'/'))
                bare += u'/';
            return bare;
        }
    }

    const QUrl url(text);
    const qsizetype queryAt = text.indexOf(u'?');
    const qsizetype fragmentAt = text.indexOf(u'#');
    // Without a query there is nothing to clean. A question mark after the # belongs to the
    // fragment: in /a#b?c=1 the fragment starts first, so the text is returned as it is.
    if (!parses(url) || queryAt < 0 || (fragmentAt >= 0 && fragmentAt < queryAt))
        return text;

    const QStringView query = QStringView(text).mid(queryAt + 1,
        fragmentAt < 0 ? -1 : fragmentAt - queryAt - 1);
    QList<QueryPiece> pieces;
    // For ?utm_source=x&id=5&id=7#top, the second id overwrites the raw text of the first, the
    // tracker is then removed, and the result ends in ?id=7#top.
    for (QStringView raw : query.split(u'&')) {
        QString name = decodedName(raw);
        if (name.isEmpty())
            continue;
        auto same = std::find_if(pieces.begin(), pieces.end(),
                                 [&name](const QueryPiece& piece) { return piece.name == name; });
        if (same != pieces.end())
            same->raw = raw.toString();
        else
            pieces.append({std::move(name), raw.toString()});
    }
    // Tested before the trackers go, to tell a query without names, which leaves the text alone,
    // from one made of trackers alone, which is stripped bare below together with the fragment.
    if (pieces.isEmpty())
        return text;
    pieces.removeIf([](const QueryPiece& piece) { return isTrackingParameter(piece.name); });
    if (pieces.isEmpty())
        return url.adjusted(kStripped).toString(QUrl::FullyEncoded);

    QStringList kept;
    for (const QueryPiece& piece : pieces)
        kept.append(QString(piece.raw).replace(u' ', QStringLiteral("%20")));
    return text.left(queryAt) + u'?' + kept.join(u'&') +
        (fragmentAt < 0 ? QString() : text.mid(fragmentAt));
}

SourcePlatform RecipeLinks::detectPlatform(QStringView url)
{
    const QString lower = url.toString().toLower();
    if (containsAny(lower, {kInstagramHost, kInstagramShortHost}))
        return SourcePlatform::Instagram;
    // The two TikTok short hosts contain tiktok.com, so this one test covers them too.
    if (containsAny(lower, {kTikTokHost}))
        return SourcePlatform::TikTok;
    if (containsAny(lower, {kPinterestHost, kPinterestShortHost}))
        return SourcePlatform::Pinterest;
    if (containsAny(lower, {kYouTubeHost, kYouTubeShortHost}))
        return SourcePlatform::YouTube;
    static const QRegularExpression squarespaceLabel(QStringLiteral("\\.squarespace\\."));
    if (containsAny(lower, {kSquarespaceHost}) || squarespaceLabel.match(lower).hasMatch())
        return SourcePlatform::Squarespace;
    return SourcePlatform::Generic;
}

bool RecipeLinks::isShortUrl(QStringView url)
{
    const QString lower = url.toString().toLower();
    return containsAny(lower, {kTikTokShortHost, kTikTokShortHost2, kPinterestShortHost, kBitlyHost,
                               kTinyUrlHost});
}

// http is held by reference and has to outlive the task, while url is copied into the coroutine.
// Each hop gets its own deadline, so ten hops of ten seconds can take about 100 seconds.
QCoro::Task<std::optional<QString>> RecipeLinks::resolveShortUrl(HttpClient& http, QString url,
                                                                 std::chrono::milliseconds hop)
{
    QUrl current(url, QUrl::StrictMode);
    if (!parses(current))
        co_return std::nullopt;
    QString currentText = url;
    for (int hops = 0; hops < kShortLinkHops; ++hops) {
        HttpRequest request = HttpRequest::get(current,
            {{"User-Agent", kMobileIdentity}, {"Accept", "text/html"}});
        // Manual keeps send from following the redirect itself, so the 3xx answer and its Location
        // come back to this loop.
        request.redirects = HttpRedirectMode::Manual;
        request.deadline = hop;
        const HttpResult answer = co_await http.send(std::move(request));
        if (answer.isError())
            co_return std::nullopt;
        const QByteArray location = answer.header("location");
        if (answer.status < 300 || answer.status > 399 || location.isEmpty())
            co_return currentText;
        current = current.resolved(QUrl::fromEncoded(location, QUrl::TolerantMode));
        if (!parses(current))
            co_return std::nullopt;
        currentText = current.toString(QUrl::FullyEncoded);
    }
    co_return currentText;
}

} // namespace quillmere
