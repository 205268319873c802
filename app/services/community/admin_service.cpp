/*
 * Talks to the server's moderation endpoints on behalf of the signed-in user. Every request passes
 * through one sender that adds the timeout and hands the work to the auth service. Above it sit
 * two shared paths: the queue getters differ in address and array name and share one reader, while
 * the decisions differ in address and body and share one poster. The counts have their own reader,
 * which falls back to four zeros. The service holds no answers between calls, so each call asks
 * the server anew.
 */
#include "services/community/admin_service.h"

#include "services/account/auth_service.h"
#include "services/net/path_segment.h"
#include "utils/diagnostics.h"
#include "utils/json_reader.h"

#include <array>
#include <string_view>

namespace quillmere {

namespace {

// The operation name leads the text, so lines from the shared queue reader still tell which getter
// was running.
void logFailure(QStringView operation, const QString& error)
{
    logLine(u"Admin", operation.toString() + QStringLiteral(": ") + error);
}

} // namespace

AdminService::AdminService(const AuthService& auth, std::chrono::milliseconds timeout) : m_auth(auth), m_timeout(timeout) {}

bool AdminService::isAdmin() const
{
    // Read from the auth service at each call, so the answer follows a sign-in or sign-out without
    // any update here.
    const std::optional<AuthUser>& user = m_auth.currentUser();
    return user && user->isAdmin();
}

// Not a coroutine itself: it passes on the auth service's task. The default body is none, which
// the GET calls use; the decisions always give an object.
QCoro::Task<ServiceResponse> AdminService::send(QByteArray method, QString path, std::optional<Json> body) const
{
    return m_auth.request(std::move(method), std::move(path), std::move(body), m_timeout);
}

// Presets every key, so a figure missing from the answer stays 0 and a lookup by one of the four
// constants finds an entry.
AdminService::PendingCounts AdminService::zeroCounts()
{
    return {{kPendingReview, 0}, {kPendingFlags, 0}, {kPendingReports, 0}, {kPendingAccountReports, 0}};
}

// A failed request and an unreadable body are logged, but a status other than 200, such as a
// refusal, returns zeros without a line.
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
    // Pairs the server's member name with the map's key. The references stay valid because the
    // keys are static members.
    const std::array<Figure, 4> figures{{{"pendingReviewCount", kPendingReview}, {"pendingFlags", kPendingFlags},
        {"pendingReports", kPendingReports}, {"pendingAccountReports", kPendingAccountReports}}};
    PendingCounts counts = zeroCounts();
    for (const Figure& figure : figures) {
        const JsonField<qint64> read = readJsonInteger(parsed.value, figure.member);
        // One bad figure discards the whole answer, including figures already read: a review count
        // of 3 followed by flags given as "2" returns four zeros, not 3 and three zeros.
        if (read.isWrongKind()) {
            logFailure(u"getPendingCounts", QStringLiteral("\"%1\" is not an integer").arg(QString::fromLatin1(figure.member.data(), qsizetype(figure.member.size()))));
            co_return zeroCounts();
        }
        if (read.isPresent())
            counts[figure.key] = read.value;
    }
    co_return counts;
}

// Runs the full stats request and keeps one figure, so a failure reads as 0 here too.
QCoro::Task<qint64> AdminService::getPendingCount() const
{
    auto counting = getPendingCounts();
    const PendingCounts counts = co_await std::move(counting);
    co_return counts.value(kPendingReview, 0);
}

// Takes its strings by value because the coroutine frame must own them while it is suspended; the
// getters pass temporaries.
QCoro::Task<std::optional<AdminService::QueueEntries>> AdminService::readQueue(QString path, QString member, QString operation) const
{
    auto asking = send("GET", std::move(path));
    const ServiceResponse response = co_await std::move(asking);
    if (response.failed()) {
        logFailure(operation, response.errorText);
        co_return std::nullopt;
    }
    if (response.status != 200)
        co_return std::nullopt;
    const JsonParseResult parsed = parseJson(response.body);
    if (!parsed.ok() || !parsed.value.is_object()) {
        logFailure(operation, QStringLiteral("the answer is not a JSON object"));
        co_return std::nullopt;
    }
    const JsonField<Json> entries = readJsonArray(parsed.value, toUtf8String(member));
    // A missing or null array counts as unreadable too. An empty array passes and gives an empty
    // queue, which callers can tell from none.
    if (!entries.isPresent()) {
        logFailure(operation, QStringLiteral("\"%1\" is not an array").arg(member));
        co_return std::nullopt;
    }
    QueueEntries queue;
    for (const Json& entry : entries.value) {
        // Every entry is decided by its id; one without cannot be decided and is left out.
        if (!readJsonText(entry, "id").isPresent()) {
            logFailure(operation, QStringLiteral("an entry without an \"id\" is left out"));
            continue;
        }
        // Tested after the id check, so skipped entries take no place in the limit. With 55
        // entries of which the first two lack an id, the queue holds entries 3 to 52.
        if (queue.size() == kQueueLimit)
            break;
        queue.append(entry);
    }
    co_return queue;
}

QCoro::Task<std::optional<AdminService::QueueEntries>> AdminService::getPendingPublications() const
{
    return readQueue(QStringLiteral("/v1/admin/publications?status=pending_review&limit=50"), QStringLiteral("publications"),
        QStringLiteral("getPendingPublications"));
}

QCoro::Task<std::optional<AdminService::QueueEntries>> AdminService::getPendingFlags() const
{
    return readQueue(QStringLiteral("/v1/admin/flags?status=pending&limit=50"), QStringLiteral("flags"), QStringLiteral("getPendingFlags"));
}

QCoro::Task<std::optional<AdminService::QueueEntries>> AdminService::getPendingReports() const
{
    return readQueue(QStringLiteral("/v1/admin/reports?status=pending&limit=50"), QStringLiteral("reports"),
        QStringLiteral("getPendingReports"));
}

QCoro::Task<std::optional<AdminService::QueueEntries>> AdminService::getPendingAccountReports() const
{
    return readQueue(QStringLiteral("/v1/admin/account-reports?status=pending&limit=50"), QStringLiteral("reports"),
        QStringLiteral("getPendingAccountReports"));
}

// Builds the address as prefix, encoded id, suffix. The id is encoded before the request is made,
// so one that has no valid segment ends here with false.
QCoro::Task<bool> AdminService::decide(QString prefix, QString id, QString suffix, Json body) const
{
    const std::optional<QString> segment = pathSegment(id);
    if (!segment)
        co_return false;
    auto asking = send("POST", prefix + *segment + suffix, std::move(body));
    const ServiceResponse response = co_await std::move(asking);
    // Any other status, even another success code such as 204, counts as not decided.
    co_return !response.failed() && response.status == 200;
}

// The endpoint's address carries the whole decision, so the body is an empty object; the next
// three methods work alike.
QCoro::Task<bool> AdminService::approvePublication(QString id) const
{
    return decide(QStringLiteral("/v1/admin/publications/"), std::move(id), QStringLiteral("/approve"), Json::object());
}

QCoro::Task<bool> AdminService::removePublication(QString id) const
{
    return decide(QStringLiteral("/v1/admin/publications/"), std::move(id), QStringLiteral("/remove"), Json::object());
}

QCoro::Task<bool> AdminService::approveFlag(QString id) const
{
    return decide(QStringLiteral("/v1/admin/flags/"), std::move(id), QStringLiteral("/approve"), Json::object());
}

QCoro::Task<bool> AdminService::rejectFlag(QString id) const
{
    return decide(QStringLiteral("/v1/admin/flags/"), std::move(id), QStringLiteral("/reject"), Json::object());
}

// Here the address names just the report, and the decision travels in the body as the action word,
// passed on as given.
QCoro::Task<bool> AdminService::resolveReport(QString id, QString action) const
{
    Json body = Json::object();
    body["action"] = toUtf8String(action);
    return decide(QStringLiteral("/v1/admin/reports/"), std::move(id), QStringLiteral("/resolve"), std::move(body));
}

QCoro::Task<bool> AdminService::resolveAccountReport(QString id, QString action) const
{
    Json body = Json::object();
    body["action"] = toUtf8String(action);
    return decide(QStringLiteral("/v1/admin/account-reports/"), std::move(id), QStringLiteral("/resolve"), std::move(body));
}

} // namespace quillmere
