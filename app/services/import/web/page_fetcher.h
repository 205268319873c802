#pragma once

#include "services/links/recipe_links.h"
#include "services/net/http_headers.h"
#include "services/net/http_result.h"

#include <QString>

#include <chrono>

#include <qcoro/qcorotask.h>

namespace quillmere {

class HttpClient;

// The network side of the web import: fetches a recipe page with a browser's headers (once more
// as a phone when a desktop request does not succeed) and turns the answer's bytes into text.
// Static operations only; requests run on the UI thread through the app's HttpClient.
class PageFetcher {
public:
    static constexpr auto kDesktopIdentity =
        "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/131.0.0.0 Safari/537.36";
    static constexpr int kPageRequestMs = 20'000;
    // How far into a page a <meta> charset is looked for.
    static constexpr qsizetype kMetaCharsetWindow = 4096;

    // The nine page headers in order, with the phone identity for Instagram, TikTok and
    // Pinterest and the desktop one otherwise. (The client never sends their Accept-Encoding
    // itself; it asks for what it inflates.)
    static HttpHeaderList headersForPlatform(SourcePlatform platform);

    // A GET of at most 20 s (or `deadline`) that follows redirects. 200, 404 and 410 are kept; any other status
    // of a desktop request is retried once as a phone, and the retry wins when it is 200 or has a
    // body. The first request's errors come back as they are; the retry's are dropped.
    static QCoro::Task<HttpResult> fetchWithFallback(
        HttpClient& http, QString url, SourcePlatform platform,
        std::chrono::milliseconds deadline = std::chrono::milliseconds(kPageRequestMs));

    // The body as text: the charset of "content-type" when it names one other than UTF-8, else
    // strict UTF-8, else a <meta> charset of the page's first 4 KB, else Windows-1252 (whose
    // undefined bytes and the rest of Latin-1 keep their code points). Never fails.
    static QString decodeBody(const HttpResult& response);
};

} // namespace quillmere
