#pragma once

#include "services/account/service_response.h"
#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace quillmere {

class AuthService;

// The client of the server's moderation endpoints. The role of the signed-in user only decides
// what the app shows; the server checks the right on every endpoint, so a refused request reads
// like an empty one. No call fails towards its caller: another status gives the neutral result
// silently, a failure (no answer, a body that is no JSON, a figure of the wrong kind) gives it
// with one "[Admin] <operation>: " line. Owned by the application context; UI thread.
class AdminService final {
public:
    // The keys of the pending counts; every map of counts holds exactly these four.
    static inline const QString kPendingReview = QStringLiteral("pendingReview");
    static inline const QString kPendingFlags = QStringLiteral("pendingFlags");
    static inline const QString kPendingReports = QStringLiteral("pendingReports");
    static inline const QString kPendingAccountReports = QStringLiteral("pendingAccountReports");

    using PendingCounts = QMap<QString, qint64>;

    // `timeout` bounds each request; tests shorten it.
    explicit AdminService(const AuthService& auth, std::chrono::milliseconds timeout = std::chrono::seconds(15));
    AdminService(const AdminService&) = delete;
    AdminService& operator=(const AdminService&) = delete;

    // The signed-in user carries the role "admin"; false when signed out.
    bool isAdmin() const;

    // The four counts, each 0 when absent or null; all four 0 for any other answer.
    static PendingCounts zeroCounts();
    // GET /v1/admin/stats: "pendingReviewCount" is read as "pendingReview", the others by their names.
    QCoro::Task<PendingCounts> getPendingCounts() const;
    // The publications waiting for review, the badge of the community screen's title.
    QCoro::Task<qint64> getPendingCount() const;

    // One moderation queue: its entries exactly as the server sent them.
    using QueueEntries = QList<Json>;
    static constexpr int kQueueLimit = 50;

    // GET /v1/admin/publications?status=pending_review&limit=50 ("publications"), /flags,
    // /reports and /account-reports with ?status=pending&limit=50 ("flags", "reports",
    // "reports"): the array's objects on 200, at most 50. None for any other answer or failure,
    // so a queue that could not be read never looks like an empty one.
    QCoro::Task<std::optional<QueueEntries>> getPendingPublications() const;
    QCoro::Task<std::optional<QueueEntries>> getPendingFlags() const;
    QCoro::Task<std::optional<QueueEntries>> getPendingReports() const;
    QCoro::Task<std::optional<QueueEntries>> getPendingAccountReports() const;

    // The decisions: POST with the entry's id as one encoded segment, true exactly on 200. An
    // id that cannot be sent sends nothing and gives false. Nothing is logged.
    QCoro::Task<bool> approvePublication(QString id) const;
    QCoro::Task<bool> removePublication(QString id) const;
    // The flag is upheld (the publication goes) or rejected (it stays).
    QCoro::Task<bool> approveFlag(QString id) const;
    QCoro::Task<bool> rejectFlag(QString id) const;
    // `action` "remove" or "dismiss".
    QCoro::Task<bool> resolveReport(QString id, QString action) const;
    // `action` "resolve" or "dismiss".
    QCoro::Task<bool> resolveAccountReport(QString id, QString action) const;

private:
    QCoro::Task<ServiceResponse> send(QByteArray method, QString path, std::optional<Json> body = std::nullopt) const;
    QCoro::Task<std::optional<QueueEntries>> readQueue(QString path, QString member, QString operation) const;
    QCoro::Task<bool> decide(QString prefix, QString id, QString suffix, Json body) const;

    const AuthService& m_auth;
    std::chrono::milliseconds m_timeout;
};

} // namespace quillmere
