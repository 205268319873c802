/*
 * Settles id collisions between accounts by renaming this user's rows. resolve copies the
 * collaboration state first, then one database transaction walks the conflicts table by table and
 * either records a foreign id or moves the row through the helper for its table. The helpers share
 * one stamp and one suffix, so the rows stamped in a run carry the same time. Foreign ids are
 * saved and id changes announced only once the transaction's result is back.
 */
#include "services/sync/sync_conflict_resolver.h"

#include "database/app_database.h"
#include "database/sync_journal.h"
#include "services/collab/collab_service.h"
#include "services/sync/remote_deletions.h"
#include "services/sync/sync_service.h"
#include "utils/clock.h"

#include <QStringList>

namespace quillmere {

namespace {

// What the transaction hands back: the id changes to announce and, per table key, the ids that
// turned out to be foreign.
struct Resolution {
    QList<SyncRekey> rekeys;
    std::map<QString, QStringList> foreign;
};

// A table name cannot be bound as a parameter, so it is joined into the SQL and has to be a fixed
// name; the id is bound.
bool exists(SqliteConnection& c, const QString& table, const QString& id)
{
    return !c.query(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE id = ?"), {id}).isEmpty();
}

// A child or plan row: moved to the new id, or dropped when that id is already taken.
void rekeyPlainRow(SqliteConnection& c, const QString& table, const QString& oldId, const QString& newId, qint64 stamp)
{
    if (exists(c, table, newId))
        c.execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE id = ?"), {oldId});
    else
        c.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET id = ?, updated_at = ? WHERE id = ?"),
            {newId, SqlValue(stamp), oldId});
}

// Child ids take the tail as well: with tail "~k7", ingredient "i1" of recipe "r1" becomes "i1~k7"
// under "r1~k7". When "r1~k7" already exists, the old recipe is removed through RemoteDeletions
// and nothing is moved.
void rekeyRecipe(SqliteConnection& c, const QString& oldId, const QString& newId, const QString& tail, qint64 stamp,
    const QDateTime& now)
{
    if (exists(c, QStringLiteral("recipes"), newId)) {
        RemoteDeletions(c, now).apply(QStringLiteral("recipes"), oldId);
        return;
    }
    const SqlValue t(stamp);
    c.execute(QStringLiteral("UPDATE ingredients SET id = id || ?, recipe_id = ? WHERE recipe_id = ?"), {tail, newId, oldId});
    c.execute(QStringLiteral("UPDATE steps SET id = id || ?, recipe_id = ? WHERE recipe_id = ?"), {tail, newId, oldId});
    // The ingredient id gets the same tail as the ingredient rows above, so a link keeps matching
    // its ingredient.
    c.execute(QStringLiteral("UPDATE recipe_links SET ingredient_id = ingredient_id || ?, source_recipe_id = ? "
                             "WHERE source_recipe_id = ?"),
        {tail, newId, oldId});
    // Links from other recipes change only their target; their ingredients belong to recipes that
    // are not moving.
    c.execute(QStringLiteral("UPDATE recipe_links SET linked_recipe_id = ? WHERE linked_recipe_id = ?"), {newId, oldId});
    c.execute(QStringLiteral("UPDATE recipe_tags SET recipe_id = ? WHERE recipe_id = ?"), {newId, oldId});
    c.execute(QStringLiteral("UPDATE meal_plans SET recipe_id = ?, updated_at = ? WHERE recipe_id = ?"), {newId, t, oldId});
    c.execute(QStringLiteral("UPDATE shopping_list_items SET recipe_id = ?, updated_at = ? WHERE recipe_id = ?"),
        {newId, t, oldId});
    c.execute(QStringLiteral("UPDATE recipes SET id = ?, updated_at = ? WHERE id = ?"), {newId, t, oldId});
    // Recipes linking to this one changed in content, so they are stamped too. The lookup uses the
    // new id because the links were re-pointed above.
    c.execute(QStringLiteral("UPDATE recipes SET updated_at = ? WHERE id IN "
                             "(SELECT source_recipe_id FROM recipe_links WHERE linked_recipe_id = ?)"),
        {t, newId});
}

void rekeyCookbook(SqliteConnection& c, const QString& oldId, const QString& newId, qint64 stamp)
{
    if (exists(c, QStringLiteral("cookbooks"), newId))
        c.execute(QStringLiteral("DELETE FROM cookbooks WHERE id = ?"), {oldId});
    else
        c.execute(QStringLiteral("UPDATE cookbooks SET id = ?, updated_at = ? WHERE id = ?"), {newId, SqlValue(stamp), oldId});
    // The children move in both cases, so when the old cookbook row was deleted its recipes,
    // categories and courses end up under the surviving one.
    for (const char* table : {"recipes", "custom_categories", "custom_courses"}) {
        c.execute(QStringLiteral("UPDATE %1 SET cookbook_id = ? WHERE cookbook_id = ?").arg(QLatin1String(table)),
            {newId, oldId});
    }
    // Runs after the move and selects by the new id, so recipes that were already in that cookbook
    // are stamped as well.
    c.execute(QStringLiteral("UPDATE recipes SET updated_at = ? WHERE cookbook_id = ?"), {SqlValue(stamp), newId});
}

void rekeyList(SqliteConnection& c, const QString& oldId, const QString& newId, qint64 stamp)
{
    if (exists(c, QStringLiteral("shopping_lists"), newId))
        c.execute(QStringLiteral("DELETE FROM shopping_lists WHERE id = ?"), {oldId});
    else
        c.execute(QStringLiteral("UPDATE shopping_lists SET id = ?, updated_at = ? WHERE id = ?"), {newId, SqlValue(stamp), oldId});
    // Items follow their list but keep their own ids; a colliding item id is a separate conflict
    // under its own table key.
    c.execute(QStringLiteral("UPDATE shopping_list_items SET list_id = ?, updated_at = ? WHERE list_id = ?"),
        {newId, SqlValue(stamp), oldId});
}

} // namespace

QCoro::Task<int> SyncConflictResolver::resolve(QString userId, std::map<QString, QSet<QString>> conflicts,
    ForeignIds& foreign)
{
    AppDatabase& db = *m_service.database();
    const QString suffix = SyncService::suffixFor(userId);
    const QString tail = u'~' + suffix;
    const qint64 nowMs = m_service.clock().nowMs();
    // Whole seconds, one ahead: 5,400 ms gives 6, which is later than a stamp of 5 written earlier
    // in the same second, so the move counts as the newer change.
    const qint64 stamp = nowMs / 1000 + 1;
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs, Qt::UTC);
    // Copied before the job starts, so the worker reads these sets and not the collaboration
    // service.
    const QSet<QString> collabCookbooks = m_collab.collabCookbookIds();
    QSet<QString> collabLists(m_collab.collabListIds().cbegin(), m_collab.collabListIds().cend());

    std::function<Resolution(SqliteConnection&)> job = [=](SqliteConnection& c) {
        Resolution out;
        c.runInTransaction([&] {
            // Starting empty keeps results of an earlier pass out if the body is entered again.
            out = {};
            for (const auto& [table, ids] : conflicts) {
                // A set has no fixed order; sorting makes the order of moves and announcements
                // repeatable.
                QStringList ordered(ids.cbegin(), ids.cend());
                ordered.sort();
                for (const QString& oldId : ordered) {
                    // An id that already carries this account's tail is left as it is; otherwise
                    // "r1~k7" would grow to "r1~k7~k7".
                    if (oldId.endsWith(tail))
                        continue;
                    const QString newId = oldId + tail;
                    if (table == u"cookbooks") {
                        const ResultSet rows = c.query(QStringLiteral("SELECT shared_owner_id FROM cookbooks WHERE id = ?"), {oldId});
                        if (rows.isEmpty())
                            continue;
                        const QString owner = isNull(rows.front().at(0)) ? QString() : sqlValueText(rows.front().at(0));
                        // Either sign is enough: a stored owner on the row, or membership of the
                        // collaborative cookbooks.
                        if (!owner.isEmpty() || collabCookbooks.contains(oldId)) {
                            out.foreign[table].append(oldId);
                            continue;
                        }
                        rekeyCookbook(c, oldId, newId, stamp);
                    } else if (table == u"recipes") {
                        if (!exists(c, QStringLiteral("recipes"), oldId))
                            continue;
                        rekeyRecipe(c, oldId, newId, tail, stamp, now);
                    } else if (table == u"shoppingLists") {
                        if (collabLists.contains(oldId)) {
                            out.foreign[table].append(oldId);
                            continue;
                        }
                        rekeyList(c, oldId, newId, stamp);
                    } else if (table == u"shoppingListItems") {
                        // An item of a collaborative list is the owner's row: its list stops being
                        // pushed as this user's, the item keeps its id for the lists' channel.
                        const ResultSet list = c.query(QStringLiteral("SELECT list_id FROM shopping_list_items WHERE id = ?"), {oldId});
                        const QString listId = list.isEmpty() ? QString() : sqlValueText(list.front().at(0));
                        if (collabLists.contains(listId)) {
                            if (!out.foreign[QStringLiteral("shoppingLists")].contains(listId))
                                out.foreign[QStringLiteral("shoppingLists")].append(listId);
                            continue;
                        }
                        rekeyPlainRow(c, QStringLiteral("shopping_list_items"), oldId, newId, stamp);
                    } else if (table == u"mealPlans") {
                        rekeyPlainRow(c, QStringLiteral("meal_plans"), oldId, newId, stamp);
                    } else {
                        // No row of another table moves, so its journal entry stays where the row is.
                        continue;
                    }
                    out.rekeys.append({table, oldId, newId});
                    // Inside the same transaction as the row's move, so the journal and the row
                    // cannot end up under different ids.
                    SyncJournal::rekeyOn(c, table, oldId, newId);
                }
            }
        });
        return out;
    };
    const Resolution resolution = co_await db.run(std::move(job));

    bool foreignChanged = false;
    for (const auto& [table, ids] : resolution.foreign) {
        QStringList& list = foreign[table];
        for (const QString& id : ids) {
            if (!list.contains(id)) {
                list.append(id);
                foreignChanged = true;
            }
        }
    }
    if (foreignChanged)
        m_service.saveForeignIds(foreign, userId);
    m_service.announceRekeys(resolution.rekeys);
    co_return int(resolution.rekeys.size());
}

} // namespace quillmere
