/*
 * Syncs one account: it pushes the local changes in chunks, applies the pull pages that follow,
 * then records how far it got. Verdicts collects the server's answers about single rows over all
 * push chunks; they decide which pushed rows a page may overwrite, which rows are deleted or
 * restamped, and which ids collided. The cursors are saved and the journal acknowledged only after
 * the page loop and a check that the account is still the same, so an earlier return leaves them
 * for the next run. Building bodies and parsing answers happen on workers.
 */
#include "services/sync/own_data_sync.h"

#include "database/app_database.h"
#include "database/sync_journal.h"
#include "services/account/auth_service.h"
#include "services/collab/collab_service.h"
#include "services/sync/collab_unsent_rows.h"
#include "services/sync/photo_backfill.h"
#include "services/sync/pull_page_check.h"
#include "services/sync/pull_page_applier.h"
#include "services/sync/rejected_rows.h"
#include "services/sync/sync_conflict_resolver.h"
#include "services/sync/sync_failure.h"
#include "services/sync/sync_service.h"
#include "utils/async.h"
#include "utils/diagnostics.h"
#include "utils/clock.h"
#include "utils/iso8601.h"

#include <QUrl>

#include <chrono>
#include <memory>
#include <utility>

namespace quillmere {

namespace {

const QString kPushPath = QStringLiteral("/v1/sync/push");

// A missing member and one that is not a text both read as empty, which the callers treat as
// absent.
QString textOf(const Json& page, const char* key)
{
    const Json* value = jsonMember(page, key);
    return value && value->is_string() ? fromUtf8String(value->get_ref<const std::string&>()) : QString();
}

// Ids are united with those already there, so the answers of several chunks add up per table. An
// empty array creates no key, and ids that are not texts are passed over.
void mergeIdSets(std::map<QString, QSet<QString>>& into, const Json* object)
{
    if (!object || !object->is_object())
        return;
    for (auto entry = object->begin(); entry != object->end(); ++entry) {
        if (!entry.value().is_array() || entry.value().empty())
            continue;
        QSet<QString>& ids = into[fromUtf8String(entry.key())];
        for (const Json& id : entry.value()) {
            if (id.is_string())
                ids.insert(fromUtf8String(id.get_ref<const std::string&>()));
        }
    }
}

// Entries without an id could not be tied to a row, so they are dropped before any later step sees
// them.
void appendEntries(Json& into, const Json* list)
{
    if (!list || !list->is_array())
        return;
    for (const Json& entry : *list) {
        if (entry.is_object() && jsonMember(entry, "id"))
            into.push_back(entry);
    }
}

// The JSON text of `object` without its braces, for splicing into a body; empty for {}.
QByteArray members(const Json& object)
{
    QByteArray text = writeJson(object);
    return text.size() > 2 ? text.mid(1, text.size() - 2) : QByteArray();
}

std::optional<Json> decodeObject(const QByteArray& body)
{
    JsonParseResult parsed = parseJson(QByteArrayView(body));
    if (!parsed.ok() || !parsed.value.is_object())
        return std::nullopt;
    return std::move(parsed.value);
}

// A page of the server as a worker read it. The run keeps only what it reads of the page, and
// hands the page itself to the applier, so the last reference drops on the database worker.
struct DecodedSyncPage {
    bool readable = false; // a JSON object
    std::shared_ptr<const Json> page;
    QString problem; // why the object is no page; empty when it is one
    bool more = false; // "more" is true and "pageToken" a text
    QString pageToken;
    QString cursor;
    QString syncedAt;
};

DecodedSyncPage readSyncPage(std::optional<Json> object)
{
    DecodedSyncPage read;
    if (!object)
        return read;
    read.readable = true;
    read.problem = pullPageProblem(*object);
    const Json* more = jsonMember(*object, "more");
    const Json* token = jsonMember(*object, "pageToken");
    // Without a text token there is nothing to ask the next page with, so such a page counts as
    // the last one.
    read.more = more && more->is_boolean() && more->get<bool>() && token && token->is_string();
    read.pageToken = textOf(*object, "pageToken");
    read.cursor = textOf(*object, "cursor");
    read.syncedAt = textOf(*object, "syncedAt");
    // The object is moved only now, because `more` and `token` point into it and the texts are
    // read from it.
    read.page = std::make_shared<const Json>(std::move(*object));
    return read;
}

// The text of a failed answer, read on a worker: the body is the server's and may be large.
QCoro::Task<QString> syncAnswerError(int status, QByteArray body)
{
    auto read = [status, body] { return sync_failure::parseError(status, body); };
    QString error = co_await runOnWorker(std::move(read));
    co_return error;
}

SyncResult unreadableAnswer(const char* what)
{
    return sync_failure::fromError(QStringLiteral("The server's %1 answer could not be read").arg(QLatin1String(what)));
}

// A page that is not one fails the run before any of it is applied, so the saved cursor stays
// where it was and the next run asks for the same rows again.
std::optional<SyncResult> refusedPage(const QString& problem, const char* what)
{
    if (problem.isEmpty())
        return std::nullopt;
    logLine(u"Sync", QStringLiteral("The %1 answer is not a page: %2").arg(QLatin1String(what), problem));
    return unreadableAnswer(what);
}

} // namespace

void OwnDataSync::Verdicts::merge(const Json& answer)
{
    mergeIdSets(conflicts, jsonMember(answer, "conflicts"));
    mergeIdSets(stale, jsonMember(answer, "stale"));
    appendEntries(rejected, jsonMember(answer, "rejected"));
    appendEntries(deletedElsewhere, jsonMember(answer, "deletedElsewhere"));
}

OwnDataSync::OwnDataSync(SyncService& service) : m_service(service) {}

QString OwnDataSync::formEncode(const QString& token)
{
    // Percent-encoding has already turned a literal plus into %2B, so the plus signs put in
    // afterwards can only mean spaces: "a+b c" becomes "a%2Bb+c".
    QByteArray encoded = QUrl::toPercentEncoding(token);
    encoded.replace("%20", "+");
    return QString::fromLatin1(encoded);
}

// Spreads the plan over `count` bodies: the small tables and the deletions go in the first, meal
// plans and shopping rows in the last, and each carries its own recipes. Of three bodies only
// index 2 asks for a pull; a single body holds everything.
QByteArray OwnDataSync::requestBody(const PushPlan& plan, int index, int count, const QByteArray& recipesJson,
    std::optional<qint64> lastSyncAtMicros, qint64 clientTimeMs)
{
    Json head = Json::object();
    head["lastSyncAt"] = lastSyncAtMicros ? toJson(formatIso8601UtcMicros(*lastSyncAtMicros)) : Json();
    head["clientTime"] = toJson(formatIso8601Utc(clientTimeMs));
    head["pull"] = index == count - 1;
    if (index == 0) {
        head["cookbooks"] = plan.cookbooks;
        head["categories"] = plan.categories;
        head["customCategories"] = plan.customCategories;
        head["customCourses"] = plan.customCourses;
        head["tags"] = plan.tags;
        head["shoppingCategories"] = plan.shoppingCategories;
        head["deletions"] = plan.deletions;
    }
    Json tail = Json::object();
    if (index == count - 1) {
        tail["mealPlans"] = plan.mealPlans;
        tail["shoppingLists"] = plan.shoppingLists;
        tail["shoppingListItems"] = plan.shoppingListItems;
    }
    QByteArray body = writeJson(head);
    // Takes off the closing brace so that the recipes, already written as JSON, can be spliced in
    // without parsing them again. The head always has members, so the comma that follows is valid.
    body.chop(1);
    body += ",\"recipes\":";
    body += recipesJson.isEmpty() ? QByteArrayLiteral("[]") : recipesJson;
    // A first or middle body has an empty tail; adding the comma regardless would leave it
    // dangling before the brace, which JSON forbids.
    if (const QByteArray rest = members(tail); !rest.isEmpty())
        body += ',' + rest;
    body += '}';
    return body;
}

QCoro::Task<SyncResult> OwnDataSync::run(QString userId, int depth)
{
    AppDatabase& db = *m_service.database();
    const AuthService& auth = m_service.auth();
    const SyncService::RunParts& parts = m_service.runParts();
    const std::chrono::milliseconds timeout = parts.requestTimeout;

    // Until a run has set the protocol flag for this user, cursor and push mark are ignored: the
    // plan is built without a starting point and the server is sent a null lastSyncAt.
    const bool full = !m_service.protocolV2(userId);
    const std::optional<qint64> cursor = full ? std::nullopt : m_service.lastSyncAt(userId);
    const std::optional<qint64> pushMark = full ? std::nullopt : m_service.readInstant(SyncService::pushMarkKey, userId);

    // Named, not temporaries inside an awaited call: GCC 12 mishandles the lifetime of those.
    PhotoBackfill backfill(db, m_service.clock(), parts);
    co_await backfill.run();

    // Taken before the plan reads any row, and saved at the end as the push mark. A row edited
    // while the run is under way is therefore stamped no earlier than the mark and is left for the
    // next push; a mark taken at the end would pass over it.
    const QDateTime start = SyncJournal::acknowledgeMark(db);
    const qint64 startMicros = start.toMSecsSinceEpoch() * 1000;
    ForeignIds foreign = m_service.foreignIds(userId);

    const PushPayloadBuilder builder(db, *parts.collab);
    PushPlan planned = co_await builder.plan(pushMark, foreign);
    // Shared with the workers that write the request bodies.
    const auto plan = std::make_shared<const PushPlan>(std::move(planned));
    const int chunks = PushPayloadBuilder::chunkCount(*plan);
    const int pushed = int(plan->pushedCount());
    logLine(u"Sync", QStringLiteral("Pushing %1 change(s) in %2 request(s) (%3)")
        .arg(pushed).arg(chunks)
        .arg(pushMark ? QStringLiteral("since ") + formatIso8601UtcMicros(*pushMark) : QStringLiteral("full")));

    Verdicts verdicts;
    DecodedSyncPage firstPage;
    for (int index = 0; index < chunks; ++index) {
        const QByteArray recipes = co_await builder.recipeChunk(*plan, index);
        // The clock is read when the lambda is made, so each body carries its own client time,
        // while the cursor is the same in all of them.
        auto write = [plan, index, chunks, recipes, cursor, now = m_service.clock().nowMs()] {
            return requestBody(*plan, index, chunks, recipes, cursor, now);
        };
        const QByteArray body = co_await runOnWorker(std::move(write));
        const ServiceResponse response = co_await auth.postBytes(kPushPath, body, timeout);
        if (response.failed())
            co_return sync_failure::fromTransport(response);
        // Earlier chunks may already have reached the server. No mark is saved on this path, so
        // the next run plans the same rows again.
        if (response.status != 200) {
            const QString error = co_await syncAnswerError(response.status, response.body);
            logLine(u"Sync", QStringLiteral("Push failed: %1 %2").arg(response.status).arg(error));
            co_return SyncResult::failure(QStringLiteral("Sync failed: ") + error);
        }
        // The last answer carries the first pull page. Each is decoded, its verdicts merged and
        // the page checked on a worker, so a large page does not hold up the window.
        const bool last = index == chunks - 1;
        // The verdicts are moved into the worker and back out with its result, so they are never
        // shared between threads; the local object is filled again before anything reads it.
        auto read = [body = response.body, verdicts = std::move(verdicts), last]() mutable {
            std::optional<Json> object = decodeObject(body);
            // Merging has to come first, because readSyncPage moves the object away.
            if (object)
                verdicts.merge(*object);
            DecodedSyncPage page;
            if (last)
                page = readSyncPage(std::move(object));
            else
                page.readable = object.has_value();
            return std::make_pair(std::move(page), std::move(verdicts));
        };
        std::pair<DecodedSyncPage, Verdicts> answered = co_await runOnWorker(std::move(read));
        verdicts = std::move(answered.second);
        if (!answered.first.readable)
            co_return unreadableAnswer("push");
        if (last)
            firstPage = std::move(answered.first);
    }

    PullSkip skip;
    // A pulled page must not write over rows that were just pushed, except those the server called
    // stale, where its own version has to come in. With a, b and c pushed and b stale, the skip
    // set holds a and c.
    for (const auto& [table, ids] : plan->pushedIds) {
        QSet<QString> kept = ids;
        if (const auto stale = verdicts.stale.find(table); stale != verdicts.stale.end())
            kept.subtract(stale->second);
        skip[table] = std::move(kept);
    }
    // Collaborative lists are the channel's: what it has not sent yet stays as it is here.
    const std::optional<qint64> channelCursorMs = parts.collab->channelPushCursorMs();
    auto unsentReading = CollabUnsentRows::read(db, parts.collab->collabListIds(), channelCursorMs);
    const PullSkip unsent = co_await std::move(unsentReading);
    // United rather than assigned, since the pushed ids may already have filled the same table's
    // set.
    for (const auto& [table, ids] : unsent)
        skip[table].unite(ids);

    PullPageApplier applier(db, m_service.remoteWriteMute(), m_service.clock(), parts.pictureFolders);
    // Kept apart because the follow-up pages replace syncedAt; it is the last resort for the
    // cursor below.
    const QString firstSyncedAt = firstPage.syncedAt;
    const PullApplyOptions options{skip, {}, {}};
    if (std::optional<SyncResult> refused = refusedPage(firstPage.problem, "push"))
        co_return std::move(*refused);
    // Only the page itself is moved out; the texts and the flag beside it are still read
    // afterwards.
    PullApplyResult applied = co_await applier.apply(std::move(firstPage.page), startMicros, options);
    if (!applied.ok())
        co_return sync_failure::fromError(applied.error);
    qint64 pulled = applied.applied;

    // What the run still reads of the page last applied.
    bool more = firstPage.more;
    QString token = firstPage.pageToken;
    QString cursorText = firstPage.cursor;
    QString syncedAt = firstPage.syncedAt;
    // The limit ends the loop even if the server keeps announcing more pages; the cursor then
    // comes from the last page applied.
    for (int followUps = 0; followUps < kMaxFollowUpPages && more; ++followUps) {
        const QString path = QStringLiteral("/v1/sync/pull?pageToken=") + formEncode(token);
        const ServiceResponse response = co_await auth.get(path, timeout);
        if (response.failed())
            co_return sync_failure::fromTransport(response);
        if (response.status != 200) {
            const QString error = co_await syncAnswerError(response.status, response.body);
            co_return SyncResult::failure(QStringLiteral("Sync failed: ") + error);
        }
        auto read = [body = response.body] { return readSyncPage(decodeObject(body)); };
        DecodedSyncPage next = co_await runOnWorker(std::move(read));
        if (!next.readable)
            co_return unreadableAnswer("pull");
        if (std::optional<SyncResult> refused = refusedPage(next.problem, "pull"))
            co_return std::move(*refused);
        // Each page gets the same start mark and skip set as the first, so a pushed row stays
        // protected wherever it turns up.
        applied = co_await applier.apply(std::move(next.page), startMicros, options);
        if (!applied.ok())
            co_return sync_failure::fromError(applied.error);
        pulled += applied.applied;
        more = next.more;
        token = next.pageToken;
        cursorText = next.cursor;
        syncedAt = next.syncedAt;
    }
    // The cursor falls back in steps: the last page's cursor, that page's syncedAt, then the first
    // page's syncedAt. If all are empty, parsing gives nothing and the saved cursor is kept.
    if (cursorText.isEmpty())
        cursorText = syncedAt;
    if (cursorText.isEmpty())
        cursorText = firstSyncedAt;

    // Done after the pages, so that a row one of them has just written is still removed.
    if (!verdicts.deletedElsewhere.empty()) {
        const PullApplyResult deleted = co_await applier.applyDeletions(verdicts.deletedElsewhere);
        if (!deleted.ok())
            co_return sync_failure::fromError(deleted.error);
    }
    // The push mark saved below moves past these rows although the server refused them, so they
    // are handed over for a new stamp first.
    if (!verdicts.rejected.empty()) {
        RejectedRows rejected(db, m_service.clock());
        co_await rejected.restamp(verdicts.rejected);
    }

    // The awaits above leave time to sign out or switch accounts. In that case no cursor, journal
    // entry or protocol flag is updated, although the pages have been applied.
    if (!auth.currentUser() || auth.currentUser()->id != userId) {
        logLine(u"Sync", u"Account switched during sync \u2014 discarding cursors");
        co_return SyncResult::failure(QStringLiteral("Account changed during sync"));
    }

    const std::optional<qint64> newCursor = parseIso8601Micros(cursorText);
    // An unreadable cursor leaves the old one in place, so the next run asks from there again. The
    // push mark is saved either way, because the push itself was answered.
    if (newCursor)
        m_service.saveInstant(SyncService::lastSyncAtKey, *newCursor, userId);
    m_service.saveInstant(SyncService::pushMarkKey, startMicros, userId);
    m_service.saveInstant(SyncService::lastSuccessAtKey, m_service.clock().nowMs() * 1000, userId);
    // Item tombstones of collaborative lists travel on the lists' own channel, which clears them.
    co_await SyncJournal::acknowledgeKeepingItemsOf(db, start, parts.collab->collabListIds());
    // Set only once a run has come this far, so a first run that fails is followed by another full
    // one.
    m_service.setProtocolV2(userId);

    std::map<QString, QSet<QString>> conflicts;
    for (auto& [table, ids] : verdicts.conflicts) {
        // A table whose listed ids were all something other than texts leaves an empty set behind,
        // which must not start the resolver.
        if (!ids.isEmpty())
            conflicts[table] = ids;
    }
    if (!conflicts.empty()) {
        SyncConflictResolver resolver(m_service, *parts.collab);
        const int rekeyed = co_await resolver.resolve(userId, conflicts, foreign);
        // Re-keyed rows still have to be pushed under their new ids, hence another whole run. The
        // depth limit stops the rounds if ids keep colliding.
        if (rekeyed > 0 && depth < kMaxRekeyDepth) {
            logLine(u"Sync", QStringLiteral("Re-keyed %1 row(s) that collided with another account; pushing again").arg(rekeyed));
            OwnDataSync rerun(m_service);
            const SyncResult again = co_await rerun.run(userId, depth + 1);
            // The counts of both rounds add up: 10 pushed and 4 pulled, then 2 and 1, report 12
            // and 5. If the second round fails, this one is still reported as a success below,
            // since its own cursors are saved.
            if (again.success)
                co_return SyncResult{true, pushed + again.pushed, int(pulled) + again.pulled, again.lastSyncAtMicros, std::nullopt};
        }
    }

    logLine(u"Sync", QStringLiteral("Done: pushed %1, pulled %2").arg(pushed).arg(pulled));
    co_return SyncResult{true, pushed, int(pulled), newCursor, std::nullopt};
}

} // namespace quillmere
