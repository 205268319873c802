#pragma once

#include <QString>
#include <QStringView>

#include <chrono>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class HttpClient;

// Where a recipe link points; decides the browser identity of the page request and the
// platform stages of the import. The first three are fetched as a phone.
enum class SourcePlatform { Instagram, TikTok, Pinterest, YouTube, Squarespace, Generic };

// "_Platform.instagram" and so on, as the import's diagnostics name them.
QString toString(SourcePlatform platform);

// What the web import does to a pasted link before anything is fetched: cleaning, platform
// detection, and the walk through share short links. Static operations only; the walk runs on
// the UI thread through the app's HttpClient.
class RecipeLinks {
public:
    static constexpr auto kInstagramHost = "instagram.com";
    static constexpr auto kInstagramShortHost = "instagr.am";
    static constexpr auto kTikTokHost = "tiktok.com";
    static constexpr auto kTikTokShortHost = "vm.tiktok.com";
    static constexpr auto kTikTokShortHost2 = "vt.tiktok.com";
    static constexpr auto kPinterestHost = "pinterest.com";
    static constexpr auto kPinterestShortHost = "pin.it";
    static constexpr auto kYouTubeHost = "youtube.com";
    static constexpr auto kYouTubeShortHost = "youtu.be";
    static constexpr auto kSquarespaceHost = "squarespace.com";
    static constexpr auto kBitlyHost = "bit.ly";
    static constexpr auto kTinyUrlHost = "tinyurl.com";

    // The phone browser's identity, for short links and for the platforms fetched as a phone.
    static constexpr auto kMobileIdentity =
        "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 "
        "(KHTML, like Gecko) Version/17.0 Mobile/15E148 Safari/604.1";

    static constexpr int kShortLinkHops = 10;
    static constexpr std::chrono::milliseconds kShortLinkHop = std::chrono::seconds(10);

    // Trims, puts "https://" before a link without "http", reduces Instagram links to scheme,
    // host and path with a trailing "/", and drops tracking parameters. Kept parameters are
    // written as the link wrote them; a repeated name keeps its last value at its first place.
    // A text that does not parse comes back trimmed.
    static QString normalizeUrl(QStringView url);
    static SourcePlatform detectPlatform(QStringView url);
    static bool isShortUrl(QStringView url);
    // Follows the redirects of a short link by hand, one request of at most `hop` each; the
    // link of the first answer that is no redirect, or the tenth location. Absent on any error.
    static QCoro::Task<std::optional<QString>> resolveShortUrl(HttpClient& http, QString url,
        std::chrono::milliseconds hop = kShortLinkHop);

    // Query parameter names that only track where a click came from.
    static bool isTrackingParameter(QStringView name);
};

} // namespace quillmere
