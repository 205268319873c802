/*
 * Runs an exchange as a coroutine: the cursors are read from the preferences, the local changes
 * are collected on the database worker, the request goes out, the answer is applied in one
 * transaction, and only then do the cursors move. syncNow guards this with m_running, catches what
 * it throws and signals the end, which syncAfterJoin waits for. An exchange that stops before the
 * apply moves no cursor, so the next one covers the same span again. Applying the same answer
 * twice does no harm, because rows that already match are skipped.
 */
#include "services/collab/collab_channel.h"

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include <qcoro/qcorosignal.h>

#include "database/app_database.h"
#include "database/schema_rows.h"
#include "database/sqlite_connection.h"
#include "database/sync_journal.h"
#include "services/collab/collab_changes.h"
#include "platform/preference_store.h"
#include "services/account/auth_service.h"
#include "services/collab/collab_service.h"
#include "services/family/family_service.h"
#include "services/sync/sync_service.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"
#include "utils/iso8601.h"

namespace quillmere {

// Holds the server's own "serverTime" text, which goes back as `since` without being parsed here.
const QString CollabChannel::syncCursorKey = QStringLiteral("collabSyncCursor");
// CollabService::channelPushCursorMs reads this key by its literal text, so the two have to change
// together.
const QString CollabChannel::pushCursorKey = QStringLiteral("collabPushCursor");
const QString CollabChannel::pendingFullPullKey = QStringLiteral("collabPendingFullPull");

namespace {

// Counted in UTF-16 code units, as QString::size does.
constexpr qsizetype kItemNameLimit = 200;

void log(const QString& detail)
{
    logLine(u"Collab", detail);
}

// Rounds towards minus infinity, where plain division rounds towards zero: -1500 by 1000 gives
// -(2499 / 1000) = -2, not -1. `by` must be positive.
qint64 floorDiv(qint64 value, qint64 by)
{
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

// The exception ends the whole apply; syncNow catches and logs it, and the cursors stay where they
// were.
[[noreturn]] void malformed(const char* what, const char* key)
{
    throw std::runtime_error(std::string("the answer's ") + what + " has a \"" + key + "\" of the wrong kind");
}

// A text member: absent and null read as none; any other kind breaks the answer.
std::optional<QString> textMember(const Json& object, const char* key, const char* what)
{
    const Json* value = jsonMember(object, key);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        malformed(what, key);
    return fromUtf8String(value->get_ref<const std::string&>());
}

// Only presence counts: a value of any kind other than null marks the object as deleted.
bool hasDeletedAt(const Json& object)
{
    const Json* value = jsonMember(object, "deletedAt");
    return value && !value->is_null();
}

// Gives a reference into `answer` or to `empty`, so both must outlive its use. An absent or null
// member reads as an empty list; any other kind throws.
const Json& arrayMember(const Json& answer, const char* key, const Json& empty)
{
    const Json* value = jsonMember(answer, key);
    if (!value || value->is_null())
        return empty;
    if (!value->is_array())
        throw std::runtime_error(std::string("the answer's \"") + key + "\" is not a list");
    return *value;
}

// A local row as the apply compares it: its stamp and the columns the channel carries.
struct StoredRow {
    qint64 second = std::numeric_limits<qint64>::min(); // a row without a stamp reads as the oldest
    // The selected columns after the stamp, so column i of the SELECT is values[i - 1].
    QList<SqlValue> values;
};

// The SELECT must name the stamp first and take the id as its one parameter. None means there is
// no such row, which differs from a row whose stamp is null.
std::optional<StoredRow> storedRow(SqliteConnection& c, const QString& sql, const QString& id)
{
    const ResultSet rows = c.query(sql, {id});
    if (rows.isEmpty())
        return std::nullopt;
    StoredRow out;
    const ResultRow& row = rows.front();
    if (const std::optional<qint64> stamp = sqlconv::readInteger(row.at(0)))
        out.second = *stamp;
    for (qsizetype i = 1; i < row.size(); ++i)
        out.values.append(row.at(i));
    return out;
}

// Both sides are optionals, so a missing text and an empty one count as different.
bool sameText(const SqlValue& stored, const std::optional<QString>& value)
{
    return sqlconv::readText(stored) == value;
}

} // namespace

// Keeps references only, so each service passed in must outlive the channel.
CollabChannel::CollabChannel(CollabService& collab, const FamilyService& family, const AuthService& auth,
    SyncService& sync, PreferenceStore& preferences, const Clock& clock, Settings settings, QObject* parent)
    : QObject(parent)
    , m_collab(collab)
    , m_family(family)
    , m_auth(auth)
    , m_sync(sync)
    , m_preferences(preferences)
    , m_clock(clock)
    , m_settings(settings)
{
}

// 1700000000123000 is a whole number of milliseconds and gets the millisecond form;
// 1700000000123456 comes back from the division as ...123000, differs, and gets the microsecond
// form.
QString CollabChannel::iso(qint64 microsSinceEpoch)
{
    return floorDiv(microsSinceEpoch, 1000) * 1000 == microsSinceEpoch
        ? formatIso8601Utc(floorDiv(microsSinceEpoch, 1000))
        : formatIso8601UtcMicros(microsSinceEpoch);
}

qint64 CollabChannel::applyServer(SqliteConnection& c, const Json& answer, qint64 startedMs)
{
    const Json empty = Json::array();
    const Json& lists = arrayMember(answer, "lists", empty);
    const Json& items = arrayMember(answer, "items", empty);
    if (lists.empty() && items.empty())
        return 0;
    // With startedMs = 50700 the start's second is 50 and received rows are stamped 49. The push
    // cursor saved afterwards floors to 50 as well, so the next collect skips those rows but takes
    // an edit stamped 50.
    const qint64 startedSecond = floorDiv(startedMs, 1000);
    const QDateTime written = QDateTime::fromSecsSinceEpoch(startedSecond - 1, Qt::UTC);
    qint64 count = 0;

    for (const Json& object : lists) {
        if (!object.is_object())
            throw std::runtime_error("a list of the answer is not an object");
        const std::optional<QString> id = textMember(object, "id", "list");
        const std::optional<QString> name = textMember(object, "name", "list");
        const std::optional<QString> color = textMember(object, "color", "list");
        if (!id)
            malformed("list", "id");
        const std::optional<StoredRow> local = storedRow(c,
            QStringLiteral("SELECT updated_at, name, color FROM shopping_lists WHERE id = ?"), *id);
        // The row was edited here at or after the start, perhaps after the changes were read, so
        // the local version stays and goes out with the next exchange.
        if (local && local->second >= startedSecond)
            continue;
        if (hasDeletedAt(object)) {
            if (!local)
                continue;
            // The items go with their list, and both deletions count: a list with three items adds
            // 4.
            count += c.deleteWhere(ShoppingListItem::table(), QStringLiteral("list_id = ?"), {*id});
            count += c.deleteWhere(ShoppingList::table(), QStringLiteral("id = ?"), {*id});
            continue;
        }
        // The fallback is chosen before the comparison, so a nameless list received again matches
        // the row stored for it and is not rewritten.
        const QString storedName = name && !name->isEmpty() ? *name : QStringLiteral("Shopping List");
        // A copy of what is here already is left alone, stamp and all: rewriting it would make
        // the cloud sync send it again, and the channel hand it back.
        if (local && sameText(local->values[0], storedName) && sameText(local->values[1], color))
            continue;
        ShoppingListsCompanion row = ShoppingListsCompanion::insert(*id, storedName);
        row.color = color;
        row.updatedAt = written;
        c.upsert(ShoppingList::table(), row.toColumns(false), nullptr, [&] { return row.toString(); });
        ++count;
    }

    for (const Json& object : items) {
        if (!object.is_object())
            throw std::runtime_error("an item of the answer is not an object");
        const std::optional<QString> id = textMember(object, "id", "item");
        const std::optional<QString> listId = textMember(object, "listId", "item");
        // Trimmed before the blank check and the comparison, so outer spaces alone never cause a
        // rewrite.
        QString name = textMember(object, "name", "item").value_or(QString()).trimmed();
        const std::optional<QString> quantity = textMember(object, "quantity", "item");
        const std::optional<QString> unit = textMember(object, "unit", "item");
        const std::optional<QString> note = textMember(object, "note", "item");
        // Absent and null are accepted here and read below as unchecked; likewise a missing
        // sortOrder reads as 0.
        const Json* checked = jsonMember(object, "isChecked");
        if (checked && !checked->is_null() && !checked->is_boolean())
            malformed("item", "isChecked");
        const Json* order = jsonMember(object, "sortOrder");
        if (order && !order->is_null() && !order->is_number())
            malformed("item", "sortOrder");
        if (!id)
            malformed("item", "id");

        // The order of these columns fixes the indexes 0 to 6 used in the comparison below.
        const std::optional<StoredRow> local = storedRow(c, QStringLiteral(
            "SELECT updated_at, list_id, name, quantity, unit, is_checked, note, sort_order FROM shopping_list_items WHERE id = ?"), *id);
        if (local && local->second >= startedSecond)
            continue;
        // Handled before the name and list checks, because a deletion needs nothing but its id.
        if (hasDeletedAt(object)) {
            if (local)
                count += c.deleteWhere(ShoppingListItem::table(), QStringLiteral("id = ?"), {*id});
            continue;
        }
        if (name.isEmpty() || !listId)
            continue;
        // Cut before the comparison: otherwise an overlong name would differ from its stored,
        // shortened form each time and be written again.
        if (name.size() > kItemNameLimit)
            name.truncate(kItemNameLimit);
        qint64 sortOrder = 0;
        if (order && order->is_number()) {
            // Fractions are cut towards zero, 2.7 to 2 and -2.7 to -2. The bound keeps the
            // conversion to qint64 in range, since converting a double that does not fit is
            // undefined.
            const double value = order->get<double>();
            // Out of range or not a number: the item still comes, at the top.
            if (std::isfinite(value) && std::abs(value) < 9.0e15)
                sortOrder = qint64(std::trunc(value));
        }
        const bool isChecked = checked && checked->is_boolean() && checked->get<bool>();
        // Null columns compare as the defaults a written row would get, false for the check mark
        // and 0 for the order, so they alone do not cause a rewrite.
        if (local && sameText(local->values[0], listId) && sameText(local->values[1], name)
            && sameText(local->values[2], quantity) && sameText(local->values[3], unit)
            && sqlconv::readBoolean(local->values[4]).value_or(false) == isChecked && sameText(local->values[5], note)
            && sqlconv::readInteger(local->values[6]).value_or(0) == sortOrder)
            continue;
        ShoppingListItemsCompanion row = ShoppingListItemsCompanion::insert(*id, *listId, name);
        row.quantity = quantity;
        row.unit = unit;
        row.isChecked = isChecked;
        row.note = note;
        row.sortOrder = sortOrder;
        row.updatedAt = written;
        c.upsert(ShoppingListItem::table(), row.toColumns(false), nullptr, [&] { return row.toString(); });
        ++count;
    }
    return count;
}

// The flag is set before the first suspension, so a second call made during an exchange returns a
// default Outcome at once instead of queueing.
QCoro::Task<CollabChannel::Outcome> CollabChannel::syncNow(bool fullPull)
{
    if (m_running || !m_collab.database() || !m_auth.isSignedIn())
        co_return Outcome{};
    m_running = true;
    Outcome outcome;
    try {
        auto exchanging = exchange(fullPull);
        outcome = co_await std::move(exchanging);
    } catch (const std::exception& error) {
        // Catching here lets the lines below run after a failure too; without them later calls
        // would find the channel busy forever.
        log(QStringLiteral("syncNow: ") + QString::fromUtf8(error.what()));
    }
    // Cleared before the signal, because a resumed syncAfterJoin tests the flag and then calls
    // syncNow, which would otherwise refuse.
    m_running = false;
    emit exchangeFinished();
    co_return outcome;
}

QCoro::Task<CollabChannel::Outcome> CollabChannel::exchange(bool fullPull)
{
    AppDatabase* database = m_collab.database();
    // A pending mark left by a join turns an ordinary exchange into a full one. Full concerns only
    // what is asked for: the push side still starts at its own cursor.
    const bool full = fullPull || m_preferences.readBool(pendingFullPullKey).value.value_or(false);
    const std::optional<QString> since = full ? std::nullopt : m_preferences.readString(syncCursorKey).value;
    const std::optional<QString> pushText = m_preferences.readString(pushCursorKey).value;
    const std::optional<qint64> pushCursorMs = pushText ? parseIso8601Ms(*pushText) : std::nullopt;
    // Taken before the read, so an edit that lands between the read and the apply is stamped at or
    // after this second and falls into the next exchange.
    const qint64 startedMs = m_clock.nowMs();
    // Floored to match the whole-second stamps: a cursor of 50700 ms selects from second 50.
    // Without a cursor every row is sent.
    const std::optional<qint64> fromSecond = pushCursorMs ? std::optional<qint64>(floorDiv(*pushCursorMs, 1000)) : std::nullopt;

    const QStringList listIds = m_collab.collabListIds();
    // Captures copies, because the job runs on the database worker.
    std::function<CollabChanges(SqliteConnection&)> read = [listIds, fromSecond](SqliteConnection& c) {
        return CollabChanges::collect(c, listIds, fromSecond);
    };
    CollabChanges collected = co_await database->run(std::move(read));

    Outcome outcome;
    // Counted now, since the push below moves both arrays away.
    outcome.sentLists = int(collected.lists.size());
    outcome.sentItems = int(collected.items.size());
    std::optional<Json> answered;
    if (!collected.lists.empty() || !collected.items.empty()) {
        auto pushing = m_family.collabPush(std::move(collected.items), std::move(collected.lists), since,
            m_settings.requestTimeout);
        answered = co_await std::move(pushing);
    } else {
        auto pulling = m_family.collabPull(since, m_settings.requestTimeout);
        answered = co_await std::move(pulling);
    }
    // Without an answer the cursors and tombstones are untouched, so the same changes go out again
    // next time.
    if (!answered)
        co_return outcome;
    // Shared, so that the copies of the closures below point to one parsed answer instead of
    // duplicating it.
    const auto answer = std::make_shared<const Json>(std::move(*answered));
    // The database may have gone while the request was under way; the answer is then dropped and
    // the cursors stay.
    if (!m_collab.database())
        co_return outcome;

    const QList<JournalEntry> sent = collected.deletions;
    // A coroutine lambda reads its captures from the closure object, so `apply` is a named local
    // that stays alive across the await below.
    const auto apply = [database, answer, startedMs, sent](DbContext remote) -> QCoro::Task<qint64> {
        std::function<qint64(SqliteConnection&)> job = [answer, startedMs, sent](SqliteConnection& c) {
            qint64 count = 0;
            // The received rows and the removal of the sent tombstones commit together; if the
            // apply throws, the deletions remain in the journal to be sent again.
            c.runInTransaction([&] {
                count = applyServer(c, *answer, startedMs);
                // Exactly the tombstones sent: one recorded meanwhile goes out next time.
                SyncJournal::removeDeletionsOn(c, sent);
            });
            return count;
        };
        qint64 count = co_await database->run(std::move(job), remote);
        co_return count;
    };
    outcome.applied = co_await m_sync.runAsRemote(apply);
    outcome.ran = true;

    // Saved only after the apply has succeeded: moved earlier, a failed apply would make the next
    // pull skip what this answer held. An answer without a text serverTime leaves the pull cursor
    // as it was.
    QList<PreferenceChange> cursors;
    if (const Json* serverTime = jsonMember(*answer, "serverTime"); serverTime && serverTime->is_string())
        cursors.append(PreferenceChange::set(syncCursorKey, fromUtf8String(serverTime->get_ref<const std::string&>())));
    // The start, not the end, so edits made during the exchange are still ahead of the cursor.
    cursors.append(PreferenceChange::set(pushCursorKey, iso(startedMs * 1000)));
    if (full)
        cursors.append(PreferenceChange::remove(pendingFullPullKey));
    if (const PreferenceWriteResult saved = m_preferences.apply(cursors); !saved.ok)
        log(QStringLiteral("syncNow: the cursors were not saved: ") + saved.error);

    // Taken whole or not at all: replaceListPermissions drops each list the map does not name, so
    // a partly read map would end memberships by mistake.
    if (const Json* permissions = jsonMember(*answer, "permissions"); permissions && permissions->is_object()) {
        std::map<QString, QString> words;
        bool readable = true;
        for (auto entry = permissions->begin(); entry != permissions->end(); ++entry) {
            if (!entry.value().is_string()) {
                readable = false;
                break;
            }
            words[fromUtf8String(entry.key())] = fromUtf8String(entry.value().get_ref<const std::string&>());
        }
        if (readable) {
            if (const PreferenceWriteResult kept = m_collab.replaceListPermissions(words); !kept.ok)
                log(QStringLiteral("syncNow: the permissions were not saved: ") + kept.error);
        } else {
            log(QStringLiteral("syncNow: the answer's permissions are not all words; kept the ones held"));
        }
    }
    if (outcome.sentLists + outcome.sentItems > 0 || outcome.applied > 0)
        log(QStringLiteral("Sent %1 list(s) and %2 item change(s), applied %3")
                .arg(outcome.sentLists).arg(outcome.sentItems).arg(outcome.applied));
    co_return outcome;
}

// A running exchange read the pending mark at its start and may not serve this join, so it is
// waited out first and a full one follows.
QCoro::Task<void> CollabChannel::syncAfterJoin()
{
    // Kept until a full pull has been applied, so a join is never left to an incremental one.
    if (const PreferenceWriteResult marked = m_preferences.write(PreferenceChange::set(pendingFullPullKey, true)); !marked.ok)
        log(QStringLiteral("syncAfterJoin: ") + marked.error);
    if (m_running) {
        auto waiting = qCoro(this, &CollabChannel::exchangeFinished, m_settings.joinWait);
        co_await std::move(waiting);
    }
    // The wait ends by the signal or by its time limit, so the flag has to be tested again.
    if (m_running) {
        log(QStringLiteral("syncAfterJoin: an exchange is still running; the next one pulls everything"));
        co_return;
    }
    // The argument asks for everything even if the mark above could not be written.
    auto syncing = syncNow(true);
    co_await std::move(syncing);
}

} // namespace quillmere

#include "moc_collab_channel.cpp"
