/*
 * Sends HTTP requests over Qt's network layer and returns failures as values with a sentence of
 * their own. send loops over redirects and runs one exchange per hop; exchange first lets
 * checkTarget judge the link and its resolved addresses, then makes the call and sorts out how it
 * ended. One deadline covers lookups, hops and bodies alike. sendToService makes a single exchange
 * without the address check, but only to the origin that setServiceOrigin stored before.
 */
#include "services/net/http_client.h"

#include <QFuture>
#include <QHostInfo>
#include <QNetworkReply>
#include <QPromise>
#include <QTimer>

#include <QCoroFuture>
#include <QCoroSignal>

#include <memory>

namespace quillmere {

namespace {

QString secondsText(std::chrono::milliseconds deadline)
{
    const qint64 ms = deadline.count();
    if (ms % 1000 == 0)
        return QString::number(ms / 1000);
    return QString::number(double(ms) / 1000.0, 'f', 1);
}

HttpResult timedOut(const HttpRequest& request, const QUrl& url)
{
    return HttpResult::failure(HttpErrorKind::TimedOut,
        QStringLiteral("The request timed out after %1 s").arg(secondsText(request.deadline)), url);
}

QString capText(qint64 cap)
{
    if (cap % (1024 * 1024) == 0)
        return QStringLiteral("%1 MiB").arg(cap / (1024 * 1024));
    return QStringLiteral("%1 bytes").arg(cap);
}

// Our own sentence for a failure of the network layer; its texts never reach the user.
HttpResult networkFailure(QNetworkReply::NetworkError error, const QUrl& url)
{
    const QString host = url.host();
    switch (error) {
    case QNetworkReply::HostNotFoundError:
        return HttpResult::failure(HttpErrorKind::HostNotFound,
                                   QStringLiteral("Failed host lookup: %1").arg(host), url);
    case QNetworkReply::ConnectionRefusedError:
        return HttpResult::failure(HttpErrorKind::ConnectionFailed,
                                   QStringLiteral("The connection to %1 was refused").arg(host), url);
    case QNetworkReply::RemoteHostClosedError:
        return HttpResult::failure(HttpErrorKind::ConnectionFailed,
            QStringLiteral("The connection to %1 closed before the answer was complete").arg(host), url);
    case QNetworkReply::SslHandshakeFailedError:
        return HttpResult::failure(HttpErrorKind::TlsFailed,
            QStringLiteral("The secure connection to %1 could not be set up").arg(host), url);
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return HttpResult::failure(HttpErrorKind::NetworkFailure,
                                   QStringLiteral("The network is not available"), url);
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        return HttpResult::failure(HttpErrorKind::NetworkFailure,
            QStringLiteral("The connection to %1 carried an answer that is not valid HTTP").arg(host), url);
    // Also reached with NoError, when a reply finished without an HTTP status.
    default:
        return HttpResult::failure(HttpErrorKind::NetworkFailure,
            QStringLiteral("The network request to %1 failed").arg(host), url);
    }
}

// Errors of the transport itself; the others (404, 503, ...) still come with an answer. The
// network layer reports an answer 400 as ProtocolInvalidOperationError, which is an answer too.
bool isTransportError(QNetworkReply::NetworkError error, bool answered)
{
    if (error == QNetworkReply::ProtocolInvalidOperationError && answered)
        return false;
    // Qt numbers connection and proxy errors below 200, content errors from 200, protocol errors
    // from 300 and server errors from 400. So 3 (host not found) is a transport error, while 203
    // (status 404) and 403 (status 503) are answers.
    return error != QNetworkReply::NoError && (error < 200 || (error >= 300 && error < 400));
}

bool isRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

int defaultPort(const QString& scheme)
{
    return scheme.compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80;
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() &&
        a.port(defaultPort(a.scheme())) == b.port(defaultPort(b.scheme()));
}

void dropHeader(HttpHeaderList& headers, QByteArrayView name)
{
    headers.removeIf([name](const auto& header) {
        return header.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

// Resolves through QHostInfo's shared cache, which the network layer reads when it connects.
// None when the deadline passes first.
QCoro::Task<std::optional<QHostInfo>> lookUp(const QString& host, const QDeadlineTimer& deadline)
{
    if (deadline.hasExpired())
        co_return std::nullopt;
    // Lives in the coroutine frame and is the receiver of both callbacks: once lookUp returns, the
    // one still pending is dropped.
    QObject context;
    auto promise = std::make_shared<QPromise<std::optional<QHostInfo>>>();
    QFuture<std::optional<QHostInfo>> future = promise->future();
    promise->start();
    auto settle = [promise](std::optional<QHostInfo> info) {
        // Lookup and timer race, and the first settles the promise. The later one can still run
        // before the coroutine resumes and must not add a second result.
        if (promise->future().isFinished())
            return;
        promise->addResult(std::move(info));
        promise->finish();
    };
    QHostInfo::lookupHost(host, &context, [settle](const QHostInfo& info) { settle(info); });
    QTimer::singleShot(int(qMax<qint64>(0, deadline.remainingTime())), Qt::PreciseTimer, &context,
                       [settle] { settle(std::nullopt); });
    co_return co_await future;
}

struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const
    {
        // The coroutine can resume inside the reply's own finished signal, where deleting the
        // sender directly could crash; the event loop deletes it afterwards.
        if (reply)
            reply->deleteLater();
    }
};

} // namespace

HttpClient::HttpClient(HttpAddressPolicy policy) : m_policy(std::move(policy))
{
    // Qt would otherwise follow redirects by itself, past the check that exchange makes for each
    // target.
    m_manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_manager.setAutoDeleteReplies(false);
}

HttpClient::~HttpClient() = default;

// Works on its own copy of the request, since redirects change method, body and headers. exchange
// takes request, url and deadline by reference, which holds because they live in this coroutine's
// frame while it is awaited.
QCoro::Task<HttpResult> HttpClient::send(HttpRequest request)
{
    // One deadline for the whole chain: with 10 seconds given and 7 spent on the first hop, lookup
    // included, the second has 3 left.
    const QDeadlineTimer deadline(request.deadline.count(), Qt::PreciseTimer);
    QUrl url = request.url;
    for (int hops = 0;; ++hops) {
        HttpResult result = co_await exchange(request, url, deadline);
        const QByteArray location = result.header("location");
        if (result.isError() || request.redirects == HttpRedirectMode::Manual ||
            !isRedirectStatus(result.status) || location.isEmpty())
            co_return result;
        // Tested after the answer is in, so kMaxRedirects redirects are followed and one more
        // fails the call. The first request is not counted.
        if (hops == kMaxRedirects) {
            co_return HttpResult::failure(HttpErrorKind::TooManyRedirects,
                QStringLiteral("%1 redirected more than %2 times").arg(url.host()).arg(kMaxRedirects), url);
        }
        const QUrl next = url.resolved(QUrl::fromEncoded(location, QUrl::TolerantMode));
        if (!next.isValid()) {
            co_return HttpResult::failure(HttpErrorKind::InvalidUrl,
                QStringLiteral("%1 redirected to a link that does not parse").arg(url.host()), url);
        }
        if (url.scheme() == u"https" && next.scheme() == u"http") {
            co_return HttpResult::failure(HttpErrorKind::InsecureRedirect,
                QStringLiteral("%1 redirected from https down to http, which is not followed")
                    .arg(url.host()), url);
        }
        // 303 turns every method but HEAD into GET, 301 and 302 only POST; 307 and 308 repeat
        // method and body. A PUT answered with 302 thus stays a PUT.
        const bool toGet = (result.status == 303 && request.method != "HEAD") ||
            ((result.status == 301 || result.status == 302) && request.method == "POST");
        if (toGet) {
            request.method = "GET";
            request.body.clear();
            dropHeader(request.headers, "content-type");
            dropHeader(request.headers, "content-length");
        }
        // The authorization stays with the origin it was given for. The header is gone from the
        // copy, so it does not return if a later hop leads back to that origin.
        if (!sameOrigin(url, next))
            dropHeader(request.headers, "authorization");
        url = next;
    }
}

void HttpClient::setServiceOrigin(const QUrl& baseUrl)
{
    // Cleared first, so a base link without a host leaves no service at all and sendToService then
    // refuses every request.
    m_serviceOrigin = QUrl();
    if (!baseUrl.isValid() || baseUrl.host().isEmpty())
        return;
    m_serviceOrigin.setScheme(baseUrl.scheme().toLower());
    m_serviceOrigin.setHost(baseUrl.host().toLower());
    // The port is stored even when the link has none, because isServiceUrl compares it with a port
    // filled in the same way. The path of the base link is not kept.
    m_serviceOrigin.setPort(baseUrl.port(defaultPort(baseUrl.scheme())));
}

bool HttpClient::isServiceUrl(const QUrl& url) const
{
    return !m_serviceOrigin.isEmpty() && url.isValid() &&
        url.scheme().toLower() == m_serviceOrigin.scheme() &&
        url.host().toLower() == m_serviceOrigin.host() &&
        url.port(defaultPort(url.scheme())) == m_serviceOrigin.port();
}

// Passes false for guarded, so the service may stand on a private or loopback address; the origin
// check takes the place of the address check. A redirect is handed back and not followed, since it
// could lead outside that origin.
QCoro::Task<HttpResult> HttpClient::sendToService(HttpRequest request)
{
    if (!isServiceUrl(request.url)) {
        co_return HttpResult::failure(HttpErrorKind::AddressRefused,
            QStringLiteral("%1 is not the service's address").arg(request.url.host()), request.url);
    }
    request.redirects = HttpRedirectMode::Manual;
    const QDeadlineTimer deadline(request.deadline.count(), Qt::PreciseTimer);
    co_return co_await exchange(request, request.url, deadline, false);
}

// Absent means the request may go out; a value is the failure to return in its place. Scheme and
// host are checked in either case, addresses only when guarded.
QCoro::Task<std::optional<HttpResult>> HttpClient::checkTarget(const HttpRequest& request,
    const QUrl& url, const QDeadlineTimer& deadline, bool guarded)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https") {
        co_return HttpResult::failure(HttpErrorKind::SchemeRefused,
            QStringLiteral("Only http and https links are fetched, not \"%1:\"").arg(scheme), url);
    }
    const QString host = url.host();
    if (!url.isValid() || host.isEmpty()) {
        co_return HttpResult::failure(HttpErrorKind::InvalidUrl,
            QStringLiteral("The link does not parse: %1").arg(url.toString()), url);
    }
    if (!guarded)
        co_return std::nullopt;
    QList<QHostAddress> addresses;
    if (const QHostAddress literal(host); !literal.isNull()) {
        addresses = {literal}; // the link names the address itself: nothing to look up
    } else if (const auto mapped = m_policy.mappedHost(host)) {
        if (mapped->isEmpty())
            co_return networkFailure(QNetworkReply::HostNotFoundError, url);
        addresses = *mapped;
    } else {
        const std::optional<QHostInfo> info = co_await lookUp(host, deadline);
        if (!info)
            co_return timedOut(request, url);
        if (info->error() != QHostInfo::NoError || info->addresses().isEmpty())
            co_return networkFailure(QNetworkReply::HostNotFoundError, url);
        addresses = info->addresses();
    }
    // The effective port is passed, 80 or 443 when the link names none, because the policy admits
    // a loopback address per port.
    if (!m_policy.admits(host, url.port(defaultPort(scheme)), addresses)) {
        co_return HttpResult::failure(HttpErrorKind::AddressRefused,
            QStringLiteral("%1 points to a local or reserved address, which is never fetched")
                .arg(host), url);
    }
    co_return std::nullopt;
}

QCoro::Task<HttpResult> HttpClient::exchange(const HttpRequest& request, const QUrl& url,
                                             const QDeadlineTimer& deadline, bool guarded)
{
    if (std::optional<HttpResult> refusal = co_await checkTarget(request, url, deadline, guarded))
        co_return std::move(*refusal);
    if (deadline.hasExpired())
        co_return timedOut(request, url);

    QNetworkRequest netRequest(url);
    netRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                            QNetworkRequest::ManualRedirectPolicy);
    // The byte cap below counts the inflated body itself, so the network layer's own ratio
    // check would only stop some bombs earlier and with a text of its own.
    netRequest.setDecompressedSafetyCheckThreshold(-1);
    for (const auto& [name, value] : request.headers) {
        // With a caller's Accept-Encoding the network layer would hand over compressed bytes.
        if (name.compare("accept-encoding", Qt::CaseInsensitive) != 0)
            netRequest.setRawHeader(name, value);
    }

    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(
        request.method == "GET" && request.body.isEmpty()
            ? m_manager.get(netRequest)
            : m_manager.sendCustomRequest(netRequest, request.method, request.body));
    QNetworkReply* raw = reply.get();

    // An abort leaves the same error on the reply whoever calls it, so tooLarge, expired and
    // cancelled record the reason. The callbacks write to these locals by reference, which works
    // because the coroutine frame keeps them while it waits.
    QByteArray body;
    bool tooLarge = false;
    bool expired = false;
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, [raw, &body, &tooLarge, &request] {
        // A declared length over the cap ends the call before the body is read; a compressed
        // length says nothing about the inflated size, and a HEAD carries no body.
        const QVariant length = raw->header(QNetworkRequest::ContentLengthHeader);
        if (request.method == "HEAD" || !raw->rawHeader("Content-Encoding").isEmpty() || !length.isValid())
            return;
        if (length.toLongLong() > request.byteCap) {
            tooLarge = true;
            raw->abort();
            return;
        }
        body.reserve(qsizetype(length.toLongLong()));
    });
    QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, &body, &tooLarge, &request] {
        // read(n) sizes its buffer by n, so ask for what is there, never for the whole cap.
        body += raw->read(qMin(raw->bytesAvailable(), request.byteCap + 1 - body.size()));
        // The extra byte tells a full body from one that is too long. With a cap of 10, 8 bytes
        // held and 5 waiting, 3 are read, and 11 exceeds the cap.
        if (body.size() > request.byteCap) {
            tooLarge = true;
            raw->abort();
        }
    });
    // The wire's own count: a body that ends before its declared length closed early, which
    // the network layer itself lets pass. (For a compressed body it reports no total.)
    qint64 wireReceived = 0;
    qint64 wireTotal = -1;
    QObject::connect(raw, &QNetworkReply::downloadProgress, raw,
                     [&wireReceived, &wireTotal](qint64 received, qint64 total) {
                         wireReceived = received;
                         wireTotal = total;
                     });
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, raw, [raw, &expired] {
        expired = true;
        raw->abort();
    });
    timer.start(int(qMax<qint64>(0, deadline.remainingTime())));
    bool cancelled = request.cancel.isCancelled();
    CancelNotifier* notifier = request.cancel.notifier();
    const int cancelCallback = notifier ? notifier->onCancel([raw, &cancelled] {
        cancelled = true;
        raw->abort();
    }) : -1;
    if (cancelled)
        raw->abort();

    // An abort above has already emitted finished; waiting for the signal then would never end.
    if (!raw->isFinished())
        co_await qCoro(raw, &QNetworkReply::finished);
    timer.stop();
    // The callback holds the reply and a local of this frame, so it must be gone before any return
    // below.
    if (notifier)
        notifier->remove(cancelCallback);
    // The order of the verdicts matters: after an abort the reply also carries an error, which
    // would be reported as a network failure if it were looked at first.
    if (cancelled)
        co_return HttpResult::failure(HttpErrorKind::Cancelled, QStringLiteral("The request was cancelled"), url);
    // Bytes can still be unread at finish. This read can pass the cap as well, hence the second
    // size test below.
    if (!tooLarge && !expired)
        body += raw->read(qMin(raw->bytesAvailable(), request.byteCap + 1 - body.size()));

    if (tooLarge || body.size() > request.byteCap) {
        co_return HttpResult::failure(HttpErrorKind::TooLarge,
            QStringLiteral("The answer from %1 is larger than %2").arg(url.host(), capText(request.byteCap)),
            url);
    }
    if (expired)
        co_return timedOut(request, url);
    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (isTransportError(raw->error(), status.isValid()) || !status.isValid())
        co_return networkFailure(raw->error(), url);
    // With 1000 bytes declared and 600 received, the partial body is not returned. HEAD is exempt,
    // as its declared length describes a body that is not sent. An unknown total is -1 and skips
    // the test.
    if (wireTotal > 0 && wireReceived < wireTotal && request.method != "HEAD")
        co_return networkFailure(QNetworkReply::RemoteHostClosedError, url);

    // Answers such as 404 and 503 arrive here too and are returned with their status and body.
    HttpResult result;
    result.status = status.toInt();
    result.finalUrl = url;
    result.body = std::move(body);
    for (const auto& [name, value] : raw->rawHeaderPairs())
        result.headers.append({name.toLower(), value});
    co_return result;
}

} // namespace quillmere
