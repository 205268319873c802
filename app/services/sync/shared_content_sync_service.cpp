/*
 * Pushes local edits to shared cookbooks and pulls what other accounts share. The push merges the
 * waiting recipes with those changed since a saved mark, checks permission, sends them and clears
 * the ones untouched meanwhile. Both pulls check the answer's shape, write it through applyAnswer
 * and then keep the cookbook access; the family pull also records foreign lists and moves its
 * cursor. Marks and cursors are saved last, so a failed step leaves them where they were and the
 * next run covers the same span. Instants are in microseconds, recipe stamps in whole seconds.
 */
#include "services/sync/shared_content_sync_service.h"

#include <limits>

#include "database/app_database.h"
#include "database/sqlite_connection.h"
#include "services/sync/id_chunks.h"
#include "database/sync_journal.h"
#include "services/account/auth_service.h"
#include "services/collab/collab_service.h"
#include "services/family/family_service.h"
#include "services/sync/collab_unsent_rows.h"
#include "services/sync/push_payload_builder.h"
#include "services/sync/recipe_push_order.h"
#include "services/sync/sync_service.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"
#include "utils/iso8601.h"
#include "utils/json_reader.h"

namespace quillmere {

namespace {

// Edits that reached an editable shared cookbook without passing the queue are found back to
// this far before the mark.
constexpr qint64 kMarkMarginMs = 3'000;
// Each incremental pull asks again for the last two minutes before its cursor.
constexpr qint64 kFamilyOverlapMs = 120'000;

// Recipe id -> its cookbook and stamp (whole seconds), for the ids that exist.
struct RecipeStamp {
    QString cookbookId;
    qint64 updatedAt = 0;
};

// The ids travel as one JSON array bound to a single parameter, so the statement is the same for
// one id or a thousand. An id without a row is absent from the result, which is how the push
// notices a deleted recipe. A cookbook or stamp without a readable value becomes empty text or 0.
QCoro::Task<QHash<QString, RecipeStamp>> recipeStamps(AppDatabase& db, QStringList ids)
{
    std::function<QHash<QString, RecipeStamp>(SqliteConnection&)> read = [ids](SqliteConnection& c) {
        QHash<QString, RecipeStamp> out;
        const ResultSet rows = c.query(QStringLiteral("SELECT id, cookbook_id, updated_at FROM recipes "
                                                      "WHERE id IN (SELECT value FROM json_each(?))"), {IdChunks::jsonArray(ids)});
        for (const ResultRow& row : rows)
            out.insert(sqlconv::readText(row.at(0)).value_or(QString()),
                {sqlconv::readText(row.at(1)).value_or(QString()), sqlconv::readInteger(row.at(2)).value_or(0)});
        return out;
    };
    QHash<QString, RecipeStamp> stamps = co_await db.run(std::move(read));
    co_return stamps;
}

QStringList sharedListIds(const Json& answer)
{
    QStringList ids;
    const Json* shares = jsonMember(answer, "shares");
    if (!shares || !shares->is_array())
        return ids;
    for (const Json& share : *shares) {
        if (!share.is_object() || jsonString(share, "resourceType") != u"shopping_list")
            continue;
        const JsonField<QString> id = readJsonText(share, "resourceId");
        if (id.isPresent() && !ids.contains(id.value))
            ids.append(id.value);
    }
    return ids;
}

} // namespace

SharedContentSyncService::SharedContentSyncService(SyncService& sync, CollabService& collab, const FamilyService& family)
    : m_sync(sync), m_collab(collab), m_family(family)
{
}

QHash<QString, QString> SharedContentSyncService::sharedCookbookOwners(const Json& answer)
{
    QHash<QString, QString> owners;
    const Json* shares = jsonMember(answer, "shares");
    if (!shares || !shares->is_array())
        return owners;
    for (const Json& share : *shares) {
        if (!share.is_object() || jsonString(share, "resourceType") != u"cookbook")
            continue;
        const JsonField<QString> id = readJsonText(share, "resourceId");
        const Json* owner = jsonMember(share, "owner");
        const JsonField<QString> ownerId = owner ? readJsonText(*owner, "id") : JsonField<QString>{};
        if (id.isPresent() && ownerId.isPresent())
            owners.insert(id.value, ownerId.value);
    }
    return owners;
}

QList<Json> SharedContentSyncService::cookbookShares(const Json& answer)
{
    QList<Json> out;
    const Json* shares = jsonMember(answer, "shares");
    if (!shares || !shares->is_array())
        return out;
    for (const Json& share : *shares) {
        if (!share.is_object() || jsonString(share, "resourceType") != u"cookbook")
            continue;
        const Json* owner = jsonMember(share, "owner");
        // Gives a null value when the owner is missing or the field is not text, so the three
        // owner keys are present in each entry.
        const auto ownerValue = [owner](const char* key) -> Json {
            const Json* value = owner && owner->is_object() ? jsonMember(*owner, key) : nullptr;
            return value && value->is_string() ? *value : Json();
        };
        const Json* id = jsonMember(share, "resourceId");
        const Json* permission = jsonMember(share, "permission");
        // The id is left out when it is not text, unlike the owner keys. A cookbook share holding
        // just resourceId "c1" becomes resourceId "c1", permission "read" and three null owner
        // values.
        Json entry = Json::object();
        if (id && id->is_string())
            entry["resourceId"] = *id;
        entry["permission"] = permission && permission->is_string() ? *permission : Json("read");
        entry["ownerId"] = ownerValue("id");
        entry["ownerName"] = ownerValue("name");
        entry["ownerAvatarUrl"] = ownerValue("avatarUrl");
        out.append(std::move(entry));
    }
    return out;
}

// Must run before the answer is used: the readers above pass over a broken list in silence, so it
// would otherwise look like no shares and be saved as empty cookbook access.
QString SharedContentSyncService::sharesProblem(const Json& answer)
{
    const Json* shares = jsonMember(answer, "shares");
    if (!shares || shares->is_null())
        return {};
    if (!shares->is_array())
        return QStringLiteral("the answer's shares are not a list");
    for (const Json& share : *shares)
        if (!share.is_object())
            return QStringLiteral("a share of the answer is not an object");
    return {};
}

QCoro::Task<QString> SharedContentSyncService::pushDirtyCookbookRecipes(QString userId, qint64 startMicros)
{
    AppDatabase* db = m_sync.database();
    if (!db || !m_sync.auth().isSignedIn())
        co_return QString();
    QStringList editable;
    for (const QString& cookbookId : m_collab.collabCookbookIds())
        if (m_collab.canEditCookbook(cookbookId))
            editable.append(cookbookId);
    // Without a mark the scan has no lower bound, so just the waiting recipes are considered until
    // one has been saved.
    const std::optional<qint64> mark = m_sync.readInstant(SyncService::collabCookbookMarkKey, userId);

    QStringList candidates = m_collab.dirtyCookbookRecipeIds();
    if (!editable.isEmpty() && mark) {
        // The mark is in microseconds, updated_at in seconds. A mark of 10,000,500,000 gives
        // 10,000,500 ms, less the margin 9,997,500 ms, and the scan starts at second 9,997;
        // rounding down can only widen it.
        const qint64 fromSecond = (*mark / 1000 - kMarkMarginMs) / 1000;
        std::function<QStringList(SqliteConnection&)> read = [editable, fromSecond](SqliteConnection& c) {
            QStringList ids;
            for (const ResultRow& row : c.query(QStringLiteral("SELECT id FROM recipes WHERE updated_at >= ? AND cookbook_id IN "
                                                               "(SELECT value FROM json_each(?)) ORDER BY id"),
                     {SqlValue(fromSecond), IdChunks::jsonArray(editable)}))
                ids.append(sqlconv::readText(row.at(0)).value_or(QString()));
            return ids;
        };
        const QStringList changed = co_await db->run(std::move(read));
        for (const QString& id : changed)
            if (!candidates.contains(id))
                candidates.append(id);
    }
    if (candidates.isEmpty()) {
        // The mark takes the start of the follow-ups rather than the present, so an edit made
        // while the scan ran falls inside the next one.
        m_sync.saveInstant(SyncService::collabCookbookMarkKey, startMicros, userId);
        co_return QString();
    }

    // The permission is read per recipe now: it may have been lowered since the recipe waited.
    auto readingBefore = recipeStamps(*db, candidates);
    const QHash<QString, RecipeStamp> before = co_await std::move(readingBefore);
    QStringList pushed;
    QStringList dropped;
    for (const QString& id : candidates) {
        const auto found = before.constFind(id);
        // A recipe that is gone, or whose cookbook is no longer shared or editable, leaves the
        // queue instead of being sent.
        if (found != before.cend() && m_collab.isCollabCookbook(found->cookbookId) && m_collab.canEditCookbook(found->cookbookId))
            pushed.append(id);
        else
            dropped.append(id);
    }
    if (!dropped.isEmpty()) {
        if (const PreferenceWriteResult kept = m_collab.unmarkRecipesDirty(dropped); !kept.ok)
            co_return kept.error;
    }
    if (pushed.isEmpty())
        co_return QString();

    const PushPayloadBuilder builder(*db, m_collab);
    auto building = builder.recipes(pushed);
    Json objects = co_await std::move(building);
    QList<std::pair<QString, QString>> links;
    QHash<QString, Json> byId;
    for (Json& object : objects) {
        const QString id = jsonString(object, "id");
        // The links are gathered before the object is moved into the map, because the sort needs
        // them and the move gives its content away.
        if (const Json* recipeLinks = jsonMember(object, "recipeLinks"); recipeLinks && recipeLinks->is_array())
            for (const Json& link : *recipeLinks)
                links.append({id, jsonString(link, "linkedRecipeId")});
        byId.insert(id, std::move(object));
    }
    Json ordered = Json::array();
    // An id for which the builder gave no object is skipped, so `sent` can be smaller than the
    // number of ids in `pushed`.
    for (const QString& id : RecipePushOrder::sorted(pushed, links))
        if (const auto found = byId.find(id); found != byId.end())
            ordered.push_back(std::move(*found));
    const qsizetype sent = qsizetype(ordered.size());

    auto pushing = m_family.collabCookbookPush(std::move(ordered));
    const std::optional<Json> answer = co_await std::move(pushing);
    // Without an answer the recipes stay in the queue and the mark stays put, so the next run
    // offers them again.
    if (!answer)
        co_return QString();

    // A recipe edited again while the push was under way keeps waiting.
    auto readingAfter = recipeStamps(*db, pushed);
    const QHash<QString, RecipeStamp> after = co_await std::move(readingAfter);
    QStringList cleared;
    for (const QString& id : pushed) {
        const auto now = after.constFind(id);
        // A stamp of 100 before and after clears the recipe; 100 before and 105 after leaves it
        // waiting, since the newer edit may be missing from the payload. One deleted meanwhile is
        // cleared too, as nothing is left to send.
        if (now == after.cend() || now->updatedAt == before.value(id).updatedAt)
            cleared.append(id);
    }
    if (!cleared.isEmpty()) {
        if (const PreferenceWriteResult kept = m_collab.unmarkRecipesDirty(cleared); !kept.ok)
            co_return kept.error;
    }
    // Again the start, not the end: a recipe edited during the push has a later stamp and falls
    // inside the next scan.
    m_sync.saveInstant(SyncService::collabCookbookMarkKey, startMicros, userId);
    logLine(u"Sync", QStringLiteral("Pushed %1 shared-cookbook recipe edit(s), cleared %2").arg(sent).arg(cleared.size()));
    co_return QString();
}

// Both pulls write through here. The caller must have found a database first, since it is
// dereferenced at once. The pointer is taken by value, which keeps the JSON alive across the
// awaits.
QCoro::Task<PullApplyResult> SharedContentSyncService::applyAnswer(std::shared_ptr<const Json> answer, qint64 startMicros)
{
    AppDatabase& db = *m_sync.database();
    PullApplyOptions options;
    options.sharedOwners = sharedCookbookOwners(*answer);
    const QStringList dirty = m_collab.dirtyCookbookRecipeIds();
    // Waiting recipes hold edits the server has not received; writing the pulled copy over them
    // would lose those edits.
    options.skipRecipeIds = QSet<QString>(dirty.cbegin(), dirty.cend());
    // Named, not temporaries inside the awaited call: GCC 12 mishandles the lifetime of those.
    const std::optional<qint64> pushCursorMs = m_collab.channelPushCursorMs();
    const QStringList listIds = m_collab.collabListIds();
    auto unsent = CollabUnsentRows::read(db, listIds, pushCursorMs);
    options.skip = co_await std::move(unsent);
    PullPageApplier applier(db, m_sync.remoteWriteMute(), m_sync.clock(), m_sync.runParts().pictureFolders);
    auto applying = applier.apply(std::move(answer), startMicros, std::move(options));
    PullApplyResult applied = co_await std::move(applying);
    co_return applied;
}

QCoro::Task<SharedContentSync::PullOutcome> SharedContentSyncService::pullFamilyShared(QString userId, qint64 startMicros)
{
    if (!m_sync.database())
        co_return PullOutcome{};
    const std::optional<qint64> cursor = m_sync.readInstant(SyncService::familyCursorKey, userId);
    // Taken before the request, so that when the answer has no readable serverTime the cursor does
    // not jump past changes made while it was under way.
    const qint64 fallbackMicros = m_sync.clock().nowMs() * 1000;
    std::optional<QDateTime> since;
    // A cursor of 600,000,000 microseconds is 600,000 ms and asks from 480,000 ms. Without a
    // cursor `since` stays empty and the request has no lower bound.
    if (cursor)
        since = QDateTime::fromMSecsSinceEpoch(*cursor / 1000 - kFamilyOverlapMs, Qt::UTC);
    auto getting = m_family.getSharedContent(since);
    std::optional<Json> answered = co_await std::move(getting);
    if (!answered)
        co_return PullOutcome{};
    if (const QString problem = sharesProblem(*answered); !problem.isEmpty())
        co_return PullOutcome{0, problem};
    const auto answer = std::make_shared<const Json>(std::move(*answered));
    const QList<Json> access = cookbookShares(*answer);
    const QStringList lists = sharedListIds(*answer);
    const std::optional<qint64> serverTime = parseIso8601Micros(jsonString(*answer, "serverTime"));

    auto applying = applyAnswer(answer, startMicros);
    const PullApplyResult applied = co_await std::move(applying);
    if (!applied.ok())
        co_return PullOutcome{0, applied.error};
    // By now the rows are written, so a failure here is only logged and the pull goes on to move
    // its cursor.
    if (const PreferenceWriteResult kept = m_collab.setCookbookAccess(access); !kept.ok)
        logLine(u"Sync", QStringLiteral("Family pull: the cookbook access was not saved: ") + kept.error);

    if (!lists.isEmpty()) {
        // Read after the awaits, so the copy that is extended and saved is a fresh one. The save
        // is skipped when no list is new.
        ForeignIds foreign = m_sync.foreignIds(userId);
        QStringList& known = foreign[QStringLiteral("shoppingLists")];
        bool added = false;
        for (const QString& id : lists) {
            if (!known.contains(id)) {
                known.append(id);
                added = true;
            }
        }
        if (added)
            m_sync.saveForeignIds(foreign, userId);
    }
    // The user may have signed out or changed while the answer was under way; the cursor is then
    // left alone.
    if (m_sync.auth().currentUser() && m_sync.auth().currentUser()->id == userId)
        m_sync.saveInstant(SyncService::familyCursorKey, serverTime.value_or(fallbackMicros), userId);
    if (applied.applied > 0)
        logLine(u"Sync", QStringLiteral("Pulled %1 shared family entities").arg(applied.applied));
    co_return PullOutcome{int(applied.applied), {}};
}

QCoro::Task<void> SharedContentSyncService::pullSharedNow()
{
    if (!m_sync.database() || !m_sync.auth().isSignedIn())
        co_return;
    const QString userId = m_sync.auth().currentUser()->id;
    const qint64 startMicros = m_sync.clock().nowMs() * 1000;
    auto getting = m_family.getSharedContent();
    std::optional<Json> answered = co_await std::move(getting);
    if (!answered)
        co_return;
    if (const QString problem = sharesProblem(*answered); !problem.isEmpty()) {
        logLine(u"Sync", QStringLiteral("pullSharedNow failed: ") + problem);
        co_return;
    }
    const auto answer = std::make_shared<const Json>(std::move(*answered));
    const QList<Json> access = cookbookShares(*answer);
    auto applying = applyAnswer(answer, startMicros);
    const PullApplyResult applied = co_await std::move(applying);
    if (!applied.ok()) {
        logLine(u"Sync", QStringLiteral("pullSharedNow failed: ") + applied.error);
        co_return;
    }
    if (const PreferenceWriteResult kept = m_collab.setCookbookAccess(access); !kept.ok)
        logLine(u"Sync", QStringLiteral("pullSharedNow: the cookbook access was not saved: ") + kept.error);
    // Moves the push scan's lower bound to the start of this pull, less the usual margin; recipes
    // in the waiting queue are considered whatever the mark says.
    m_sync.saveInstant(SyncService::collabCookbookMarkKey, startMicros, userId);
}

} // namespace quillmere
