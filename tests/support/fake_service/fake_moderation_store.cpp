/*
 * Keeps four in-memory moderation queues and answers the HTTP routes that fill, list and empty
 * them. handle() takes the lock, sorts a request into the account report or the admin routes, and
 * applies the sign-in and role checks before admin() sees it. A report appends to the account
 * queue; a decision removes an entry and logs it, both under the same lock, so a reader never sees
 * one without the other. Tests reach the same queues through add(), seed() and queue().
 */
#include "support/fake_service/fake_moderation_store.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QUrl>

#include <algorithm>

namespace quillmere::test {

namespace {

HttpResponse moderationJson(const QJsonObject& object, int status = 200)
{
    return HttpResponse::json(QJsonDocument(object).toJson(QJsonDocument::Compact), status);
}

HttpResponse moderationError(int status, const QString& error)
{
    return moderationJson(QJsonObject{{QStringLiteral("error"), error}}, status);
}

// Gives the decoded segments after the prefix, or none when the path lies elsewhere. The prefix
// must end at a segment border: /v1/admin matches /v1/admin/flags but not /v1/administrator.
// Splitting comes before decoding, so reports/a%2Fb/resolve yields three parts with "a/b" in the
// middle. The bare prefix gives an empty list, which differs from none.
std::optional<QStringList> moderationParts(const QString& path, QStringView prefix)
{
    if (path != prefix && !path.startsWith(prefix.toString() + u'/'))
        return std::nullopt;
    QStringList parts;
    for (const QString& part : path.mid(prefix.size()).split(u'/', Qt::SkipEmptyParts))
        parts.append(QUrl::fromPercentEncoding(part.toUtf8()));
    return parts;
}

// A body that is not a JSON object counts as an empty one, so its fields read as missing rather
// than causing a refusal here.
QJsonObject moderationBody(const HttpRequest& request)
{
    const QJsonDocument document = QJsonDocument::fromJson(request.body);
    return document.isObject() ? document.object() : QJsonObject{};
}

QString moderationIso(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
}

} // namespace

// Takes no lock: the caller must hold m_mutex for as long as it uses the reference.
QList<QJsonObject>& FakeModerationStore::list(Queue queue)
{
    switch (queue) {
    case Queue::publications:
        return m_publications;
    case Queue::reports:
        return m_reports;
    case Queue::flags:
        return m_flags;
    // Leaves the switch for the return below it, so the function returns a queue on every path.
    case Queue::accountReports:
        break;
    }
    return m_accountReports;
}

void FakeModerationStore::add(Queue queue, QJsonObject entry)
{
    QMutexLocker lock(&m_mutex);
    list(queue).append(std::move(entry));
}

void FakeModerationStore::clear()
{
    QMutexLocker lock(&m_mutex);
    m_publications.clear();
    m_reports.clear();
    m_flags.clear();
    m_accountReports.clear();
    // Forgetting the pairs lets the same user report the same account again. The serial keeps
    // counting, so ids given later do not repeat earlier "ar" ids.
    m_reported.clear();
    m_decisions.clear();
}

void FakeModerationStore::seed(int count, qint64 nowMs)
{
    QMutexLocker lock(&m_mutex);
    for (int i = 1; i <= count; ++i) {
        // Entries 3, 6, 9 and so on carry nothing but their id, which exercises a client's
        // handling of absent fields.
        const bool bare = i % 3 == 0;
        const QString n = QString::number(i);
        // Entry i is dated i hours before nowMs, so entry 1 is the newest.
        const QString at = moderationIso(nowMs - qint64(i) * 3'600'000);
        QJsonObject publication{{QStringLiteral("id"), QStringLiteral("pp") + n}};
        QJsonObject report{{QStringLiteral("id"), QStringLiteral("pr") + n}};
        QJsonObject flag{{QStringLiteral("id"), QStringLiteral("pf") + n}};
        QJsonObject account{{QStringLiteral("id"), QStringLiteral("pa") + n}};
        if (!bare) {
            publication.insert(QStringLiteral("title"), QStringLiteral("Cookbook ") + n);
            publication.insert(QStringLiteral("publisher"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Ben")}});
            // Cycles through 1 to 7: entry 1 gets 2 recipes, entry 6 gets 7, entry 7 gets 1.
            publication.insert(QStringLiteral("recipeCount"), i % 7 + 1);
            report.insert(QStringLiteral("publication"),
                QJsonObject{{QStringLiteral("id"), QStringLiteral("pub") + n}, {QStringLiteral("title"), QStringLiteral("Soup ") + n}});
            report.insert(QStringLiteral("reporter"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Ann")}});
            report.insert(QStringLiteral("reason"), QStringLiteral("spam"));
            report.insert(QStringLiteral("details"), QStringLiteral("Copied from a magazine."));
            report.insert(QStringLiteral("createdAt"), at);
            flag.insert(QStringLiteral("publication"), QJsonObject{{QStringLiteral("title"), QStringLiteral("Stew ") + n}});
            flag.insert(QStringLiteral("reason"), QStringLiteral("profanity"));
            account.insert(QStringLiteral("reported"),
                QJsonObject{{QStringLiteral("name"), QStringLiteral("Spammer ") + n}, {QStringLiteral("email"), QStringLiteral("s%1@example.org").arg(i)}});
            account.insert(QStringLiteral("reporter"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Ann")}});
            account.insert(QStringLiteral("reason"), QStringLiteral("harassment"));
            account.insert(QStringLiteral("createdAt"), at);
        }
        m_publications.append(publication);
        m_reports.append(report);
        m_flags.append(flag);
        m_accountReports.append(account);
    }
}

QList<QJsonObject> FakeModerationStore::queue(Queue queue) const
{
    QMutexLocker lock(&m_mutex);
    // list() is not const because it hands out a writable reference. Nothing is written here, and
    // the return copies the queue while the lock is still held.
    return const_cast<FakeModerationStore*>(this)->list(queue);
}

QList<FakeModerationStore::Decision> FakeModerationStore::decisions() const
{
    QMutexLocker lock(&m_mutex);
    return m_decisions;
}

std::optional<HttpResponse> FakeModerationStore::handle(const HttpRequest& request, const Context& context)
{
    QMutexLocker lock(&m_mutex);
    // Tested ahead of the admin prefix because any signed-in user may file a report; no admin role
    // is asked for.
    if (const std::optional<QStringList> parts = moderationParts(request.path, u"/v1/community/creator");
        parts && parts->size() == 2 && parts->at(1) == u"report" && request.method == "POST")
        return reportAccount(request, parts->at(0), context);
    const std::optional<QStringList> parts = moderationParts(request.path, u"/v1/admin");
    if (!parts)
        return std::nullopt;
    // A missing sign-in is told apart from a missing role: 401 first, then 403. Both come before
    // the route is looked at, so an outsider gets them for unknown admin paths too.
    if (!context.callerId)
        return moderationError(401, QStringLiteral("unauthorized"));
    if (!context.callerIsAdmin)
        return moderationError(403, QStringLiteral("forbidden"));
    return admin(request, *parts);
}

// The refusals come in a fixed order: not signed in 401, unknown account 404, oneself 400,
// repeated report 429. A refused report changes nothing.
HttpResponse FakeModerationStore::reportAccount(const HttpRequest& request, const QString& userId, const Context& context)
{
    if (!context.callerId)
        return moderationError(401, QStringLiteral("unauthorized"));
    const std::optional<QJsonObject> reported = context.user(userId);
    if (!reported)
        return moderationError(404, QStringLiteral("not_found"));
    if (*context.callerId == userId)
        return moderationError(400, QStringLiteral("Cannot report yourself"));
    if (m_reported.contains({*context.callerId, userId}))
        return moderationError(429, QStringLiteral("Already reported recently"));
    // The pair outlives the queue entry: after an administrator decides on the report, a second
    // one from the same user still gets 429 until clear().
    m_reported.append({*context.callerId, userId});
    // The reporter is stored by name alone, while the reported account keeps all the fields the
    // callback gave.
    const QJsonObject reporter = context.user(*context.callerId).value_or(QJsonObject{});
    m_accountReports.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("ar%1").arg(++m_serial)},
        {QStringLiteral("reported"), *reported},
        {QStringLiteral("reporter"), QJsonObject{{QStringLiteral("name"), reporter.value(QStringLiteral("name"))}}},
        {QStringLiteral("reason"), moderationBody(request).value(QStringLiteral("reason"))},
        {QStringLiteral("createdAt"), moderationIso(context.nowMs)}});
    return moderationJson(QJsonObject{{QStringLiteral("success"), true}});
}

// Expects the lock held and the caller already known to be an administrator. An unknown first
// segment gives none, so that the server can offer the request to its other stores; a known
// segment with a wrong shape gets a 404 here.
std::optional<HttpResponse> FakeModerationStore::admin(const HttpRequest& request, const QStringList& parts)
{
    struct Listing {
        const char* segment;
        Queue queue;
        const char* key;
        const char* status;
    };
    // Columns are the path segment, the queue, the key of the array in the answer, and the status
    // that lists it. Account reports are answered under "reports", the same key as publication
    // reports.
    static const Listing listings[] = {{"publications", Queue::publications, "publications", "pending_review"},
        {"reports", Queue::reports, "reports", "pending"}, {"flags", Queue::flags, "flags", "pending"},
        {"account-reports", Queue::accountReports, "reports", "pending"}};
    for (const Listing& listing : listings) {
        if (parts.isEmpty() || parts[0] != QLatin1String(listing.segment))
            continue;
        if (parts.size() == 1 && request.method == "GET") {
            // Only the pending entries are held, so another status lists nothing.
            const bool pending = request.queryItem(u"status") == QLatin1String(listing.status);
            // Without a limit at most 20 entries are listed. Text that is not a number reads as 0
            // and lists nothing.
            const qsizetype limit = request.queryItem(u"limit").isEmpty() ? 20 : request.queryItem(u"limit").toLongLong();
            QJsonArray entries;
            const QList<QJsonObject>& held = list(listing.queue);
            for (qsizetype i = 0; pending && i < std::min(limit, held.size()); ++i)
                entries.append(held[i]);
            return moderationJson(QJsonObject{{QLatin1String(listing.key), entries}});
        }
        // Each queue has its own last segment: approve or remove for publications, approve or
        // reject for flags, resolve for both kinds of report. value(2) gives an empty string on a
        // shorter path, so the test is fine before the size check.
        const bool approveOrReject = listing.queue == Queue::publications ? QStringList{QStringLiteral("approve"), QStringLiteral("remove")}.contains(parts.value(2))
            : listing.queue == Queue::flags ? QStringList{QStringLiteral("approve"), QStringLiteral("reject")}.contains(parts.value(2))
                                            : parts.value(2) == u"resolve";
        if (parts.size() != 3 || request.method != "POST" || !approveOrReject)
            return moderationError(404, QStringLiteral("not_found"));
        const QJsonObject body = moderationBody(request);
        if (parts[2] == u"resolve") {
            const QString action = body.value(QStringLiteral("action")).toString();
            // The word is checked before the id is looked up, so a bad action gets 400 even for an
            // unknown entry and leaves the queue as it was.
            const QStringList allowed = listing.queue == Queue::reports ? QStringList{QStringLiteral("remove"), QStringLiteral("dismiss")}
                                                                        : QStringList{QStringLiteral("resolve"), QStringLiteral("dismiss")};
            if (!allowed.contains(action))
                return moderationError(400, QStringLiteral("invalid action"));
        }
        QList<QJsonObject>& held = list(listing.queue);
        const auto found = std::find_if(held.begin(), held.end(),
            [&parts](const QJsonObject& entry) { return entry.value(QStringLiteral("id")).toString() == parts[1]; });
        if (found == held.end())
            return moderationError(404, QStringLiteral("not_found"));
        held.erase(found);
        // The path is rebuilt from decoded parts, so an id sent as a%2Fb is logged as a/b.
        m_decisions.append({QStringLiteral("/v1/admin/") + parts.join(u'/'), body});
        return moderationJson(QJsonObject{{QStringLiteral("success"), true}});
    }
    return std::nullopt;
}

} // namespace quillmere::test
