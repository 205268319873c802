#pragma once

#include "support/http_exchange.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QUrlQuery>

#include <optional>

namespace quillmere::test {

// The grocery routes of FakeServiceServer: Kroger's authorization page as the browser sees it
// (GET /v1/connect/oauth2/authorize with client_id, redirect_uri and state), which answers with
// the app's callback link carrying a new code bound to that state; and POST
// /v1/grocery/kroger/exchange-code, which wants a live bearer token and takes each code once.
// Its own mutex; any thread.
class FakeGroceryStore {
public:
    static constexpr char kClientId[] = "test-grocery-client";
    static constexpr char kAuthorizePath[] = "/v1/connect/oauth2/authorize";

    // What a good exchange answers with.
    struct Answer {
        bool accessToken = true;
        bool refreshToken = true;
        std::optional<qint64> expiresIn = 1800;
    };

    // None when the request is not one of these routes; `signedIn` tells a live bearer token.
    std::optional<HttpResponse> handle(const HttpRequest& request, bool signedIn);

    void setAnswer(Answer answer);
    // The state each code was handed out for.
    std::optional<QString> stateOf(const QString& code) const;
    QList<QUrlQuery> authorizeQueries() const;
    // Exchanges that got past the checks, and the tokens handed out, in order.
    QStringList issuedAccessTokens() const;

private:
    HttpResponse authorize(const HttpRequest& request);
    HttpResponse exchange(const HttpRequest& request, bool signedIn);

    struct Code {
        QString state;
        bool used = false;
    };
    mutable QMutex m_mutex;
    QMap<QString, Code> m_codes;
    QList<QUrlQuery> m_authorizeQueries;
    QStringList m_issued;
    Answer m_answer;
    int m_serial = 0;
};

} // namespace quillmere::test
