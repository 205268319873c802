#pragma once

#include "support/fake_service/fake_community_store.h"
#include "support/http_exchange.h"

#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QString>

#include <optional>

namespace quillmere::test {

// The moderation routes of FakeServiceServer under /v1/admin/: only a caller whose role is
// "admin" is served (401 without a bearer, 403 for anyone else). Publications waiting for review
// are the community's publications of status "pending_review"; flags, reports of publications
// and reports of accounts are kept here as the JSON objects the queues serve, each with a
// "status" ("pending" unless given). Its own mutex; any thread.
class FakeCommunityAdminStore {
public:
    struct Caller {
        QString id;
        QString role;
    };

    explicit FakeCommunityAdminStore(FakeCommunityStore& community) : m_community(community) {}

    // None when the request is not under /v1/admin/.
    std::optional<HttpResponse> handle(const HttpRequest& request, const std::optional<Caller>& caller);

    void addFlag(QJsonObject flag);
    void addReport(QJsonObject report);
    void addAccountReport(QJsonObject report);

private:
    HttpResponse stats() const;

    FakeCommunityStore& m_community;
    mutable QMutex m_mutex;
    QList<QJsonObject> m_flags;
    QList<QJsonObject> m_reports;
    QList<QJsonObject> m_accountReports;
};

} // namespace quillmere::test
