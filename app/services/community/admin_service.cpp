#include "services/community/admin_service.h"

#include "services/account/auth_service.h"
#include "utils/diagnostics.h"
#include "utils/json_reader.h"

#include <array>
#include <string_view>

namespace quillmere {

namespace {

void logFailure(QStringView operation, const QString& error)
{
    logLine(u"Admin", operation.toString() + QStringLiteral(": ") + error);
}

} // namespace

AdminService::AdminService(const AuthService& auth, std::chrono::milliseconds timeout) : m_auth(auth), m_timeout(timeout) {}

bool AdminService::isAdmin() const
{
    const std::optional<AuthUser>& user = m_auth.currentUser();
    return user && user->isAdmin();
}

QCoro::Task<ServiceResponse> AdminService::send(QByteArray method, QString path, std::optional<Json> body) const
{
    return m_auth.request(std::move(method), std::move(path), std::move(body), m_timeout);
}

AdminService::PendingCounts AdminService::zeroCounts()
{
    return {{kPendingReview, 0}, {kPendingFlags, 0}, {kPendingReports, 0}, {kPendingAccountReports, 0}};
}

QCoro::Task<AdminService::PendingCounts> AdminService::getPendingCounts() const
{
    auto asking = send("GET", QStringLiteral("/v1/admin/stats"));
    const ServiceResponse response = co_await std::move(asking);
    if (response.failed()) {
        logFailure(u"getPendingCounts", response.errorText);
        co_return zeroCounts();
    }
    if (response.status != 200)
        co_return zeroCounts();
    const JsonParseResult parsed = parseJson(response.body);
    if (!parsed.ok() || !parsed.value.is_object()) {
        logFailure(u"getPendingCounts", QStringLiteral("the answer is not a JSON object"));
        co_return zeroCounts();
    }
    struct Figure {
        std::string_view member;
        const QString& key;
    };
    const std::array<Figure, 4> figures{{{"pendingReviewCount", kPendingReview}, {"pendingFlags", kPendingFlags},
        {"pendingReports", kPendingReports}, {"pendingAccountReports", kPendingAccountReports}}};
    PendingCounts counts = zeroCounts();
    for (const Figure& figure : figures) {
        const JsonField<qint64> read = readJsonInteger(parsed.value, figure.member);
        if (read.isWrongKind()) {
            logFailure(u"getPendingCounts", QStringLiteral("\"%1\" is not an integer").arg(QString::fromLatin1(figure.member.data(), qsizetype(figure.member.size()))));
            co_return zeroCounts();
        }
        if (read.isPresent())
            counts[figure.key] = read.value;
    }
    co_return counts;
}

QCoro::Task<qint64> AdminService::getPendingCount() const
{
    auto counting = getPendingCounts();
    const PendingCounts counts = co_await std::move(counting);
    co_return counts.value(kPendingReview, 0);
}

} // namespace quillmere
