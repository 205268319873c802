#pragma once

#include "support/http_exchange.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>

#include <functional>
#include <optional>

namespace quillmere::test {

// One transfer the fake server keeps.
struct FakeTransfer {
    QString code;
    // The bundle exactly as the sender's "data" arrived: QJson would write 1.0 back as 1.
    QByteArray data;
    std::optional<QString> senderId; // the bearer's user when the create was signed in
    std::optional<QString> displayName;
    std::optional<QString> email;
    std::optional<QString> avatarUrl;
    int recipesCount = 0;
    int cookbooksCount = 0;
    qint64 expiresAtMs = 0;
    bool claimed = false;
};

// The transfer routes of FakeServiceServer: POST /v1/transfer/create keeps the bundle for an
// hour under a new six-character code; GET /v1/transfer/<code> hands it out once (404 unknown,
// 409 claimed before, 410 expired), with a live token of the sender when the create was
// signed in. Its own mutex; any thread.
class FakeTransferStore {
public:
    struct Caller {
        std::optional<QString> userId;
        // Mints a live token for a user, under the server's lock.
        std::function<QString(const QString&)> mintToken;
    };

    std::optional<HttpResponse> handle(const HttpRequest& request, const Caller& caller, qint64 nowMs);

    // The code the next create hands out; random ones after it.
    void setNextCode(const QString& code);
    QList<FakeTransfer> transfers() const;

private:
    HttpResponse create(const HttpRequest& request, const Caller& caller, qint64 nowMs);
    HttpResponse claim(const QString& code, const Caller& caller, qint64 nowMs);

    mutable QMutex m_mutex;
    QMap<QString, FakeTransfer> m_transfers;
    QList<QString> m_order;
    std::optional<QString> m_nextCode;
};

} // namespace quillmere::test
