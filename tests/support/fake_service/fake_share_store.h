#pragma once

#include "support/http_exchange.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>

#include <functional>
#include <optional>

namespace quillmere::test {

// One share link the fake server knows.
struct FakeShare {
    QString resourceType = QStringLiteral("recipe");
    QString resourceId;
    std::optional<QString> kind;       // "collab" for a live invite
    std::optional<QString> permission; // sent with a collab link
    QJsonValue snapshot;               // as the creator sent it
    QString ownerId;
    QJsonObject sharedBy;              // id, name, avatarUrl of the creator
    QString cookbookName;              // for cookbook links
    QJsonArray cookbookRecipes;        // recipe snapshots served under "recipes"
    bool expired = false;
};

// The share routes of FakeServiceServer: creating links (POST /v1/share), the envelope (GET
// /v1/share/<code>), joining (POST /v1/share/<code>/join), community picture uploads and the
// share pictures they become (GET /v1/web/images/share/<code>/<path>). Its own mutex; any thread.
class FakeShareStore {
public:
    // The caller of a request as the routes need them: id, name, avatarUrl; none without a live token.
    using Caller = std::optional<QJsonObject>;

    // None when the request is not one of these routes.
    std::optional<HttpResponse> handle(const HttpRequest& request, const Caller& caller, qint64 nowMs);

    // A link made as if its creator had asked for it; gives the code.
    QString add(FakeShare share);
    void expire(const QString& code);
    std::optional<FakeShare> share(const QString& code) const;
    // Every link kept, in code order.
    QList<FakeShare> links() const;
    // The bodies of POST /v1/share in arrival order.
    QList<QJsonObject> createBodies() const;
    // The picture bytes of every community upload in arrival order, decoded from the body.
    QList<QByteArray> communityUploads() const;
    // Community uploads whose picture bytes hold the marker are refused as moderation does it:
    // 422 with an "error" text, nothing kept.
    void refuseCommunityUploadsContaining(QByteArray marker);
    // Serves bytes at a picture path of every share, as an earlier upload would.
    void putPicture(const QString& path, QByteArray bytes);
    // Hears every successful join of a collaboration link by someone other than its owner,
    // with the share's owner as its "sharedBy" names them. Set before serving.
    void setJoinListener(std::function<void(const FakeShare& share, const QJsonObject& joiner)> listener);

private:
    HttpResponse create(const HttpRequest& request, const Caller& caller, qint64 nowMs);
    HttpResponse envelope(const QString& code) const;
    HttpResponse join(const QString& code, const Caller& caller) const;
    HttpResponse upload(const HttpRequest& request, const Caller& caller);
    HttpResponse picture(const QString& code, const QString& path) const;

    mutable QMutex m_mutex;
    QMap<QString, FakeShare> m_shares;
    QList<QJsonObject> m_createBodies;
    QList<QByteArray> m_uploads;
    QList<QByteArray> m_refusedMarkers;
    QMap<QString, QByteArray> m_pictures; // server path -> bytes
    int m_serial = 0;
    std::function<void(const FakeShare&, const QJsonObject&)> m_joinListener;
};

} // namespace quillmere::test
