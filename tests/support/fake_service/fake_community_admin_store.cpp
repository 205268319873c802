/*
 * Serves the moderation counters to admins and holds the queues behind them. Tests fill the queues
 * with the add methods, which give an entry a status where it has none, and the stats route counts
 * what is still pending. Publications awaiting review are counted from the community store at each
 * request, so they need no queue here.
 */
#include "support/fake_service/fake_community_admin_store.h"

#include <QJsonDocument>
#include <QMutexLocker>

#include <algorithm>

namespace quillmere::test {

namespace {

HttpResponse adminJson(const QJsonObject& object, int status = 200)
{
    return HttpResponse::json(QJsonDocument(object).toJson(QJsonDocument::Compact), status);
}

HttpResponse adminError(int status, const QString& error)
{
    return adminJson(QJsonObject{{QStringLiteral("error"), error}}, status);
}

// A status that is already set stays, so a test can add a settled entry that the counters pass
// over.
QJsonObject pending(QJsonObject item)
{
    if (!item.contains(u"status"))
        item.insert(QStringLiteral("status"), QStringLiteral("pending"));
    return item;
}

qint64 countPending(const QList<QJsonObject>& items)
{
    return std::count_if(items.begin(), items.end(),
        [](const QJsonObject& item) { return item.value(u"status").toString() == u"pending"; });
}

} // namespace

std::optional<HttpResponse> FakeCommunityAdminStore::handle(const HttpRequest& request, const std::optional<Caller>& caller)
{
    if (!request.path.startsWith(u"/v1/admin/"))
        return std::nullopt;
    // A missing caller and a wrong role are refused before the route is looked at, so only an
    // admin can get the 404 for an unknown path.
    if (!caller)
        return adminError(401, QStringLiteral("unauthorized"));
    if (caller->role != u"admin")
        return adminError(403, QStringLiteral("forbidden"));
    if (request.method == "GET" && request.path == u"/v1/admin/stats")
        return stats();
    return adminError(404, QStringLiteral("not_found"));
}

HttpResponse FakeCommunityAdminStore::stats() const
{
    // Fetched before the lock is taken, so this mutex is not held during the call into the other
    // store.
    const QList<FakePublication> publications = m_community.publications();
    const qint64 review = std::count_if(publications.begin(), publications.end(),
        [](const FakePublication& p) { return p.status == u"pending_review"; });
    QMutexLocker lock(&m_mutex);
    return adminJson(QJsonObject{{QStringLiteral("pendingReviewCount"), review},
        {QStringLiteral("pendingFlags"), countPending(m_flags)}, {QStringLiteral("pendingReports"), countPending(m_reports)},
        {QStringLiteral("pendingAccountReports"), countPending(m_accountReports)}});
}

void FakeCommunityAdminStore::addFlag(QJsonObject flag)
{
    QMutexLocker lock(&m_mutex);
    m_flags.append(pending(std::move(flag)));
}

void FakeCommunityAdminStore::addReport(QJsonObject report)
{
    QMutexLocker lock(&m_mutex);
    m_reports.append(pending(std::move(report)));
}

void FakeCommunityAdminStore::addAccountReport(QJsonObject report)
{
    QMutexLocker lock(&m_mutex);
    m_accountReports.append(pending(std::move(report)));
}

} // namespace quillmere::test
