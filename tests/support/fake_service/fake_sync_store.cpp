/*
 * Keeps each user's synced rows by table, with a tombstone for every deletion, and stamps both
 * with a server change time that rises strictly. push applies a client's deletions and then its
 * rows, sorting those it doesn't store into conflicts, stale, rejected and deletedElsewhere. page
 * goes the other way: it collects what changed after a cursor, oldest first, cuts it to the page
 * size and hands out a token for the rest. Rows are stored as pushed and get their outgoing ids
 * and time formats only in served. Nothing here takes a lock, so callers on several threads must
 * serialize their calls.
 */
#include "support/fake_service/fake_sync_store.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>

namespace quillmere::test {

namespace {

// In these tables an id belongs to one user across the whole store, and push reports another
// user's row with that id as a conflict. The remaining tables are the ones isTaxonomy names, where
// several users may hold the same id.
const QStringList kOwnedTables = {QStringLiteral("cookbooks"), QStringLiteral("recipes"),
    QStringLiteral("shoppingLists"), QStringLiteral("shoppingListItems"), QStringLiteral("mealPlans")};
// Row keys whose values served may rewrite into another time format.
const QStringList kStampKeys = {QStringLiteral("createdAt"), QStringLiteral("updatedAt"), QStringLiteral("deletedAt"),
    QStringLiteral("lastViewedAt"), QStringLiteral("date"), QStringLiteral("time")};

// Qt's format stops at milliseconds, so the last three digits are added by hand and padded:
// 20123456 ends in "20.123456Z", and a remainder of 7 is written "007".
QString microsTextOf(qint64 micros)
{
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(micros / 1000, Qt::UTC);
    return when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QString::number(micros % 1000).rightJustified(3, u'0')
        + u'Z';
}

// Accepts UTC text ending in "Z" with at most six fraction digits; an offset such as "+02:00" or a
// seventh digit gives nothing.
std::optional<qint64> parseMicros(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(R"(^(.*T\d\d:\d\d:\d\d)(?:\.(\d{1,6}))?Z$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QDateTime when = QDateTime::fromString(match.captured(1), Qt::ISODate);
    if (!when.isValid())
        return std::nullopt;
    // The captured text has lost its "Z" and was read as local time. Setting the zone keeps the
    // clock reading and makes it UTC; converting instead would shift it by the machine's offset.
    when.setTimeZone(QTimeZone::utc());
    // Padding on the right turns the digits into microseconds: "5" becomes 500000 and "123"
    // becomes 123000. Without a fraction the result is 0.
    const qint64 fraction = match.captured(2).leftJustified(6, u'0').toLongLong();
    return when.toMSecsSinceEpoch() * 1000 + fraction;
}

// For user "u7", "t1" becomes "u7:t1". An id that already has a colon is left alone, so applying
// this twice does no harm.
QString prefixed(const QString& userId, const QString& id)
{
    return id.contains(u':') ? id : userId + u':' + id;
}

} // namespace

// push walks its own list, kOrder, so a new table has to be added in both places, or its pushed
// rows are ignored.
const QStringList& FakeSyncStore::tables()
{
    static const QStringList names = {QStringLiteral("cookbooks"), QStringLiteral("categories"),
        QStringLiteral("customCategories"), QStringLiteral("customCourses"), QStringLiteral("tags"),
        QStringLiteral("shoppingCategories"), QStringLiteral("recipes"), QStringLiteral("mealPlans"),
        QStringLiteral("shoppingLists"), QStringLiteral("shoppingListItems")};
    return names;
}

bool FakeSyncStore::isTaxonomy(const QString& table)
{
    return table == u"categories" || table == u"customCategories" || table == u"customCourses" || table == u"tags"
        || table == u"shoppingCategories";
}

// The last number is a checksum that page recomputes. For 5000 and page 2, 5000 ^ 2 is 5002 and
// 5002 % 997 is 17, giving "v1 5000+2/17=". A change to this layout needs the same change in page.
QString FakeSyncStore::pageToken(qint64 afterMicros, int pageNumber)
{
    return QStringLiteral("v1 %1+%2/%3=").arg(afterMicros).arg(pageNumber).arg((afterMicros ^ pageNumber) % 997);
}

qint64 FakeSyncStore::nextChangeMicros(qint64 nowMs)
{
    // Two changes in the same millisecond still get different stamps: at nowMs 5 the first is 5000
    // and the second 5001. A clock that steps back can't lower them either. Paging relies on this,
    // because equal stamps on both sides of a page cut would lose a row.
    m_lastChangeMicros = std::max(nowMs * 1000, m_lastChangeMicros + 1);
    return m_lastChangeMicros;
}

void FakeSyncStore::putRow(const QString& userId, const QString& table, QJsonObject row, qint64 nowMs)
{
    const QString id = row.value(QStringLiteral("id")).toString();
    // Two times are kept apart: the client's own updatedAt, which push compares to find stale
    // rows, and the server's change stamp, which decides what a pull returns.
    Entry entry{row, row.value(QStringLiteral("updatedAt")).toString(), nextChangeMicros(nowMs)};
    User& user = m_users[userId];
    user.tables[table].insert(id, std::move(entry));
    // An id is either a row or a tombstone, never both, so a pull can't report it as present and
    // deleted at once. push turns tombstoned ids away before it gets here, so only a direct call
    // brings one back.
    user.tombstones.remove(table + u'/' + id);
    // The first user to store an id owns it. The entry outlives putDeletion, so another user can't
    // take over a deleted id by pushing it.
    if (kOwnedTables.contains(table) && !m_owners.contains(id))
        m_owners.insert(id, userId);
}

void FakeSyncStore::putDeletion(const QString& userId, const QString& entity, const QString& id, qint64 nowMs)
{
    User& user = m_users[userId];
    // Read before the row is removed, since the tombstone is then the only place that tells which
    // list an item was in. A tombstone is written even when no such row is stored, with an empty
    // listId.
    const QString listId = user.tables[entity].value(id).row.value(QStringLiteral("listId")).toString();
    user.tables[entity].remove(id);
    user.tombstones.insert(entity + u'/' + id, Tombstone{entity, id, nextChangeMicros(nowMs), listId});
    // A list goes with its items, as on the clients: an item one device added before another
    // deleted the list would otherwise stay behind on the server for every new device to pull.
    if (entity == u"shoppingLists") {
        const QString items = QStringLiteral("shoppingListItems");
        // The ids are gathered first because each recursive call removes an entry from the very
        // map being walked. The recursion ends after one level, as items are not lists themselves.
        QStringList orphans;
        for (const Entry& entry : std::as_const(user.tables[items])) {
            if (entry.row.value(QStringLiteral("listId")).toString() == id)
                orphans.append(entry.row.value(QStringLiteral("id")).toString());
        }
        for (const QString& item : orphans)
            putDeletion(userId, items, item, nowMs);
    }
}

std::optional<QJsonObject> FakeSyncStore::row(const QString& userId, const QString& table, const QString& id) const
{
    const auto entries = m_users.value(userId).tables.value(table);
    const auto it = entries.constFind(id);
    return it == entries.cend() ? std::nullopt : std::optional<QJsonObject>(it->row);
}

QList<QJsonObject> FakeSyncStore::rows(const QString& userId, const QString& table) const
{
    QList<QJsonObject> out;
    for (const Entry& entry : m_users.value(userId).tables.value(table))
        out.append(entry.row);
    return out;
}

// The text as the client sent it, untouched by the formats servedStamp may give it on the way out.
std::optional<QString> FakeSyncStore::clientUpdatedAt(const QString& userId, const QString& table, const QString& id) const
{
    const auto entries = m_users.value(userId).tables.value(table);
    const auto it = entries.constFind(id);
    return it == entries.cend() ? std::nullopt : std::optional<QString>(it->clientUpdatedAt);
}

std::optional<QString> FakeSyncStore::owner(const QString& id) const
{
    const auto it = m_owners.constFind(id);
    return it == m_owners.cend() ? std::nullopt : std::optional<QString>(*it);
}

QList<QPair<QString, QString>> FakeSyncStore::deletions(const QString& userId) const
{
    QList<QPair<QString, QString>> out;
    for (const Tombstone& tombstone : m_users.value(userId).tombstones)
        out.append({tombstone.entity, tombstone.id});
    return out;
}

QList<FakeSyncStore::Change> FakeSyncStore::changesAfter(const QString& userId, const QString& table, qint64 afterMicros) const
{
    QList<Change> out;
    const auto user = m_users.constFind(userId);
    if (user == m_users.cend())
        return out;
    for (const Entry& entry : user->tables.value(table))
        if (entry.changeMicros > afterMicros)
            out.append({entry.row.value(QStringLiteral("id")).toString(), entry.row, entry.row.value(QStringLiteral("listId")).toString(),
                entry.changeMicros});
    for (const Tombstone& tombstone : user->tombstones)
        if (tombstone.entity == table && tombstone.changeMicros > afterMicros)
            out.append({tombstone.id, std::nullopt, tombstone.listId, tombstone.changeMicros});
    // Rows and tombstones were gathered in separate loops, so they are in change order only after
    // this sort.
    std::sort(out.begin(), out.end(), [](const Change& a, const Change& b) { return a.changeMicros < b.changeMicros; });
    return out;
}

// A live row's stamp, or the tombstone's if the id was deleted; nothing if the user never had it.
std::optional<qint64> FakeSyncStore::changeMicros(const QString& userId, const QString& table, const QString& id) const
{
    const auto user = m_users.constFind(userId);
    if (user == m_users.cend())
        return std::nullopt;
    const auto entries = user->tables.constFind(table);
    if (entries != user->tables.cend()) {
        if (const auto it = entries->constFind(id); it != entries->cend())
            return it->changeMicros;
    }
    if (const auto it = user->tombstones.constFind(table + u'/' + id); it != user->tombstones.cend())
        return it->changeMicros;
    return std::nullopt;
}

bool FakeSyncStore::isTombstoned(const QString& userId, const QString& table, const QString& id) const
{
    return m_users.value(userId).tombstones.contains(table + u'/' + id);
}

// Makes a row count as changed, so the next pull sends it again, without altering its content or
// the client's updatedAt. Unknown and deleted ids are ignored, and no empty user or table is
// created on the way.
void FakeSyncStore::touchRow(const QString& userId, const QString& table, const QString& id, qint64 nowMs)
{
    auto user = m_users.find(userId);
    if (user == m_users.end())
        return;
    auto entries = user->tables.find(table);
    if (entries == user->tables.end())
        return;
    if (auto it = entries->find(id); it != entries->end())
        it->changeMicros = nextChangeMicros(nowMs);
}

QString FakeSyncStore::microsText(qint64 micros)
{
    return microsTextOf(micros);
}

// Page numbers start at 1. page adds these rows for whichever user asks, and exactly as given,
// without served's id prefixes and time formats.
void FakeSyncStore::injectRow(int pageNumber, const QString& table, QJsonObject row)
{
    m_injected.insert(pageNumber, {table, std::move(row)});
}

QJsonValue FakeSyncStore::servedStamp(const QJsonValue& value, const QString& id, const QString& key) const
{
    // Seed 0 switches the reformatting off. Values that aren't strings, or don't parse as a time,
    // pass through in any case.
    if (m_stampSeed == 0 || !value.isString())
        return value;
    const QDateTime when = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!when.isValid())
        return value;
    // Hashing seed, id and key makes the choice look arbitrary yet repeatable: one field keeps its
    // format on every pull, while other fields of the same row may get another.
    const QByteArray digest = QCryptographicHash::hash(
        QStringLiteral("%1|%2|%3").arg(m_stampSeed).arg(id, key).toUtf8(), QCryptographicHash::Sha1);
    const qint64 ms = when.toMSecsSinceEpoch();
    // The cast matters where char is signed: a negative byte would give a negative remainder and
    // fall to the default. A first byte of 6 gives 2, the form with a two-hour offset. All four
    // forms name the same instant, to the millisecond.
    switch (quint8(digest[0]) % 4) {
    case 0:
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
    case 1:
        return microsTextOf(ms * 1000);
    case 2:
        return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone(2 * 3600)).toString(Qt::ISODateWithMs);
    default:
        return QJsonValue(ms);
    }
}

QJsonObject FakeSyncStore::served(const QString& userId, const QString& table, QJsonObject row) const
{
    const QString id = row.value(QStringLiteral("id")).toString();
    for (const QString& key : kStampKeys) {
        if (row.contains(key))
            row.insert(key, servedStamp(row.value(key), id, key));
    }
    if (isTaxonomy(table))
        row.insert(QStringLiteral("id"), prefixed(userId, id));
    // Tags and, below, shoppingCategoryId refer to taxonomy rows, so they need the same prefix as
    // those rows' ids, or the client couldn't match them up.
    if (table == u"recipes" && row.value(QStringLiteral("tags")).isArray()) {
        QJsonArray tags;
        for (const QJsonValue& tag : row.value(QStringLiteral("tags")).toArray())
            tags.append(tag.isString() ? QJsonValue(prefixed(userId, tag.toString())) : tag);
        row.insert(QStringLiteral("tags"), tags);
    }
    if (table == u"shoppingListItems" && row.value(QStringLiteral("shoppingCategoryId")).isString())
        row.insert(QStringLiteral("shoppingCategoryId"), prefixed(userId, row.value(QStringLiteral("shoppingCategoryId")).toString()));
    return row;
}

QJsonObject FakeSyncStore::push(const QString& userId, const QJsonObject& body, qint64 nowMs)
{
    // A missing or unreadable lastSyncAt counts as 0 further down, so every stored row is then
    // treated as changed since the client last synced.
    const std::optional<qint64> since = body.value(QStringLiteral("lastSyncAt")).isString()
        ? parseMicros(body.value(QStringLiteral("lastSyncAt")).toString())
        : std::nullopt;
    for (const QJsonValue& deletion : body.value(QStringLiteral("deletions")).toArray()) {
        const QJsonObject entry = deletion.toObject();
        const QString entity = entry.value(QStringLiteral("entity")).toString();
        const QString id = entry.value(QStringLiteral("id")).toString();
        // An id without an owner passes as the caller's, so deleting something never stored still
        // leaves a tombstone. Another user's id is skipped without any verdict in the reply. Since
        // deletions go first, a row in the same push with a deleted id lands in deletedElsewhere.
        if (tables().contains(entity) && !id.isEmpty() && m_owners.value(id, userId) == userId)
            putDeletion(userId, entity, id, nowMs);
    }

    QMap<QString, QJsonArray> conflicts;
    QMap<QString, QJsonArray> stale;
    QJsonArray rejected;
    QJsonArray deletedElsewhere;
    // Parents come before children, cookbooks ahead of recipes and lists ahead of their items, so
    // a child pushed together with its new parent passes the parent check below.
    static const QStringList kOrder = {QStringLiteral("cookbooks"), QStringLiteral("categories"),
        QStringLiteral("customCategories"), QStringLiteral("customCourses"), QStringLiteral("tags"),
        QStringLiteral("shoppingCategories"), QStringLiteral("recipes"), QStringLiteral("mealPlans"),
        QStringLiteral("shoppingLists"), QStringLiteral("shoppingListItems")};
    for (const QString& table : kOrder) {
        for (const QJsonValue& value : body.value(table).toArray()) {
            const QJsonObject row = value.toObject();
            const QString id = row.value(QStringLiteral("id")).toString();
            if (id.isEmpty())
                continue;
            const QJsonObject verdict{{QStringLiteral("entity"), table}, {QStringLiteral("id"), id}};
            // The checks run in a fixed order and the first match decides: foreign owner,
            // tombstone, missing parent, stale. A row gets at most one verdict, and one that
            // passes them all is stored without being mentioned in the reply.
            if (kOwnedTables.contains(table) && m_owners.value(id, userId) != userId) {
                conflicts[table].append(id);
                continue;
            }
            User& user = m_users[userId];
            if (user.tombstones.contains(table + u'/' + id)) {
                deletedElsewhere.append(verdict);
                continue;
            }
            // Looks at live rows only, so a deleted parent counts as missing.
            const auto parentStored = [&](const QString& parentTable, const char* key) {
                const QString parentId = row.value(QLatin1String(key)).toString();
                return user.tables.value(parentTable).contains(parentId);
            };
            if ((table == u"recipes" && !parentStored(QStringLiteral("cookbooks"), "cookbookId"))
                || (table == u"shoppingListItems" && !parentStored(QStringLiteral("shoppingLists"), "listId"))) {
                rejected.append(verdict);
                continue;
            }
            const auto stored = user.tables.value(table).constFind(id);
            if (stored != user.tables.value(table).cend() && stored->changeMicros > since.value_or(0)) {
                // A row is stale only if the server copy changed after the client's last sync and
                // also has the newer updatedAt. With 1400 stored, an incoming 1300 is stale, while
                // 1400 or 1500 overwrites. If either time can't be read, the incoming row is
                // stored.
                const std::optional<qint64> theirs = parseMicros(stored->clientUpdatedAt);
                const std::optional<qint64> ours = parseMicros(row.value(QStringLiteral("updatedAt")).toString());
                if (theirs && ours && *theirs > *ours) {
                    stale[table].append(id);
                    continue;
                }
            }
            putRow(userId, table, row, nowMs);
        }
    }
    const auto object = [](const QMap<QString, QJsonArray>& lists) {
        QJsonObject out;
        for (auto it = lists.cbegin(); it != lists.cend(); ++it)
            out.insert(it.key(), it.value());
        return out;
    };
    return QJsonObject{{QStringLiteral("conflicts"), object(conflicts)}, {QStringLiteral("stale"), object(stale)},
        {QStringLiteral("rejected"), rejected}, {QStringLiteral("deletedElsewhere"), deletedElsewhere}};
}

FakeSyncStore::Page FakeSyncStore::page(const QString& userId, std::optional<qint64> cursorMicros,
    const std::optional<QString>& token, qint64 nowMs) const
{
    // Without a cursor the pull starts at 0 and covers everything. A token replaces the cursor, as
    // it carries its own position and page number.
    qint64 after = cursorMicros.value_or(0);
    int pageNumber = 1;
    if (token) {
        static const QRegularExpression form(QStringLiteral(R"(^v1 (\d+)\+(\d+)/(\d+)=$)"));
        const QRegularExpressionMatch match = form.match(*token);
        if (!match.hasMatch() || (match.captured(1).toLongLong() ^ match.captured(2).toInt()) % 997 != match.captured(3).toLongLong())
            return Page{{}, false};
        after = match.captured(1).toLongLong();
        pageNumber = match.captured(2).toInt();
    }

    struct Change {
        qint64 micros;
        QString table;
        const Entry* entry;
        const Tombstone* tombstone;
    };
    std::vector<Change> changes;
    // A named copy, because the changes below point into its entries; it has to live until the
    // page is built.
    const User user = m_users.value(userId);
    for (auto table = user.tables.cbegin(); table != user.tables.cend(); ++table) {
        for (const Entry& entry : table.value()) {
            if (entry.changeMicros > after)
                changes.push_back({entry.changeMicros, table.key(), &entry, nullptr});
        }
    }
    for (const Tombstone& tombstone : user.tombstones) {
        if (tombstone.changeMicros > after)
            changes.push_back({tombstone.changeMicros, tombstone.entity, nullptr, &tombstone});
    }
    // The sort must come before the cut. With page size 2 and stamps 12, 10 and 11, page one holds
    // 10 and 11 and its token resumes after 11, so page two gets 12. Cutting first could leave out
    // 10 for good.
    std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.micros < b.micros; });
    const bool more = qsizetype(changes.size()) > m_pageSize;
    if (more)
        changes.resize(size_t(m_pageSize));

    QMap<QString, QJsonArray> lists;
    QJsonArray deletions;
    // Starts at the incoming position, so a page without changes hands the same cursor back.
    qint64 last = after;
    for (const Change& change : changes) {
        last = change.micros;
        if (change.entry) {
            lists[change.table].append(served(userId, change.table, change.entry->row));
        } else {
            // Taxonomy ids get the prefix here as well, so a deletion names the same id under
            // which the row was served.
            const QString id = isTaxonomy(change.table) ? prefixed(userId, change.tombstone->id) : change.tombstone->id;
            deletions.append(QJsonObject{{QStringLiteral("entity"), change.table}, {QStringLiteral("id"), id},
                {QStringLiteral("deletedAt"), microsTextOf(change.micros)}});
        }
    }
    // Injected rows come on top of the page size and don't move the cursor.
    for (auto injected = m_injected.constFind(pageNumber); injected != m_injected.cend() && injected.key() == pageNumber; ++injected)
        lists[injected->first].append(injected->second);

    QJsonObject body;
    body.insert(QStringLiteral("serverTime"), QDateTime::fromMSecsSinceEpoch(nowMs, Qt::UTC).toString(Qt::ISODateWithMs));
    // Each table appears in the body, with an empty array when nothing in it changed.
    for (const QString& table : tables())
        body.insert(table, lists.value(table));
    body.insert(QStringLiteral("deletions"), deletions);
    body.insert(QStringLiteral("cursor"), microsTextOf(last));
    body.insert(QStringLiteral("syncedAt"), QDateTime::fromMSecsSinceEpoch(nowMs, Qt::UTC).toString(Qt::ISODateWithMs));
    body.insert(QStringLiteral("more"), more);
    body.insert(QStringLiteral("pageToken"), more ? QJsonValue(pageToken(last, pageNumber + 1)) : QJsonValue(QJsonValue::Null));
    return Page{body, true};
}

// Reads back what microsText writes, such as the "cursor" of a page, with no loss of microseconds.
std::optional<qint64> FakeSyncStore::parseCursor(const QString& text)
{
    return parseMicros(text);
}

} // namespace quillmere::test
