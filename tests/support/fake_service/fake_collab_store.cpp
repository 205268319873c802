/*
 * Answers the collaboration and family-sharing routes by reading and writing the owners' rows in
 * the sync store. A request is matched to a route, checked for a caller, and then either exchanged
 * (push and pull share one path), written as cookbook recipes or served as a family page. Access
 * is worked out anew from links and share records for each request, so a changed permission counts
 * at once. Two clocks run side by side: "updatedAt" in milliseconds decides which edit wins, while
 * the sync store's change time in microseconds decides what a cursor has yet to see.
 */
#include "support/fake_service/fake_collab_store.h"

#include "support/fake_service/fake_family_store.h"
#include "support/fake_service/fake_share_store.h"
#include "support/fake_service/fake_sync_store.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <limits>

namespace quillmere::test {

namespace {

// These serve both as entity names in the sync store and as JSON keys of the family page, so
// changing one changes the wire format as well.
const QString kLists = QStringLiteral("shoppingLists");
const QString kItems = QStringLiteral("shoppingListItems");
const QString kRecipes = QStringLiteral("recipes");
const QString kCookbooks = QStringLiteral("cookbooks");

HttpResponse answer(const QJsonObject& body, int status = 200)
{
    return HttpResponse::json(QJsonDocument(body).toJson(QJsonDocument::Compact), status);
}

HttpResponse refusal(int status, const QString& error)
{
    return answer(QJsonObject{{QStringLiteral("error"), error}}, status);
}

std::optional<QJsonObject> bodyOf(const HttpRequest& request)
{
    const QJsonDocument document = QJsonDocument::fromJson(request.body);
    return document.isObject() ? std::optional<QJsonObject>(document.object()) : std::nullopt;
}

// Brings the accepted time forms to milliseconds: a number is taken as it is, text is tried as a
// sync cursor and then as an ISO date. Nothing comes back for other values, and callers then treat
// the pushed time as missing.
std::optional<qint64> instantMs(const QJsonValue& value)
{
    if (value.isDouble())
        return qint64(value.toDouble());
    if (!value.isString())
        return std::nullopt;
    // The division drops the part below a millisecond: cursors of 5000 and 5999 microseconds both
    // become 5, so they compare as a tie.
    if (const std::optional<qint64> micros = FakeSyncStore::parseCursor(value.toString()))
        return *micros / 1000;
    const QDateTime when = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return when.isValid() ? std::optional<qint64>(when.toMSecsSinceEpoch()) : std::nullopt;
}

// The item as the channel serves it.
QJsonObject servedItem(const QJsonObject& row)
{
    // Fields are copied from a fixed list, so anything else in the owner's row stays out of the
    // answer, and a field the row lacks is left out instead of being sent as null.
    QJsonObject out;
    for (const char* key : {"id", "listId", "name", "quantity", "unit", "isChecked", "note", "sortOrder", "updatedAt"})
        if (row.contains(QLatin1String(key)))
            out.insert(QLatin1String(key), row.value(QLatin1String(key)));
    // A null "deletedAt" is dropped too, so a row that carries the key is one that was deleted.
    if (const QJsonValue deleted = row.value(QStringLiteral("deletedAt")); !deleted.isNull() && !deleted.isUndefined())
        out.insert(QStringLiteral("deletedAt"), deleted);
    return out;
}

QJsonObject servedList(const QJsonObject& row)
{
    QJsonObject out;
    for (const char* key : {"id", "name", "color", "updatedAt"})
        if (row.contains(QLatin1String(key)))
            out.insert(QLatin1String(key), row.value(QLatin1String(key)));
    if (const QJsonValue deleted = row.value(QStringLiteral("deletedAt")); !deleted.isNull() && !deleted.isUndefined())
        out.insert(QStringLiteral("deletedAt"), deleted);
    return out;
}

// Rebuilds a deletion record from what is still known once the row is gone; one instant fills both
// times.
QJsonObject deletionOf(const QString& id, const QString& listId, qint64 atMs)
{
    const QString at = QDateTime::fromMSecsSinceEpoch(atMs, Qt::UTC).toString(Qt::ISODateWithMs);
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("listId"), listId}, {QStringLiteral("updatedAt"), at},
        {QStringLiteral("deletedAt"), at}};
}

// "check" is missing here because exchange() handles it apart: it may tick items but neither edit
// lists nor delete. Cookbooks have their own rule in canEditCookbook().
bool canEdit(const QString& permission)
{
    return permission == u"full" || permission == u"add";
}

} // namespace

FakeCollabStore::FakeCollabStore(FakeSyncStore& sync, FakeFamilyStore& families, FakeShareStore& shares)
    : m_sync(sync), m_families(families), m_shares(shares)
{
}

// Owner entries are inserted unconditionally and member entries only where the list has none yet,
// so "full" from owning a list is not lowered by a share record, whatever their order. If several
// records share one list with the same member, the first one counts. A record without a permission
// grants "read".
QMap<QString, FakeCollabStore::Access> FakeCollabStore::listAccess(const QString& userId) const
{
    QMap<QString, Access> out;
    for (const FakeShare& link : m_shares.links())
        if (link.resourceType == u"shopping_list" && link.kind == QStringLiteral("collab") && link.ownerId == userId)
            out.insert(link.resourceId, {userId, QStringLiteral("full")});
    for (const FakeShareRecord& share : m_families.shares()) {
        if (share.json.value(u"resourceType").toString() != u"shopping_list")
            continue;
        const QString listId = share.json.value(u"resourceId").toString();
        if (share.ownerId == userId)
            out.insert(listId, {userId, QStringLiteral("full")});
        else if (share.sharedWithId == userId && !out.contains(listId))
            out.insert(listId, {share.ownerId, share.json.value(u"permission").toString(QStringLiteral("read"))});
    }
    return out;
}

QString FakeCollabStore::serverTime(qint64 nowMs) const
{
    // With nowMs 5 and a last change at 5003 microseconds the answer is 5003, not 5000. Otherwise
    // the next request with this cursor would get that change again.
    return FakeSyncStore::microsText(std::max(nowMs * 1000, m_sync.lastChangeMicros()));
}

std::optional<HttpResponse> FakeCollabStore::handle(const HttpRequest& request, const std::optional<QString>& callerId,
    qint64 nowMs)
{
    const bool push = request.method == "POST" && request.path == u"/v1/collab/push";
    const bool pull = request.method == "GET" && request.path == u"/v1/collab/pull";
    const bool cookbook = request.method == "POST" && request.path == u"/v1/collab/cookbook-push";
    const bool shared = request.method == "GET" && request.path == u"/v1/family/shared";
    if (!push && !pull && !cookbook && !shared)
        return std::nullopt;
    // Checked after the route match, so a request for some other route gets no response object
    // even when it has no caller.
    if (!callerId)
        return refusal(401, QStringLiteral("unauthorized"));
    if (shared)
        return familyShared(*callerId, request.queryItem(u"since"), nowMs);
    if (pull)
        return exchange(*callerId, std::nullopt, request.queryItem(u"since"), nowMs);
    const std::optional<QJsonObject> body = bodyOf(request);
    if (!body)
        return refusal(400, QStringLiteral("invalid_request"));
    if (cookbook)
        return cookbookPush(*callerId, *body, nowMs);
    // A push carries its cursor in the body. A missing "since" reads as empty text, which asks for
    // the full state, just as a pull without the query item does.
    return exchange(*callerId, body, body->value(u"since").toString(), nowMs);
}

HttpResponse FakeCollabStore::exchange(const QString& callerId, const std::optional<QJsonObject>& body,
    const QString& sinceText, qint64 nowMs)
{
    std::optional<qint64> since;
    if (!sinceText.isEmpty()) {
        since = FakeSyncStore::parseCursor(sinceText);
        if (!since)
            return refusal(400, QStringLiteral("invalid_since"));
    }
    const QMap<QString, Access> access = listAccess(callerId);
    // Both collections steer the answer below: ids in `written` are not echoed to the caller, and
    // those in `lost` are answered with the copy kept here. An item pushed twice has one entry in
    // `lost`, the later one.
    QSet<QString> written;
    QMap<QString, QJsonObject> lost; // id -> what the caller gets instead
    QJsonArray lostLists;

    if (body) {
        for (const QJsonValue& value : body->value(u"lists").toArray()) {
            const QJsonObject list = value.toObject();
            const QString id = list.value(u"id").toString();
            // A list the caller has no access to is skipped without an error, so one stale entry
            // does not fail the rest of the push.
            const auto granted = access.constFind(id);
            if (granted == access.cend())
                continue;
            // Rows are looked up under the list's owner, not the caller, because a collaborative
            // list exists only once, among the owner's rows.
            const std::optional<QJsonObject> stored = m_sync.row(granted->ownerId, kLists, id);
            const std::optional<qint64> ours = instantMs(list.value(u"updatedAt"));
            const std::optional<qint64> theirs = stored ? instantMs(stored->value(u"updatedAt")) : std::nullopt;
            // Members rename and recolour; only the owner deletes a list, through its own sync.
            if (stored && canEdit(granted->permission) && ours && (!theirs || *ours > *theirs)) {
                // Starting from the stored row keeps its other fields, and a "deletedAt" in the
                // push is not taken over. A push has to carry both name and colour: inserting an
                // undefined JSON value removes the key.
                QJsonObject merged = *stored;
                merged.insert(QStringLiteral("name"), list.value(u"name"));
                merged.insert(QStringLiteral("color"), list.value(u"color"));
                merged.insert(QStringLiteral("updatedAt"), list.value(u"updatedAt"));
                m_sync.putRow(granted->ownerId, kLists, merged, nowMs);
                written.insert(id);
            } else if (!stored && granted->ownerId == callerId && ours) {
                // A list the owner made collaborative before any cloud sync carried it.
                m_sync.putRow(callerId, kLists, list, nowMs);
                written.insert(id);
            } else if (stored) {
                // Reached when the push was not later, had no readable time or lacked the right to
                // edit; the caller gets the stored list to go back to.
                lostLists.append(servedList(*stored));
            }
        }
        for (const QJsonValue& value : body->value(u"items").toArray()) {
            const QJsonObject item = value.toObject();
            const QString id = item.value(u"id").toString();
            const QString listId = item.value(u"listId").toString();
            const auto granted = access.constFind(listId);
            if (id.isEmpty() || granted == access.cend())
                continue;
            const QString& owner = granted->ownerId;
            const std::optional<QJsonObject> stored = m_sync.row(owner, kItems, id);
            const bool tombstoned = m_sync.isTombstoned(owner, kItems, id);
            const std::optional<qint64> ours = instantMs(item.value(u"updatedAt"));
            // The time to beat is the stored row's, or for a tombstoned item that of its deletion.
            // If this class did not record the deletion, the lowest value stands in, so an edit
            // with any later time beats it.
            const std::optional<qint64> theirs = stored ? instantMs(stored->value(u"updatedAt"))
                : tombstoned ? std::optional<qint64>(m_deletedAtMs.value(id, std::numeric_limits<qint64>::min()))
                             : std::nullopt;
            const bool deletion = item.contains(u"deletedAt") && !item.value(u"deletedAt").isNull();
            // Hands the caller the state that stands, be it the live row or a deletion record. An
            // item that is neither stored nor tombstoned adds nothing, as there is no copy to
            // return.
            const auto keepStored = [&] {
                if (stored)
                    lost.insert(id, servedItem(*stored));
                else if (tombstoned)
                    lost.insert(id, deletionOf(id, listId, m_deletedAtMs.value(id, nowMs)));
            };
            // Without a readable "updatedAt" an item cannot be ranked, so it loses like one from a
            // member who may only read.
            if (!ours || !(granted->permission == u"check" || canEdit(granted->permission))) {
                keepStored();
                continue;
            }
            // With a stored time of 5000, a deletion at 5000 is carried out and one at 4999 is
            // refused. An item already tombstoned keeps its first deletion, and the caller is told
            // of that one.
            if (deletion) {
                // A deletion wins a tie: an item added and removed in one second stays removed.
                if (!canEdit(granted->permission) || (theirs && *ours < *theirs) || (!stored && tombstoned)) {
                    keepStored();
                    continue;
                }
                // An item with neither a row nor a tombstone needs no change in the store, yet the
                // request still counts as carried out.
                if (stored) {
                    m_sync.putDeletion(owner, kItems, id, nowMs);
                    // The pushed time is kept, not nowMs, because later edits are compared by the
                    // members' own "updatedAt".
                    m_deletedAtMs.insert(id, *ours);
                }
                written.insert(id);
                continue;
            }
            // An edit must be strictly later. If the item was deleted at 5000, an edit at 5000
            // leaves it deleted, while one at 5001 from a member who can edit brings it back.
            if (theirs && *ours <= *theirs) {
                keepStored();
                continue;
            }
            if (granted->permission == u"check") {
                // Ticking is all a "check" member may do; the rest of the row stays the owner's.
                if (!stored) {
                    keepStored();
                    continue;
                }
                QJsonObject merged = *stored;
                merged.insert(QStringLiteral("isChecked"), item.value(u"isChecked"));
                merged.insert(QStringLiteral("updatedAt"), item.value(u"updatedAt"));
                m_sync.putRow(owner, kItems, merged, nowMs);
                // The merged row goes back through `lost` even though the tick was stored, so the
                // caller's copy drops any other field it changed. With `written` it would keep
                // them.
                lost.insert(id, servedItem(merged));
                continue;
            }
            // Pushed keys overwrite the stored ones and the remaining keys survive, so a client
            // that sends only part of a row does not erase the rest.
            QJsonObject merged = stored.value_or(QJsonObject());
            for (auto it = item.constBegin(); it != item.constEnd(); ++it)
                merged.insert(it.key(), it.value());
            m_sync.putRow(owner, kItems, merged, nowMs);
            // A revived item must not keep its old deletion time, or a later tombstone that was
            // not made here would be dated with it.
            m_deletedAtMs.remove(id);
            written.insert(id);
        }
    }

    QJsonArray lists = lostLists;
    QJsonArray items;
    // Without a cursor the lowest value makes every change count as later.
    const qint64 after = since.value_or(std::numeric_limits<qint64>::min());
    QJsonObject permissions;
    for (auto granted = access.cbegin(); granted != access.cend(); ++granted) {
        // Each accessible list is entered even if nothing in it changed, so the map is complete in
        // each answer.
        permissions.insert(granted.key(), granted->permission);
        const QString& owner = granted->ownerId;
        if (const std::optional<qint64> changed = m_sync.changeMicros(owner, kLists, granted.key());
            changed && *changed > after && !written.contains(granted.key())) {
            if (const std::optional<QJsonObject> row = m_sync.row(owner, kLists, granted.key()))
                lists.append(servedList(*row));
        }
        // The changes cover all the owner's lists, so those of other lists must be filtered out;
        // the caller may have no access to them.
        for (const FakeSyncStore::Change& change : m_sync.changesAfter(owner, kItems, after)) {
            if (change.listId != granted.key() || written.contains(change.id) || lost.contains(change.id))
                continue;
            // A change without a row is a deletion. It is reported only to a caller with a cursor,
            // since a full answer already shows the item gone by leaving it out. The change time
            // dates it when no deletion time was recorded.
            if (change.row)
                items.append(servedItem(*change.row));
            else if (since)
                items.append(deletionOf(change.id, change.listId, m_deletedAtMs.value(change.id, change.changeMicros / 1000)));
        }
    }
    // Lost rows are added whatever their change time: the caller's cursor may already be past
    // them, and a plain pull would then not repeat them.
    for (const QJsonObject& kept : std::as_const(lost))
        items.append(kept);
    return answer(QJsonObject{{QStringLiteral("lists"), lists}, {QStringLiteral("items"), items},
        {QStringLiteral("serverTime"), serverTime(nowMs)}, {QStringLiteral("permissions"), permissions}});
}

HttpResponse FakeCollabStore::cookbookPush(const QString& callerId, const QJsonObject& body, qint64 nowMs)
{
    // Only records shared with the caller count, so the cookbook's owner gets no entry by owning
    // it.
    QHash<QString, QString> owners; // editable cookbook -> owner
    for (const FakeShareRecord& share : m_families.shares()) {
        if (share.sharedWithId == callerId && share.json.value(u"resourceType").toString() == u"cookbook"
            && canEditCookbook(share.json.value(u"permission").toString()))
            owners.insert(share.json.value(u"resourceId").toString(), share.ownerId);
    }
    // The whole push is checked before anything is written. If the third of three recipes names a
    // cookbook the caller may not edit, the answer is 403 and the first two are not stored either.
    const QJsonArray recipes = body.value(kRecipes).toArray();
    for (const QJsonValue& value : recipes) {
        if (!owners.contains(value.toObject().value(u"cookbookId").toString()))
            return refusal(403, QStringLiteral("You may not edit this cookbook"));
    }
    int written = 0;
    for (const QJsonValue& value : recipes) {
        const QJsonObject recipe = value.toObject();
        const QString id = recipe.value(u"id").toString();
        const QString owner = owners.value(recipe.value(u"cookbookId").toString());
        const std::optional<QJsonObject> stored = m_sync.row(owner, kRecipes, id);
        const std::optional<qint64> ours = instantMs(recipe.value(u"updatedAt"));
        const std::optional<qint64> theirs = stored ? instantMs(stored->value(u"updatedAt")) : std::nullopt;
        // Unlike list items, a tie goes to the push: against a stored 5000, a recipe at 5000 is
        // written and one at 4999 is not. A push without a readable time loses to a row that has
        // one.
        if (theirs && (!ours || *ours < *theirs)) {
            // The owner's later edit stays, and goes out again with the next family pull.
            m_sync.touchRow(owner, kRecipes, id, nowMs);
            continue;
        }
        m_sync.putRow(owner, kRecipes, recipe, nowMs);
        ++written;
    }
    // "ok" holds even when recipes were passed over; the count shows how many were stored.
    return answer(QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("written"), written}});
}

// The cookbook words differ from those for lists: "edit" takes the place of "full", which grants
// nothing here.
bool FakeCollabStore::canEditCookbook(const QString& permission)
{
    return permission == u"edit" || permission == u"add";
}

HttpResponse FakeCollabStore::familyShared(const QString& callerId, const QString& sinceText, qint64 nowMs) const
{
    std::optional<qint64> since;
    if (!sinceText.isEmpty()) {
        since = FakeSyncStore::parseCursor(sinceText);
        if (!since) {
            // An ISO date is accepted as well as a cursor and is scaled to microseconds, the unit
            // of the change times: 5 ms becomes 5000.
            const QDateTime when = QDateTime::fromString(sinceText, Qt::ISODateWithMs);
            if (!when.isValid())
                return refusal(400, QStringLiteral("invalid_since"));
            since = when.toMSecsSinceEpoch() * 1000;
        }
    }
    const qint64 after = since.value_or(std::numeric_limits<qint64>::min());
    QJsonArray shares;
    QJsonArray cookbooks;
    QJsonArray recipes;
    QJsonArray lists;
    QJsonArray items;
    QJsonArray deletions;
    for (const FakeShareRecord& share : m_families.shares()) {
        if (share.sharedWithId != callerId || share.ownerId.isEmpty())
            continue;
        const QString type = share.json.value(u"resourceType").toString();
        const QString id = share.json.value(u"resourceId").toString();
        QJsonObject served{{QStringLiteral("resourceType"), type}, {QStringLiteral("resourceId"), id},
            {QStringLiteral("owner"), share.json.value(u"owner")}};
        if (share.json.contains(u"permission"))
            served.insert(QStringLiteral("permission"), share.json.value(u"permission"));
        // Added before any look at the cursor, so the page names every current share even when its
        // content has not changed.
        shares.append(served);
        if (type == u"cookbook") {
            for (const FakeSyncStore::Change& change : m_sync.changesAfter(share.ownerId, kCookbooks, after))
                if (change.id == id && change.row)
                    cookbooks.append(*change.row);
            for (const FakeSyncStore::Change& change : m_sync.changesAfter(share.ownerId, kRecipes, after))
                if (change.row && change.row->value(u"cookbookId").toString() == id)
                    recipes.append(*change.row);
        } else if (type == u"shopping_list") {
            for (const FakeSyncStore::Change& change : m_sync.changesAfter(share.ownerId, kLists, after))
                if (change.id == id && change.row)
                    lists.append(*change.row);
            // Items are the one kind whose removal is listed under "deletions", and again only for
            // a caller with a cursor. Live rows go out as stored, without the field selection of
            // servedItem().
            for (const FakeSyncStore::Change& change : m_sync.changesAfter(share.ownerId, kItems, after)) {
                if (change.listId != id)
                    continue;
                if (change.row)
                    items.append(*change.row);
                else if (since)
                    deletions.append(QJsonObject{{QStringLiteral("entity"), kItems}, {QStringLiteral("id"), change.id},
                        {QStringLiteral("deletedAt"), FakeSyncStore::microsText(change.changeMicros)}});
            }
        }
    }
    // This "serverTime" is ISO text in milliseconds, not the microsecond cursor of exchange(); the
    // parsing of `since` above takes either.
    return answer(QJsonObject{{QStringLiteral("shares"), shares}, {kCookbooks, cookbooks}, {kRecipes, recipes},
        {kLists, lists}, {kItems, items}, {QStringLiteral("deletions"), deletions},
        {QStringLiteral("serverTime"), QDateTime::fromMSecsSinceEpoch(nowMs, Qt::UTC).toString(Qt::ISODateWithMs)}});
}

} // namespace quillmere::test
