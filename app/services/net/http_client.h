#pragma once

#include "services/net/http_address_policy.h"
#include "services/net/http_request.h"
#include "services/net/http_result.h"

#include <QDeadlineTimer>
#include <QNetworkAccessManager>

#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

// The one way out of the app to other machines: every outside request (pages, short links,
// pictures, catalogues, the service's own API) goes through `send`. It owns the app's only
// QNetworkAccessManager; AppContext owns the one client. UI thread.
//
// What `send` promises, hop by hop:
// - Only http and https; the scheme is checked before the network layer sees a request or a
//   redirect's location, so a file:, qrc: or data: link never reads anything local.
// - The host is resolved just before the request and refused when any of its addresses is
//   private, local or reserved (HttpAddressPolicy); the network layer then connects to the
//   address just checked, from the same lookup cache.
// - The deadline times the whole call, lookups and redirects included, then aborts it.
// - Follow mode follows up to kMaxRedirects hops: relative locations, 303 (and 301/302 after a
//   POST) becomes a GET without body, https never goes down to http, and "Authorization" is
//   dropped when the origin changes. Manual mode returns the 3xx with its "location".
// - The body is counted as it arrives, after decompression, and the call ends at the byte cap.
// - Errors carry our own texts: "Failed host lookup: <host>", texts with "connection" for a
//   refused, reset or closed connection, "The request timed out after N s". Refusals (address,
//   scheme, cap, redirects) carry none of the words that read as a network fault.
class HttpClient final {
public:
    static constexpr int kMaxRedirects = 10;

    explicit HttpClient(HttpAddressPolicy policy = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Never throws; a failure is an HttpResult with an error kind and text.
    QCoro::Task<HttpResult> send(HttpRequest request);

    // The service channel. The service's own address is chosen by the build settings, not by
    // outside input, and may be 127.0.0.1 while developing against a local server, so requests
    // on that one origin skip the address guard. They never follow a redirect (a 3xx goes back
    // to the caller), so a bearer token cannot be carried anywhere else; any other link is
    // refused here and goes through `send` and its guard.
    void setServiceOrigin(const QUrl& baseUrl);
    bool isServiceUrl(const QUrl& url) const;
    QCoro::Task<HttpResult> sendToService(HttpRequest request);

    const HttpAddressPolicy& addressPolicy() const { return m_policy; }

private:
    // One request for one link, without following anything.
    QCoro::Task<HttpResult> exchange(const HttpRequest& request, const QUrl& url,
                                     const QDeadlineTimer& deadline, bool guarded = true);
    // The refusal for a link (scheme, address) or none when it may be sent.
    QCoro::Task<std::optional<HttpResult>> checkTarget(const HttpRequest& request, const QUrl& url,
                                                       const QDeadlineTimer& deadline, bool guarded);

    HttpAddressPolicy m_policy;
    QUrl m_serviceOrigin; // scheme, host and port only; empty until set
    QNetworkAccessManager m_manager;
};

} // namespace quillmere
