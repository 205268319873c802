#pragma once

#include "support/http_exchange.h"

#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

namespace quillmere::test {

// The moderation routes of FakeServiceServer, with real state: the four queues the
// administration API lists (publications waiting for review, reports of publications, flags,
// reports of accounts), each entry held as the JSON the server sends and answered pending
// only, at most `limit` of them; the six decisions, each taking its entry out of its queue and
// recorded with its body; and the account report users file (POST
// /v1/community/creator/{uid}/report), which joins the account queue, refused for oneself and
// for a second report of the same account by the same user. Every /v1/admin route answers 403
// to anyone but an administrator. Ids in paths are single percent-decoded segments. Its own
// mutex; any thread.
class FakeModerationStore {
public:
    enum class Queue { publications, reports, flags, accountReports };

    struct Context {
        std::optional<QString> callerId;
        bool callerIsAdmin = false;
        // id, name and email of a user; none for an unknown id.
        std::function<std::optional<QJsonObject>(const QString& userId)> user;
        qint64 nowMs = 0;
    };

    // One decision as it arrived: its path (decoded id) and its body.
    struct Decision {
        QString path;
        QJsonObject body;
    };

    // None when the request is not one of these routes.
    std::optional<HttpResponse> handle(const HttpRequest& request, const Context& context);

    // An entry joins the end of its queue; it must carry an "id".
    void add(Queue queue, QJsonObject entry);
    // Empties every queue and forgets the reports and decisions.
    void clear();
    // `count` entries in each queue, every third one without its optional fields.
    void seed(int count, qint64 nowMs);
    QList<QJsonObject> queue(Queue queue) const;
    QList<Decision> decisions() const;

private:
    std::optional<HttpResponse> admin(const HttpRequest& request, const QStringList& parts);
    HttpResponse reportAccount(const HttpRequest& request, const QString& userId, const Context& context);
    QList<QJsonObject>& list(Queue queue);

    mutable QMutex m_mutex;
    QList<QJsonObject> m_publications;
    QList<QJsonObject> m_reports;
    QList<QJsonObject> m_flags;
    QList<QJsonObject> m_accountReports;
    QList<QPair<QString, QString>> m_reported; // (reporter, account), every report ever filed
    QList<Decision> m_decisions;
    int m_serial = 0;
};

} // namespace quillmere::test
