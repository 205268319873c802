/*
 * Fetches a recipe page over HTTP and turns the answer's bytes into text. The fetch half builds a
 * request from a platform's headers, sends it, and may send a second one with the phone identity
 * before it settles on an answer. The text half takes such an answer and tries charsets in turn,
 * from what the header declares down to Windows-1252, which accepts any bytes. The halves share no
 * state; the HttpResult is what passes from one to the other.
 */
#include "services/import/web/page_fetcher.h"

#include "services/net/http_client.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <optional>

namespace quillmere {

namespace {

// What Windows-1252 puts in 0x80-0x9F; the five bytes it leaves undefined keep their value.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeWindows1252(const QByteArray& bytes)
{
    // The string starts uninitialized, so the loop has to write exactly one QChar per byte to fill
    // it.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        // Plain char may be signed, which would make high bytes negative and miss the range test.
        // Byte 0x93 gives index 0x13, the 20th entry, U+201C.
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : char16_t(byte));
    }
    return text;
}

bool isUtf8Label(QStringView charset)
{
    return charset == u"utf-8" || charset == u"utf8";
}

// Pages that say Latin-1 mean Windows-1252, as every browser reads them.
bool isLatin1Label(QStringView charset)
{
    return charset == u"iso-8859-1" || charset == u"latin1" || charset == u"iso8859-1" ||
        charset == u"us-ascii" || charset == u"ascii";
}

// None means either a charset the decoder does not know or bytes malformed in it; Latin-1 labels
// cannot fail. Labels are compared in lower case, so callers lower them first.
std::optional<QString> decodeStrict(const QByteArray& bytes, QStringView charset)
{
    if (isLatin1Label(charset))
        return decodeWindows1252(bytes);
    QStringDecoder decoder(charset.toLatin1().constData());
    if (!decoder.isValid())
        return std::nullopt;
    // decode() hands back a proxy that does its work on conversion to QString, so hasError() means
    // something only after this line; `auto` here would break the check.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString headerCharset(const HttpResult& response)
{
    static const QRegularExpression pattern(QStringLiteral("charset=([^\\s;]+)"));
    const QString contentType = QString::fromLatin1(response.header("content-type")).toLower();
    QString charset = pattern.match(contentType).captured(1);
    // The pattern captures quotes along with the name: "utf-8" in quotes is 7 characters, and
    // mid(1, 5) leaves utf-8.
    if (charset.size() >= 2 && (charset.front() == u'"' || charset.front() == u'\''))
        charset = charset.mid(1, charset.size() - 2);
    return charset;
}

QString metaCharset(const QByteArray& body)
{
    static const QRegularExpression pattern(
        QStringLiteral("<meta[^>]*?charset\\s*=\\s*[\"']?\\s*([a-z0-9_.:-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // Latin-1 maps each byte to one character, so ASCII markup can be searched before the real
    // charset is known.
    const QString head = QString::fromLatin1(body.left(PageFetcher::kMetaCharsetWindow));
    return pattern.match(head).captured(1).toLower();
}

HttpRequest pageRequest(const QString& url, SourcePlatform platform,
                        std::chrono::milliseconds deadline)
{
    HttpRequest request = HttpRequest::get(QUrl(url), PageFetcher::headersForPlatform(platform));
    request.deadline = deadline;
    request.byteCap = HttpRequest::kPageByteCap;
    return request;
}

} // namespace

HttpHeaderList PageFetcher::headersForPlatform(SourcePlatform platform)
{
    const bool mobile = platform == SourcePlatform::Instagram || platform == SourcePlatform::TikTok ||
        platform == SourcePlatform::Pinterest;
    return {
        {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,image/avif,image/webp,*/*;q=0.8"},
        {"Accept-Language", "en-US,en;q=0.9"},
        {"Accept-Encoding", "gzip"},
        {"Sec-Fetch-Dest", "document"},
        {"Sec-Fetch-Mode", "navigate"},
        {"Sec-Fetch-Site", "none"},
        {"Sec-Fetch-User", "?1"},
        {"Upgrade-Insecure-Requests", "1"},
        {"User-Agent", mobile ? RecipeLinks::kMobileIdentity : kDesktopIdentity},
    };
}

QCoro::Task<HttpResult> PageFetcher::fetchWithFallback(HttpClient& http, QString url,
                                                       SourcePlatform platform,
                                                       std::chrono::milliseconds deadline)
{
    HttpRequest first = pageRequest(url, platform, deadline);
    // Read before the send, which moves the request away. A phone request is not retried, as the
    // second would carry the same headers.
    const bool wasMobile = findHeader(first.headers, "User-Agent") == RecipeLinks::kMobileIdentity;
    HttpResult response = co_await http.send(std::move(first));
    if (response.isError() || response.status == 200 || response.status == 404 ||
        response.status == 410 || wasMobile)
        co_return response;

    // Instagram stands here just for its phone identity; the URL stays the same. The retry gets
    // the full deadline again, so by default both together may take 40 s.
    HttpRequest retry = pageRequest(url, SourcePlatform::Instagram, deadline);
    HttpResult second = co_await http.send(std::move(retry));
    if (second.isError())
        co_return response;
    // After a first 403, a retry's 403 with a body wins, while an empty 503 leaves the first
    // answer standing.
    if (second.status == 200 || !second.body.isEmpty())
        co_return second;
    co_return response;
}

QString PageFetcher::decodeBody(const HttpResult& response)
{
    const QString charset = headerCharset(response);
    // A header charset that is unknown or does not fit the bytes goes straight to Windows-1252,
    // without a look at <meta>.
    if (!charset.isEmpty() && !isUtf8Label(charset))
        return decodeStrict(response.body, charset).value_or(decodeWindows1252(response.body));
    // Strictness is what lets the later guesses run: a Windows-1252 é (0xE9) followed by a plain
    // letter is malformed UTF-8 and falls through.
    if (std::optional<QString> text = decodeStrict(response.body, u"utf-8"))
        return *text;
    // A page that names its charset only in <meta> would otherwise turn into mojibake.
    if (charset.isEmpty()) {
        const QString declared = metaCharset(response.body);
        if (!declared.isEmpty() && !isUtf8Label(declared)) {
            if (std::optional<QString> text = decodeStrict(response.body, declared))
                return *text;
        }
    }
    return decodeWindows1252(response.body);
}

} // namespace quillmere
