/*
 * Runs two simulated devices and a fake server through seeded random writes, syncs, offline spells
 * and faults, then lets them settle and compares what each one holds. Convergence does this for
 * two devices of one account, CollabConvergence for an owner and a member who share a list and a
 * cookbook. Both note the content of each write under its stamp, so the final rows are checked
 * against the latest version as well as against each other. One virtual clock moves the server and
 * both devices, and a failure comes back as text with the seed and the last steps.
 */
#include "database/meal_plan_dao.h"
#include "database/recipe_dao.h"
#include "database/shopping_dao.h"
#include "database/tags_dao.h"
#include "services/collab/collab_channel.h"
#include "services/sync/sync_service.h"
#include "support/await_task.h"
#include "support/sync_device.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <deque>
#include <limits>
#include <map>
#include <random>
#include <set>

#include <gtest/gtest.h>

namespace quillmere {

using test::await;

namespace sync_convergence_test {

// Two devices of u1 and the fake server on one virtual clock take seeded random steps, each one
// write through the app's DAOs or one whole sync run of one device, with offline stretches and
// faults; then they sync in turn until a round moves nothing. At that point every row made by
// the steps must be the same on both devices, on the server and on a fresh device that pulls
// everything; every row must hold the content of its latest-stamped version (a recipe with its
// ingredients, steps and the tags that still exist), and a row deleted for good, or whose parent
// was, must be gone everywhere. Rows the database seeds on each device are left out of the
// comparison: each device stamps its own seeds with its own first-run time.
class Convergence {
public:
    // The choices are drawn from this one generator, so the seed and the step count together
    // describe a run. The clock's starting point is not part of the seed; it is taken from the
    // real time.
    Convergence(quint32 seed, int steps) : m_seed(seed), m_steps(steps), m_random(seed) {}

    // Empty when the devices converged; else the seed, the last steps and the first difference.
    QString run();

private:
    // The latest stamp a row was written with and every content written with that stamp: two
    // devices may write in one second, and then either may win, as long as all agree. Stamps are
    // what the skip and stale rules compare: updated_at seconds, touch times for tags.
    struct Versions {
        // The lowest possible value, so the first recorded write counts as newer than nothing.
        qint64 stamp = std::numeric_limits<qint64>::min();
        QList<QStringList> contents;
    };
    // The log prints a fault as its number, so the order matters when reading a report: 4 is
    // killAfterPush and 5 is timeOut.
    enum class Fault { none, push500, pull500, dropBefore, killAfterPush, timeOut };

    qint64 now() const { return m_nowMs; }
    QDateTime nowLocal() const { return QDateTime::fromMSecsSinceEpoch(m_nowMs); }
    void advance(qint64 ms);
    // Both bounds are included, hence n - 1. n must be at least 1, so callers rule out an empty
    // list first.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    // pick(100) gives 0 to 99, so chance(30) holds for the 30 values 0 to 29.
    bool chance(int percent) { return pick(100) < percent; }
    // Gives ids such as xr_7. The leading x tells rows made by the steps from seeded ones, and the
    // letter after it is what the queries in write() look for. Both devices share the serial, so
    // their ids cannot clash.
    QString mint(const char* kind) { return QStringLiteral("x%1_%2").arg(QLatin1String(kind)).arg(++m_serial); }
    // Calls use with the id of a random row that sql finds on the device, and returns that id.
    // When there is no such row it returns an empty string without calling use, so the step does
    // nothing.
    template <typename F>
    QString anyOf(test::SyncDevice& device, const QString& sql, F&& use);
    void note(const QString& what);

    void write(test::SyncDevice& device, const QString& name);
    void syncStep(test::SyncDevice& device, const QString& name);
    // Syncs both devices in turn until a round moves nothing; false when ten rounds were not
    // enough.
    bool quiet();
    // Writes down what `table`'s row `id` holds on `device` now, as a version of that row.
    void record(test::SyncDevice& device, const QString& table, const QString& id);
    QString difference(test::SyncDevice& left, test::SyncDevice& right, const QString& what);
    // Compares the device's rows with the recorded versions in both directions: each recorded row
    // is present or rightly gone, and no row is there that was not recorded.
    QString checkOracle(test::SyncDevice& device, const QString& name);
    QString checkServer(test::SyncDevice& device);
    static QStringList dump(test::SyncDevice& device);
    static QStringList content(test::SyncDevice& device, const QString& table, const QString& id);
    // The members both the server's rows and a device's rows carry, one line per row.
    static QStringList comparable(test::SyncDevice& device);
    QStringList comparableOnServer() const;

    quint32 m_seed;
    int m_steps;
    std::mt19937 m_random;
    qint64 m_nowMs = QDateTime::currentMSecsSinceEpoch() / 1000 * 1000;
    int m_serial = 0;
    // Declared before the devices that refer to it, so it is destroyed after them.
    test::FakeServiceServer m_server;
    std::unique_ptr<test::SyncDevice> m_a;
    std::unique_ptr<test::SyncDevice> m_b;
    bool m_offline[2] = {false, false};
    // Keyed by table and id. An entry is made only when there is content to record, so its list of
    // contents is not empty.
    std::map<QPair<QString, QString>, Versions> m_versions;
    // Holds bare ids without their table, which is enough because mint() does not give an id
    // twice.
    std::set<QString> m_hardDeleted;
    std::deque<QString> m_log;
};

// Needs both devices to exist. The server follows without a call, since its clock reads m_nowMs
// directly.
void Convergence::advance(qint64 ms)
{
    m_nowMs += ms;
    m_a->clock().setMs(m_nowMs);
    m_b->clock().setMs(m_nowMs);
}

void Convergence::note(const QString& what)
{
    m_log.push_back(what);
    // Only the last 12 notes are kept for the report.
    if (m_log.size() > 12)
        m_log.pop_front();
}

template <typename F>
QString Convergence::anyOf(test::SyncDevice& device, const QString& sql, F&& use)
{
    const QList<QVariantList> rows = device.raw().rows(sql);
    if (rows.isEmpty())
        return {};
    // The queries in write() sort by id, so the same draw picks the same row when a seed is run
    // again. The id has to be the first column.
    const QString id = rows[pick(int(rows.size()))][0].toString();
    use(id);
    return id;
}

// Makes one random change on the device, offline or not, through the DAOs or an insert on its
// database. After each change it either records the row's new content or puts its id among those
// deleted for good; a write left out of both would later look like a sync error.
void Convergence::write(test::SyncDevice& device, const QString& name)
{
    AppDatabase& db = device.db();
    RecipeDao recipes(db);
    TagsDao tags(db);
    ShoppingDao shopping(db);
    MealPlanDao plans(db);
    const QDateTime at = nowLocal();
    const auto recordRecipe = [&](const QString& id) { record(device, QStringLiteral("recipes"), id); };
    // Skips trashed recipes, so edits go to live ones only; the deletion for good further down
    // uses its own query and takes both kinds.
    const QString liveRecipes = QStringLiteral("SELECT id FROM recipes WHERE id LIKE 'xr%' AND deleted_at IS NULL ORDER BY id");
    switch (pick(12)) {
    case 0: {
        const QString id = mint("r");
        RecipesCompanion row = RecipesCompanion::insert(id, QStringLiteral("starter"), QStringLiteral("Recipe ") + id);
        row.createdAt = at;
        row.updatedAt = at;
        await(recipes.insertRecipe(row));
        // The bound is drawn anew on each pass, and the result is one to three lines: i = 0 passes
        // with any draw, i = 1 needs a 1 or a 2, i = 2 needs a 2, and i = 3 cannot pass.
        for (int i = 0; i < 1 + pick(3); ++i) {
            IngredientsCompanion line = IngredientsCompanion::insert(id + QStringLiteral("_ing_%1").arg(i), id, i, QStringLiteral("Item %1").arg(i));
            await(db.insert(line));
        }
        StepsCompanion step = StepsCompanion::insert(id + QStringLiteral("_step_0"), id, 0, QStringLiteral("Cook it"));
        await(db.insert(step));
        // Recorded only now, because a recipe's content includes its ingredients and steps.
        recordRecipe(id);
        note(name + QStringLiteral(": add recipe ") + id);
        break;
    }
    // Two of the twelve draws lead here, so edits are twice as likely as each other kind of step.
    case 1:
    case 2:
        anyOf(device, liveRecipes, [&](const QString& id) {
            RecipesCompanion fields;
            fields.title = QStringLiteral("Title %1").arg(++m_serial);
            fields.notes = std::optional<QString>(QStringLiteral("Notes %1").arg(m_serial));
            await(recipes.updateRecipeFields(id, fields));
            recordRecipe(id);
            note(name + QStringLiteral(": edit recipe ") + id);
        });
        break;
    case 3:
        anyOf(device, liveRecipes, [&](const QString& id) {
            await(recipes.deleteIngredientsForRecipe(id));
            IngredientsCompanion line = IngredientsCompanion::insert(mint("i"), id, 0, QStringLiteral("Fresh %1").arg(m_serial));
            await(db.insert(line));
            // Changes no field, but comes before the recording, which files the new ingredients
            // under the updated_at that the recipe holds at that moment.
            await(recipes.updateRecipeFields(id, RecipesCompanion{}));
            recordRecipe(id);
            note(name + QStringLiteral(": replace ingredients of ") + id);
        });
        break;
    case 4:
        anyOf(device, liveRecipes, [&](const QString& id) {
            await(recipes.moveToTrash(id));
            // A trashed recipe still has its row, with deleted_at set, so it is recorded as a
            // version like an edit.
            recordRecipe(id);
            note(name + QStringLiteral(": trash ") + id);
        });
        break;
    case 5:
        anyOf(device, QStringLiteral("SELECT id FROM recipes WHERE id LIKE 'xr%' ORDER BY id"), [&](const QString& id) {
            await(recipes.permanentlyDeleteRecipe(id));
            // From here on the row must be gone everywhere, whatever was recorded for it before or
            // is recorded for it later by a device that has not heard of the deletion.
            m_hardDeleted.insert(id);
            note(name + QStringLiteral(": delete for good ") + id);
        });
        break;
    case 6: {
        const QString id = mint("t");
        TagsCompanion tag = TagsCompanion::insert(id, QStringLiteral("Tag %1").arg(m_serial));
        tag.createdAt = at;
        await(tags.insertTag(tag));
        record(device, QStringLiteral("tags"), id);
        note(name + QStringLiteral(": add tag ") + id);
        break;
    }
    // Three times in ten the chosen tag is deleted, otherwise it is set on a live recipe. The
    // return leaves only the lambda.
    case 7:
        anyOf(device, QStringLiteral("SELECT id FROM tags WHERE id LIKE 'xt%' ORDER BY id"), [&](const QString& tagId) {
            if (chance(30)) {
                await(tags.deleteTag(tagId));
                m_hardDeleted.insert(tagId);
                note(name + QStringLiteral(": delete tag ") + tagId);
                return;
            }
            anyOf(device, liveRecipes, [&](const QString& recipeId) {
                await(tags.setTagsForRecipe(recipeId, {tagId}));
                await(recipes.updateRecipeFields(recipeId, RecipesCompanion{}));
                // The recipe is recorded and not the tag, since the link between them counts as
                // part of the recipe's content.
                recordRecipe(recipeId);
                note(name + QStringLiteral(": tag ") + recipeId + u' ' + tagId);
            });
        });
        break;
    case 8: {
        const QString id = mint("l");
        ShoppingListsCompanion list = ShoppingListsCompanion::insert(id, QStringLiteral("List %1").arg(m_serial));
        list.createdAt = at;
        list.updatedAt = at;
        await(shopping.insertList(list));
        record(device, QStringLiteral("shopping_lists"), id);
        note(name + QStringLiteral(": add list ") + id);
        break;
    }
    case 9:
        anyOf(device, QStringLiteral("SELECT id FROM shopping_lists WHERE id LIKE 'xl%' ORDER BY id"), [&](const QString& listId) {
            if (chance(20)) {
                await(shopping.deleteList(listId));
                // Only the list is noted. Its items are recognised later by the list_id in their
                // recorded content.
                m_hardDeleted.insert(listId);
                note(name + QStringLiteral(": delete list ") + listId);
                return;
            }
            const QString id = mint("s");
            ShoppingListItemsCompanion item = ShoppingListItemsCompanion::insert(id, listId, QStringLiteral("Item %1").arg(m_serial));
            item.createdAt = at;
            item.updatedAt = at;
            await(shopping.insertItem(item));
            record(device, QStringLiteral("shopping_list_items"), id);
            note(name + QStringLiteral(": add item ") + id);
        });
        break;
    case 10:
        anyOf(device, QStringLiteral("SELECT id FROM shopping_list_items WHERE id LIKE 'xs%' ORDER BY id"), [&](const QString& itemId) {
            if (chance(30)) {
                await(shopping.deleteItem(itemId));
                m_hardDeleted.insert(itemId);
                note(name + QStringLiteral(": delete item ") + itemId);
            } else {
                // Sets a random state instead of flipping the present one, so the item may keep
                // the value it had.
                await(shopping.toggleItemChecked(itemId, chance(50)));
                record(device, QStringLiteral("shopping_list_items"), itemId);
                note(name + QStringLiteral(": tick item ") + itemId);
            }
        });
        break;
    // Reached for a draw of 11. Half the time a plan is added up to six days ahead; otherwise an
    // existing one is deleted or given another meal type.
    default: {
        if (chance(50)) {
            const QString id = mint("m");
            MealPlansCompanion plan = MealPlansCompanion::insert(id, at.addDays(pick(7)));
            plan.createdAt = at;
            plan.updatedAt = at;
            await(plans.insertMealPlan(plan));
            record(device, QStringLiteral("meal_plans"), id);
            note(name + QStringLiteral(": plan ") + id);
        } else {
            anyOf(device, QStringLiteral("SELECT id FROM meal_plans WHERE id LIKE 'xm%' ORDER BY id"), [&](const QString& planId) {
                if (chance(30)) {
                    await(plans.deleteMealPlan(planId));
                    m_hardDeleted.insert(planId);
                    note(name + QStringLiteral(": delete plan ") + planId);
                } else {
                    await(plans.updateMealPlanType(planId, chance(50) ? QStringLiteral("Lunch") : QStringLiteral("Breakfast")));
                    record(device, QStringLiteral("meal_plans"), planId);
                    note(name + QStringLiteral(": retype plan ") + planId);
                }
            });
        }
        break;
    }
    }
}

// Runs one whole sync of the device; in 5 of 20 draws one of its requests is made to fail. The
// fault and the short timeout are taken back afterwards, so later runs are not touched by them.
void Convergence::syncStep(test::SyncDevice& device, const QString& name)
{
    // Faults are tied to the number of a call, counted from the server's start. The counts so far
    // are read first, so push + 1 is the first push of this run and push + 2 the second.
    const int push = m_server.callCount("POST", u"/v1/sync/push");
    const int pull = m_server.callCount("GET", u"/v1/sync/pull");
    Fault fault = Fault::none;
    switch (pick(20)) {
    case 0:
        fault = Fault::push500;
        m_server.addFault("POST", QStringLiteral("/v1/sync/push"), push + 1 + pick(2), {500, R"({"error":"Busy"})"});
        break;
    case 1:
        fault = Fault::pull500;
        m_server.addFault("GET", QStringLiteral("/v1/sync/pull"), pull + 1 + pick(2), {500, R"({"error":"Busy"})"});
        break;
    case 2: {
        fault = Fault::dropBefore;
        test::FakeFault drop;
        // The push is lost before the server handles it, so nothing of it is stored.
        drop.drop = test::FakeFault::Drop::beforeProcessing;
        m_server.addFault("POST", QStringLiteral("/v1/sync/push"), push + 1, drop);
        break;
    }
    case 3: {
        fault = Fault::killAfterPush;
        test::FakeFault drop;
        // The server has handled the push, but the device gets no answer. Together with the
        // reopening below this plays an app that dies before it can note the success.
        drop.drop = test::FakeFault::Drop::afterProcessing;
        m_server.addFault("POST", QStringLiteral("/v1/sync/push"), push + 1, drop);
        break;
    }
    case 4: {
        // The server takes the push or serves the page, but answers after the device gave up.
        fault = Fault::timeOut;
        test::FakeFault late;
        // Longer than the 150 ms timeout set below, so the request is given up while the server
        // still works on it.
        late.delayMs = 400;
        if (chance(50))
            m_server.addFault("POST", QStringLiteral("/v1/sync/push"), push + 1, late);
        else
            m_server.addFault("GET", QStringLiteral("/v1/sync/pull"), pull + 1 + pick(2), late);
        break;
    }
    default:
        break;
    }
    // Kept so that the shortened timeout applies to this one run only.
    const SyncService::RunParts usual = device.sync().runParts();
    if (fault == Fault::timeOut) {
        SyncService::RunParts hasty = usual;
        hasty.requestTimeout = std::chrono::milliseconds(150);
        device.sync().setRunParts(std::move(hasty));
    }
    const SyncResult result = device.runSync();
    device.sync().setRunParts(usual);
    // A fault aimed at a second call stays unused when the run makes only one, and would otherwise
    // hit a later run.
    m_server.clearFaults();
    note(QStringLiteral("%1: sync (fault %2) -> %3 pushed %4 pulled %5")
             .arg(name).arg(int(fault)).arg(result.success ? QStringLiteral("ok") : result.error.value_or(QString()))
             .arg(result.pushed).arg(result.pulled));
    if (fault == Fault::killAfterPush)
        device.reopen();
}

// Ignores the offline flags and plants no faults, so each device can catch up here. Two devices
// may need several rounds, because what one pushes the other can only pull later.
bool Convergence::quiet()
{
    for (int round = 0; round < 10; ++round) {
        int moved = 0;
        bool failed = false;
        for (test::SyncDevice* device : {m_a.get(), m_b.get()}) {
            // Moves the clock before every run, so no two runs happen at the same time.
            advance(5'000);
            const SyncResult result = device->runSync();
            failed |= !result.success;
            moved += result.pushed + result.pulled;
            note(QStringLiteral("quiet round %1: pushed %2 pulled %3 %4").arg(round).arg(result.pushed).arg(result.pulled)
                     .arg(result.error.value_or(QString())));
        }
        // A failed run may also report nothing moved, so a round counts as quiet only when both
        // runs succeeded.
        if (moved == 0 && !failed)
            return true;
    }
    return false;
}

namespace {

// Columns whose values may differ between devices by design.
bool comparedColumn(const QString& table, const QString& column)
{
    // Stamps and view times belong to each device's own handling, and image paths may be local, so
    // none of them can show a lost edit.
    if (column == u"updated_at" || column == u"last_viewed_at" || column == u"image_path")
        return false;
    return !(table == u"recipe_links" && column == u"created_at");
}

// Keeps a missing value apart from an empty text: the first prints NULL, the second nothing.
QString cell(const QVariant& value)
{
    return value.isValid() ? value.toString() : QStringLiteral("NULL");
}

// Each row of `table` matching `where` (ordered by `order`) as one line of its compared columns.
QStringList rowLines(test::SyncDevice& device, const QString& table, const QString& where, const QString& order)
{
    // Gives lines such as recipes:id=xr_1|title=Soup, with the table before the colon and
    // name=value pairs split by bars. checkOracle() takes ids out of these lines again, so the
    // form must not change on one side only.
    test::RawSqlite raw = device.raw();
    const QStringList columns = raw.columnNames(table);
    QStringList out;
    for (const QVariantList& row : raw.rows(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3").arg(table, where, order))) {
        QStringList values;
        // Pairs the values of SELECT * with the column names by position; the second bound stops
        // where names run out.
        for (qsizetype i = 0; i < row.size() && i < columns.size(); ++i) {
            if (comparedColumn(table, columns[i]))
                values.append(columns[i] + u'=' + cell(row[i]));
        }
        out.append(table + u':' + values.join(u'|'));
    }
    return out;
}

QString quoted(const QString& id)
{
    // Doubles single quotes as SQL requires. replace() changes the string it is called on, so it
    // works on a copy.
    return u'\'' + QString(id).replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace

QStringList Convergence::content(test::SyncDevice& device, const QString& table, const QString& id)
{
    // An empty result means the row does not exist. For a recipe its ingredients, steps and tags
    // are added, but only when the recipe itself is there.
    const QString byId = QStringLiteral("id = ") + quoted(id);
    QStringList out = rowLines(device, table, byId, QStringLiteral("id"));
    if (table == u"recipes" && !out.isEmpty()) {
        const QString ofRecipe = QStringLiteral("recipe_id = ") + quoted(id);
        out += rowLines(device, QStringLiteral("ingredients"), ofRecipe, QStringLiteral("id"));
        out += rowLines(device, QStringLiteral("steps"), ofRecipe, QStringLiteral("id"));
        out += rowLines(device, QStringLiteral("recipe_tags"), ofRecipe, QStringLiteral("tag_id"));
    }
    return out;
}

void Convergence::record(test::SyncDevice& device, const QString& table, const QString& id)
{
    const QStringList held = content(device, table, id);
    // Nothing to record when the row is not on this device.
    if (held.isEmpty())
        return;
    // Tags carry no updated_at; their stamp is the touch the journal keeps, taken at the write.
    const QVariant updated = table == u"tags"
        ? QVariant(now())
        : device.raw().scalar(QStringLiteral("SELECT updated_at FROM %1 WHERE id = %2").arg(table, quoted(id)));
    // For tags the stamp is in milliseconds, elsewhere it is what the updated_at column holds. The
    // two are not mixed, because versions are compared only under the same table and id.
    const qint64 stamp = updated.toLongLong();
    Versions& versions = m_versions[{table, id}];
    // A newer stamp discards what was there, an equal one adds to it, an older one is ignored.
    // Contents X and Y at stamp 100 are both kept; Z at 101 then leaves only Z.
    if (stamp > versions.stamp)
        versions = Versions{stamp, {}};
    if (stamp == versions.stamp)
        versions.contents.append(held);
}

QStringList Convergence::dump(test::SyncDevice& device)
{
    // Takes only rows made by the steps. Ingredients, steps and tag links are chosen by their
    // recipe's id, and each query is sorted so that two devices list equal rows in equal order.
    const QString own = QStringLiteral("id LIKE 'x%'");
    const QString ofOwn = QStringLiteral("recipe_id LIKE 'x%'");
    QStringList out;
    out += rowLines(device, QStringLiteral("recipes"), own, QStringLiteral("id"));
    out += rowLines(device, QStringLiteral("ingredients"), ofOwn, QStringLiteral("id"));
    out += rowLines(device, QStringLiteral("steps"), ofOwn, QStringLiteral("id"));
    out += rowLines(device, QStringLiteral("recipe_tags"), ofOwn, QStringLiteral("recipe_id, tag_id"));
    out += rowLines(device, QStringLiteral("tags"), own, QStringLiteral("id"));
    out += rowLines(device, QStringLiteral("shopping_lists"), own, QStringLiteral("id"));
    out += rowLines(device, QStringLiteral("shopping_list_items"), own, QStringLiteral("id"));
    out += rowLines(device, QStringLiteral("meal_plans"), own, QStringLiteral("id"));
    return out;
}

// Compares line by line and reports the first mismatch. A missing row shifts the lines after it,
// so the two lines in the message may belong to different rows.
QString Convergence::difference(test::SyncDevice& left, test::SyncDevice& right, const QString& what)
{
    const QStringList a = dump(left);
    const QStringList b = dump(right);
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = i < a.size() ? a[i] : QStringLiteral("(none)");
        const QString y = i < b.size() ? b[i] : QStringLiteral("(none)");
        if (x != y)
            return what + QStringLiteral(": ") + x + QStringLiteral(" vs ") + y;
    }
    return {};
}

QString Convergence::checkOracle(test::SyncDevice& device, const QString& name)
{
    // True for an item whose list was deleted for good. The first recorded version is enough to
    // find the list, because no step moves an item to another one.
    const auto parentGone = [&](const QString& table, const QStringList& lines) {
        if (table != u"shopping_list_items" || lines.isEmpty())
            return false;
        // Takes the text between the list_id column's equals sign and the next bar. The bar in
        // front makes sure the column's whole name is matched.
        static const QRegularExpression listOf(QStringLiteral("\\|list_id=([^|]*)"));
        const QRegularExpressionMatch match = listOf.match(lines.first());
        return match.hasMatch() && m_hardDeleted.count(match.captured(1));
    };
    // Read from the device under check. Versions recorded before a tag was deleted still name it,
    // and this set is used to leave such lines out.
    QSet<QString> liveTags;
    for (const QVariantList& row : device.raw().rows(QStringLiteral("SELECT id FROM tags")))
        liveTags.insert(row[0].toString());

    for (const auto& [key, versions] : m_versions) {
        const auto& [table, id] = key;
        const QStringList actual = content(device, table, id);
        // A row deleted for good is allowed no remains, not even a version that was written later
        // on the other device.
        if (m_hardDeleted.count(id) || parentGone(table, versions.contents.first())) {
            if (!actual.isEmpty())
                return name + QStringLiteral(" still holds ") + table + u' ' + id + QStringLiteral(", deleted for good");
            continue;
        }
        if (actual.isEmpty())
            return name + QStringLiteral(" lost ") + table + u' ' + id;
        // A recipe keeps the tags of its version that still exist anywhere.
        QStringList closest;
        bool matched = false;
        // Two writes in the same second leave several contents with one stamp, and any of them is
        // accepted.
        for (const QStringList& version : versions.contents) {
            QStringList expected;
            for (const QString& line : version) {
                if (line.startsWith(u"recipe_tags:")) {
                    // Cuts the tag's id out of the line: recipe_tags:recipe_id=xr_1|tag_id=xt_5
                    // gives xt_5.
                    const QString tagId = line.section(QStringLiteral("tag_id="), 1).section(u'|', 0, 0);
                    if (!liveTags.contains(tagId))
                        continue;
                }
                expected.append(line);
            }
            if (expected == actual) {
                matched = true;
                break;
            }
            // Remembers the last version that did not match, to have something to show in the
            // message.
            closest = expected;
        }
        if (!matched) {
            QString first;
            // Looks for the first line that differs, so the report names one row and not the whole
            // recipe.
            for (qsizetype i = 0; i < std::max(actual.size(), closest.size()) && first.isEmpty(); ++i) {
                const QString x = i < actual.size() ? actual[i] : QStringLiteral("(none)");
                const QString y = i < closest.size() ? closest[i] : QStringLiteral("(none)");
                if (x != y)
                    first = x + QStringLiteral(" where its latest version holds ") + y;
            }
            return name + QStringLiteral(" holds ") + table + u' ' + id + QStringLiteral(" as ") + first;
        }
    }
    // Nothing the steps never wrote.
    for (const QString& line : dump(device)) {
        const QString table = line.section(u':', 0, 0);
        // These rows have no entry of their own; they were compared as part of their recipe.
        if (table == u"ingredients" || table == u"steps" || table == u"recipe_tags")
            continue;
        // Takes the text after the first id= up to the next bar, which relies on id being the
        // table's first column.
        const QString id = line.section(QStringLiteral("id="), 1).section(u'|', 0, 0);
        if (!m_versions.count({table, id}))
            return name + QStringLiteral(" holds ") + table + u' ' + id + QStringLiteral(", which no step wrote");
    }
    return {};
}

// Must list the same members in the same order as comparableOnServer(), since the two results are
// compared as plain text. Whoever adds a column here has to add it there too.
QStringList Convergence::comparable(test::SyncDevice& device)
{
    QStringList out;
    test::RawSqlite raw = device.raw();
    const auto add = [&](const QString& table, const QString& sql) {
        for (const QVariantList& row : raw.rows(sql)) {
            QStringList values;
            for (const QVariant& value : row)
                values.append(cell(value));
            out.append(table + u':' + values.join(u'|'));
        }
    };
    // Reduces the deletion time to 0 or 1, so the comparison asks whether a recipe is trashed and
    // not when.
    add(QStringLiteral("recipes"), QStringLiteral("SELECT id, title, notes, is_favorite, deleted_at IS NOT NULL FROM recipes WHERE id LIKE 'x%'"));
    add(QStringLiteral("ingredients"), QStringLiteral("SELECT recipe_id, id, name FROM ingredients WHERE recipe_id LIKE 'x%'"));
    add(QStringLiteral("steps"), QStringLiteral("SELECT recipe_id, id, instruction FROM steps WHERE recipe_id LIKE 'x%'"));
    add(QStringLiteral("recipe_tags"), QStringLiteral("SELECT recipe_id, tag_id FROM recipe_tags WHERE recipe_id LIKE 'x%'"));
    add(QStringLiteral("tags"), QStringLiteral("SELECT id, name FROM tags WHERE id LIKE 'x%'"));
    add(QStringLiteral("shopping_lists"), QStringLiteral("SELECT id, name FROM shopping_lists WHERE id LIKE 'x%'"));
    add(QStringLiteral("shopping_list_items"), QStringLiteral("SELECT id, list_id, name, is_checked FROM shopping_list_items WHERE id LIKE 'x%'"));
    add(QStringLiteral("meal_plans"), QStringLiteral("SELECT id, meal_type FROM meal_plans WHERE id LIKE 'x%'"));
    // The queries have no order of their own, and the server lists its rows in another one, so
    // both sides are sorted as text.
    out.sort();
    return out;
}

QStringList Convergence::comparableOnServer() const
{
    const QString user = QStringLiteral("u1");
    // Writes a JSON value the way the device's cells are printed: null or absent as NULL, true and
    // false as 1 and 0, numbers as whole numbers.
    const auto text = [](const QJsonValue& value) {
        if (value.isNull() || value.isUndefined())
            return QStringLiteral("NULL");
        if (value.isBool())
            return QString::number(value.toBool() ? 1 : 0);
        if (value.isDouble())
            return QString::number(value.toInteger());
        return value.toString();
    };
    // Keeps what follows the last colon, so an id with a prefix before a colon matches the
    // device's plain one. An id without a colon is returned whole.
    const auto bare = [](const QString& id) { return id.section(u':', -1); };
    const auto own = [](const QString& id) { return id.startsWith(u'x'); };
    // Gathered first because a recipe's row may still name a tag that the server no longer has;
    // such links are skipped below.
    QSet<QString> serverTags;
    for (const QJsonObject& row : m_server.syncRows(user, QStringLiteral("tags")))
        serverTags.insert(bare(row.value(u"id").toString()));
    QStringList out;
    for (const QJsonObject& row : m_server.syncRows(user, QStringLiteral("recipes"))) {
        const QString id = row.value(u"id").toString();
        if (!own(id))
            continue;
        out.append(QStringLiteral("recipes:%1|%2|%3|%4|%5").arg(id, text(row.value(u"title")), text(row.value(u"notes")),
            text(row.value(u"isFavorite")), QString::number(row.value(u"deletedAt").isString() ? 1 : 0)));
        for (const QJsonValue& line : row.value(u"ingredients").toArray())
            out.append(QStringLiteral("ingredients:%1|%2|%3").arg(id, text(line[u"id"]), text(line[u"name"])));
        for (const QJsonValue& step : row.value(u"steps").toArray())
            out.append(QStringLiteral("steps:%1|%2|%3").arg(id, text(step[u"id"]), text(step[u"instruction"])));
        for (const QJsonValue& tag : row.value(u"tags").toArray()) {
            // Accepts both forms of a recipe's tag, an object with a tagId or the plain id as a
            // string.
            const QString tagId = bare(tag.isObject() ? tag[u"tagId"].toString() : tag.toString());
            if (serverTags.contains(tagId))
                out.append(QStringLiteral("recipe_tags:%1|%2").arg(id, tagId));
        }
    }
    for (const QJsonObject& row : m_server.syncRows(user, QStringLiteral("tags"))) {
        const QString id = bare(row.value(u"id").toString());
        if (own(id))
            out.append(QStringLiteral("tags:%1|%2").arg(id, text(row.value(u"name"))));
    }
    for (const QJsonObject& row : m_server.syncRows(user, QStringLiteral("shoppingLists"))) {
        const QString id = row.value(u"id").toString();
        if (own(id))
            out.append(QStringLiteral("shopping_lists:%1|%2").arg(id, text(row.value(u"name"))));
    }
    for (const QJsonObject& row : m_server.syncRows(user, QStringLiteral("shoppingListItems"))) {
        const QString id = row.value(u"id").toString();
        if (own(id)) {
            out.append(QStringLiteral("shopping_list_items:%1|%2|%3|%4").arg(id, text(row.value(u"listId")),
                text(row.value(u"name")), text(row.value(u"isChecked"))));
        }
    }
    for (const QJsonObject& row : m_server.syncRows(user, QStringLiteral("mealPlans"))) {
        const QString id = row.value(u"id").toString();
        if (own(id))
            out.append(QStringLiteral("meal_plans:%1|%2").arg(id, text(row.value(u"mealType"))));
    }
    out.sort();
    return out;
}

// The message speaks of A because run() passes the first device. By then B has been found equal to
// it, so checking one of them is enough.
QString Convergence::checkServer(test::SyncDevice& device)
{
    const QStringList mine = comparable(device);
    const QStringList server = comparableOnServer();
    for (qsizetype i = 0; i < std::max(mine.size(), server.size()); ++i) {
        const QString x = i < mine.size() ? mine[i] : QStringLiteral("(none)");
        const QString y = i < server.size() ? server[i] : QStringLiteral("(none)");
        if (x != y)
            return QStringLiteral("A and the server differ: ") + x + QStringLiteral(" vs ") + y;
    }
    return {};
}

// Sets up the server and both devices, takes the random steps, lets everything settle and then
// makes its checks in turn. Each check runs only while no failure has been found, so the first one
// is reported.
QString Convergence::run()
{
    // The server's clock is off by up to ten seconds either way for the whole run, so the devices'
    // times and the server's rarely agree.
    const qint64 skew = std::uniform_int_distribution<qint64>(-10'000, 10'000)(m_random);
    m_server.setClock([this] { return m_nowMs; });
    m_server.setClockSkewMs(skew);
    // Small pages make even a modest library span several of them, which gives a fault on a later
    // pull request something to hit.
    m_server.setSyncPageSize(7);
    m_a = std::make_unique<test::SyncDevice>(m_server, QStringLiteral("u1"), m_nowMs);
    m_b = std::make_unique<test::SyncDevice>(m_server, QStringLiteral("u1"), m_nowMs);
    test::SyncDevice* devices[2] = {m_a.get(), m_b.get()};
    const QString names[2] = {QStringLiteral("A"), QStringLiteral("B")};

    for (int step = 0; step < m_steps; ++step) {
        // Steps lie 50 ms to 5 s apart, so two writes can fall into the same second and get equal
        // stamps.
        advance(std::uniform_int_distribution<qint64>(50, 5'000)(m_random));
        const int which = pick(2);
        // Going offline and coming back is the same draw, made for the device that is about to
        // act.
        if (chance(4))
            m_offline[which] = !m_offline[which];
        // About a quarter of the steps are syncs. An offline device skips its sync but goes on
        // writing, which builds up edits to be merged later.
        if (chance(25)) {
            if (!m_offline[which])
                syncStep(*devices[which], names[which]);
        } else {
            write(*devices[which], names[which]);
        }
    }

    QString failure;
    if (!quiet())
        failure = QStringLiteral("no quiet round within 10 rounds");
    if (failure.isEmpty())
        failure = difference(*m_a, *m_b, QStringLiteral("A and B differ"));
    if (failure.isEmpty())
        failure = checkOracle(*m_a, QStringLiteral("A"));
    if (failure.isEmpty())
        failure = checkServer(*m_a);
    if (failure.isEmpty()) {
        // Starts with an empty library and only pulls what the server has, so it shows whether the
        // server alone can rebuild the state A holds.
        test::SyncDevice fresh(m_server, QStringLiteral("u1"), m_nowMs);
        // A run reads at most 201 pages (the push exchange's cap), so a large library takes the
        // fresh device several runs: it syncs until a run pulls nothing.
        for (int run = 0; run < 100 && failure.isEmpty(); ++run) {
            // Only this device's clock moves on, by five seconds for each run.
            fresh.clock().setMs(m_nowMs + 5'000 * (run + 1));
            const SyncResult pulled = fresh.runSync();
            if (!pulled.success)
                failure = QStringLiteral("the fresh device's pull failed: ") + pulled.error.value_or(QString());
            else if (pulled.pulled == 0)
                break;
        }
        if (failure.isEmpty())
            failure = difference(*m_a, fresh, QStringLiteral("A and a fresh device differ"));
    }
    // Takes back the callback that reads this object's clock.
    m_server.setClock({});
    if (failure.isEmpty())
        return {};
    QString report = QStringLiteral("seed %1, %2 steps: %3\nlast steps:\n").arg(m_seed).arg(m_steps).arg(failure);
    for (const QString& line : m_log)
        report += QStringLiteral("  ") + line + u'\n';
    return report;
}

// Lets a reported seed be run again without a rebuild. An unset or unreadable variable gives the
// fallback; 0 is accepted as a seed.
quint32 seedFromEnvironment(quint32 fallback)
{
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("QUILLMERE_CONVERGENCE_SEED").toUInt(&ok);
    return ok ? seed : fallback;
}

// Unlike the seed, a value of 0 or less counts as unusable and gives the fallback.
int stepsFromEnvironment(int fallback)
{
    bool ok = false;
    const int steps = qEnvironmentVariable("QUILLMERE_CONVERGENCE_STEPS").toInt(&ok);
    return ok && steps > 0 ? steps : fallback;
}

// The collaborative run: Ann (u1) owns a list and a cookbook, Ben (u2) joined both ("full",
// "edit"). Seeded steps add, edit, tick and delete items and edit, trash and restore recipes on
// either device, run exchanges of the lists' channel and whole syncs, go offline, and fault the
// four collaboration and family routes. Then rounds run until one moves nothing; both devices
// and the owner's rows on the server must then hold every item and recipe at a content of its
// latest stamp (an item deleted at its latest stamp gone everywhere): no edit lost, nothing
// deleted back.
class CollabConvergence {
public:
    CollabConvergence(quint32 seed, int steps) : m_seed(seed), m_steps(steps), m_random(seed) {}
    QString run();

private:
    // Works like the struct of the same name above, but each content is one short text instead of
    // a list of lines.
    struct Versions {
        qint64 stamp = std::numeric_limits<qint64>::min();
        QList<QString> contents;
    };
    // Index 0 is the owner's device, 1 the member's.
    test::SyncDevice& device(int index) { return index == 0 ? *m_a : *m_b; }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool chance(int percent) { return pick(100) < percent; }
    void advance(qint64 ms)
    {
        m_nowMs += ms;
        m_a->clock().setMs(m_nowMs);
        m_b->clock().setMs(m_nowMs);
    }
    // The unit of the updated_at columns, and therefore of the stamps written and recorded in this
    // run.
    qint64 second() const { return m_nowMs / 1000; }
    void note(const QString& what)
    {
        m_log.push_back(what);
        if (m_log.size() > 16)
            m_log.pop_front();
    }
    // Takes the stamp from the clock and not from the row, so it has to be called before the clock
    // moves on after a write.
    void version(const QString& key, const QString& content)
    {
        Versions& v = m_versions[key];
        if (second() > v.stamp)
            v = {second(), {}};
        if (second() == v.stamp)
            v.contents.append(content);
    }
    // Returns an empty string when nothing matches; write() then skips the steps that need a row.
    QString anyId(test::SyncDevice& on, const QString& sql)
    {
        const QList<QVariantList> rows = on.raw().rows(sql);
        return rows.isEmpty() ? QString() : rows[pick(int(rows.size()))][0].toString();
    }
    static QString itemContent(test::SyncDevice& on, const QString& id);
    static QString recipeContent(test::SyncDevice& on, const QString& id);
    QString serverItem(const QString& id) const;
    QString serverRecipe(const QString& id) const;
    void write(int index);
    int exchange(int index, bool faults);
    int wholeSync(int index, bool faults);
    void fault(const QByteArray& method, const QString& path);

    quint32 m_seed;
    int m_steps;
    std::mt19937 m_random;
    qint64 m_nowMs = QDateTime::currentMSecsSinceEpoch() / 1000 * 1000;
    int m_serial = 0;
    test::FakeServiceServer m_server;
    std::unique_ptr<test::SyncDevice> m_a;
    std::unique_ptr<test::SyncDevice> m_b;
    bool m_offline[2] = {false, false};
    std::map<QString, Versions> m_versions; // "item/<id>" or "recipe/<id>"
    std::deque<QString> m_log;
};

// Gives texts such as A5||0 for name, quantity and tick. An item without a row reads as (deleted),
// the same text that write() records for a deletion, so the two can be compared directly.
QString CollabConvergence::itemContent(test::SyncDevice& on, const QString& id)
{
    const QList<QVariantList> rows = on.raw().rows(QStringLiteral(
        "SELECT name, COALESCE(quantity, ''), is_checked FROM shopping_list_items WHERE id = '%1'").arg(id));
    if (rows.isEmpty())
        return QStringLiteral("(deleted)");
    return QStringLiteral("%1|%2|%3").arg(rows[0][0].toString(), rows[0][1].toString()).arg(rows[0][2].toInt());
}

QString CollabConvergence::recipeContent(test::SyncDevice& on, const QString& id)
{
    const QList<QVariantList> rows = on.raw().rows(
        QStringLiteral("SELECT title, deleted_at IS NOT NULL FROM recipes WHERE id = '%1'").arg(id));
    // The number after the bar is 1 for a trashed recipe. Recipes are only trashed in this run, so
    // a row that is not there counts as missing, not as deleted.
    return rows.isEmpty() ? QStringLiteral("(missing)") : QStringLiteral("%1|%2").arg(rows[0][0].toString()).arg(rows[0][1].toInt());
}

QString CollabConvergence::serverItem(const QString& id) const
{
    const std::optional<QJsonObject> row = m_server.syncRow(QStringLiteral("u1"), QStringLiteral("shoppingListItems"), id);
    // The server may keep a deleted item as a row with a deletion time. That reads the same as
    // having no row at all.
    if (!row || (row->contains(u"deletedAt") && !row->value(u"deletedAt").isNull()))
        return QStringLiteral("(deleted)");
    // A null quantity turns into an empty text here, which matches the COALESCE in itemContent().
    return QStringLiteral("%1|%2|%3").arg(row->value(u"name").toString(), row->value(u"quantity").toString())
        .arg(row->value(u"isChecked").toBool() ? 1 : 0);
}

QString CollabConvergence::serverRecipe(const QString& id) const
{
    const std::optional<QJsonObject> row = m_server.syncRow(QStringLiteral("u1"), QStringLiteral("recipes"), id);
    if (!row)
        return QStringLiteral("(missing)");
    const QJsonValue deleted = row->value(u"deletedAt");
    // Absent and null both mean not trashed, so only a deletedAt that holds a value gives 1.
    return QStringLiteral("%1|%2").arg(row->value(u"title").toString()).arg(deleted.isNull() || deleted.isUndefined() ? 0 : 1);
}

// Plants one of five faults on the next call of the route: an error, a late answer, an unreadable
// body, an answer lost after the server did its work, or an oversized body. The caller clears it
// after the run, used or not.
void CollabConvergence::fault(const QByteArray& method, const QString& path)
{
    const int next = m_server.callCount(method, path) + 1;
    switch (pick(5)) {
    case 0:
        m_server.addFault(method, path, next, {500, R"({"error":"Busy"})"});
        break;
    case 1:
        // Longer than both durations in the settings that run() gives the devices.
        m_server.addFault(method, path, next, {.delayMs = 400});
        break;
    case 2:
        m_server.addFault(method, path, next, {.badBody = true});
        break;
    case 3:
        m_server.addFault(method, path, next, {.drop = test::FakeFault::Drop::afterProcessing});
        break;
    default:
        // 5 * 1024 * 1024 is 5,242,880 bytes.
        m_server.addFault(method, path, next, {.hugeBodyBytes = 5 * 1024 * 1024});
        break;
    }
}

void CollabConvergence::write(int index)
{
    test::SyncDevice& on = device(index);
    const QString who = index == 0 ? QStringLiteral("A") : QStringLiteral("B");
    // Both picks are made before the kind of step is drawn, and either may come back empty.
    // Trashed recipes are not filtered out, so a later step can restore them.
    const QString item = anyId(on, QStringLiteral("SELECT id FROM shopping_list_items WHERE list_id = 'cl' ORDER BY id"));
    const QString recipe = anyId(on, QStringLiteral("SELECT id FROM recipes WHERE cookbook_id = 'cbk' ORDER BY id"));
    // Every text is new, such as A12 or B13, so a surviving value shows which device wrote it and
    // in which step.
    const QString text = QStringLiteral("%1%2").arg(who).arg(++m_serial);
    switch (pick(7)) {
    case 0:
    case 1: {
        const QString id = QStringLiteral("ci_%1").arg(m_serial);
        // Writes the row directly, with the clock's second as its stamp, so that the recorded
        // version and updated_at agree.
        on.raw().exec(QStringLiteral("INSERT INTO shopping_list_items (id, list_id, name, sort_order, created_at, updated_at) "
                                     "VALUES ('%1', 'cl', '%2', %3, %4, %4)").arg(id, text).arg(m_serial).arg(second()));
        version(QStringLiteral("item/") + id, itemContent(on, id));
        note(who + QStringLiteral(": add ") + id);
        return;
    }
    case 2:
        if (item.isEmpty())
            return;
        // Changes the name or the quantity but records the whole item, since the latest row wins
        // as a unit.
        on.raw().exec(QStringLiteral("UPDATE shopping_list_items SET %1 = '%2', updated_at = %3 WHERE id = '%4'")
                          .arg(chance(50) ? QStringLiteral("name") : QStringLiteral("quantity"), text).arg(second()).arg(item));
        version(QStringLiteral("item/") + item, itemContent(on, item));
        note(who + QStringLiteral(": edit ") + item);
        return;
    case 3:
        if (item.isEmpty())
            return;
        on.raw().exec(QStringLiteral("UPDATE shopping_list_items SET is_checked = 1 - is_checked, updated_at = %1 WHERE id = '%2'")
                          .arg(second()).arg(item));
        version(QStringLiteral("item/") + item, itemContent(on, item));
        note(who + QStringLiteral(": tick ") + item);
        return;
    case 4:
        if (item.isEmpty())
            return;
        // The one write here that goes through a DAO; the others are plain SQL. The recorded text
        // is the one itemContent() gives for an item without a row.
        await(ShoppingDao(on.db()).deleteItem(item));
        version(QStringLiteral("item/") + item, QStringLiteral("(deleted)"));
        note(who + QStringLiteral(": delete ") + item);
        return;
    default: {
        if (recipe.isEmpty())
            return;
        // One toggle serves for both directions: a live recipe gets a deletion time, and a trashed
        // one loses it.
        const bool trash = chance(30);
        if (trash)
            on.raw().exec(QStringLiteral("UPDATE recipes SET deleted_at = CASE WHEN deleted_at IS NULL THEN %1 ELSE NULL END, "
                                         "updated_at = %1 WHERE id = '%2'").arg(second()).arg(recipe));
        else
            on.raw().exec(QStringLiteral("UPDATE recipes SET title = '%1', updated_at = %2 WHERE id = '%3'").arg(text).arg(second()).arg(recipe));
        // The member's edits of the owner's cookbook travel on the cookbook route, which works
        // from a list of changed recipes. Plain SQL does not add to that list, so it is done by
        // hand.
        if (index == 1)
            static_cast<void>(on.collab().markRecipeDirty(recipe));
        version(QStringLiteral("recipe/") + recipe, recipeContent(on, recipe));
        note(who + (trash ? QStringLiteral(": trash or restore ") : QStringLiteral(": retitle ")) + recipe);
        return;
    }
    }
}

// Returns how many rows went out or came in. An exchange without an answer counts as 1, so that a
// round with a failed one is not taken for quiet.
int CollabConvergence::exchange(int index, bool faults)
{
    // Method and route are drawn separately, so a draw need not hit a request of this exchange;
    // what is left over is cleared below.
    if (faults && chance(25))
        fault(chance(50) ? QByteArray("POST") : QByteArray("GET"), chance(50) ? QStringLiteral("/v1/collab/push") : QStringLiteral("/v1/collab/pull"));
    const CollabChannel::Outcome outcome = device(index).exchange();
    m_server.clearFaults();
    note(QStringLiteral("%1: exchange sent %2 applied %3%4").arg(index == 0 ? QStringLiteral("A") : QStringLiteral("B")).arg(outcome.sentItems + outcome.sentLists)
             .arg(outcome.applied).arg(outcome.ran ? QString() : QStringLiteral(" (no answer)")));
    return outcome.ran ? outcome.sentItems + outcome.sentLists + int(outcome.applied) : 1;
}

int CollabConvergence::wholeSync(int index, bool faults)
{
    if (faults && chance(25))
        fault(chance(50) ? QByteArray("POST") : QByteArray("GET"),
            chance(50) ? QStringLiteral("/v1/collab/cookbook-push") : QStringLiteral("/v1/family/shared"));
    const SyncResult result = device(index).runSync();
    m_server.clearFaults();
    note(QStringLiteral("%1: sync %2 pushed %3 pulled %4").arg(index == 0 ? QStringLiteral("A") : QStringLiteral("B"))
             .arg(result.success ? QStringLiteral("ok") : result.error.value_or(QString())).arg(result.pushed).arg(result.pulled));
    // Recipes still waiting to be sent count as movement. Otherwise a round could look quiet while
    // an edit of the member sits on his device.
    const int waiting = int(device(index).collab().dirtyCookbookRecipeIds().size());
    return result.success ? result.pushed + result.pulled + waiting : 1;
}

// Prepares the shared list and cookbook, takes the random steps, settles both devices and compares
// every recorded item and recipe on A, on B and in the owner's rows on the server.
QString CollabConvergence::run()
{
    m_server.setClock([this] { return m_nowMs; });
    // Short waits keep a late answer from slowing the many exchanges of a run.
    const CollabChannel::Settings hasty{std::chrono::milliseconds(250), std::chrono::milliseconds(50)};
    m_a = std::make_unique<test::SyncDevice>(m_server, QStringLiteral("u1"), m_nowMs, hasty);
    m_b = std::make_unique<test::SyncDevice>(m_server, QStringLiteral("u2"), m_nowMs, hasty);
    // Only the owner gets these rows directly. The member has to receive them through the join and
    // the pull below.
    m_a->raw().exec(QStringLiteral("INSERT INTO shopping_lists (id, name, created_at, updated_at) VALUES ('cl', 'Weekly', %1, %1);"
                                   "INSERT INTO cookbooks (id, name, created_at, updated_at) VALUES ('cbk', 'Family', %1, %1);"
                                   "INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES ('rk0', 'cbk', 'Stew', %1, %1);"
                                   "INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES ('rk1', 'cbk', 'Soup', %1, %1);")
                        .arg(second()));
    // The starting recipes are recorded too, so one that no step ever edits is still checked at
    // the end.
    for (const QString& id : {QStringLiteral("rk0"), QStringLiteral("rk1")})
        version(QStringLiteral("recipe/") + id, recipeContent(*m_a, id));
    // The owner syncs before anything is shared, so the server has the rows when the member asks
    // for them.
    advance(2'000);
    m_a->runSync();
    // The list needs both this link and a recorded share, while the cookbook needs only the
    // recorded share.
    test::FakeShare link;
    link.resourceType = QStringLiteral("shopping_list");
    link.resourceId = QStringLiteral("cl");
    link.kind = QStringLiteral("collab");
    link.permission = QStringLiteral("full");
    link.ownerId = QStringLiteral("u1");
    m_server.shares().add(link);
    const QJsonObject ann{{"id", "u1"}, {"name", "Ann"}};
    m_server.families().recordShare(QStringLiteral("shopping_list"), QStringLiteral("cl"), QStringLiteral("full"), ann,
        m_server.person(QStringLiteral("u2")));
    m_server.families().recordShare(QStringLiteral("cookbook"), QStringLiteral("cbk"), QStringLiteral("edit"), ann,
        m_server.person(QStringLiteral("u2")));
    // Both devices mark the list as collaborative, but only the member marks the cookbook: for the
    // owner it is a cookbook of his own account.
    static_cast<void>(m_a->collab().markCollab(QStringLiteral("cl"), QStringLiteral("full")));
    static_cast<void>(m_b->collab().markCollab(QStringLiteral("cl"), QStringLiteral("full")));
    static_cast<void>(m_b->collab().markCollabCookbook(QStringLiteral("cbk"), QStringLiteral("edit")));
    // Brings the member up to date before the steps begin; without rows his device could only add
    // items.
    await(m_b->channel().syncAfterJoin());
    await(m_b->shared().pullSharedNow());

    for (int step = 0; step < m_steps; ++step) {
        // At least a quarter of the steps leave the clock where it is, so writes on both devices
        // often share a stamp.
        advance(pick(4) == 0 ? 0 : pick(2'500));
        const int index = pick(2);
        // Of ten draws, 0 to 4 write, 5 to 7 exchange the list, 8 runs a whole sync and 9 switches
        // the device offline or online. Writing goes on while offline; the other two are skipped.
        const int action = pick(10);
        if (action < 5) {
            write(index);
        } else if (action == 9) {
            m_offline[index] = !m_offline[index];
            note(QStringLiteral("%1 goes %2").arg(index == 0 ? QStringLiteral("A") : QStringLiteral("B")).arg(m_offline[index] ? "offline" : "online"));
        } else if (!m_offline[index]) {
            if (action < 8)
                exchange(index, true);
            else
                wholeSync(index, true);
        }
    }

    QString failure;
    bool quiet = false;
    for (int round = 0; round < 10 && !quiet; ++round) {
        int moved = 0;
        // Runs both devices without faults and without regard to their offline flags, so
        // everything still held back can now move.
        for (int index : {0, 1}) {
            // Twice 61 seconds makes 122 a round, just over the two minutes that the family pull
            // looks back.
            advance(61'000);
            moved += exchange(index, false);
            moved += wholeSync(index, false);
        }
        // Each device moves on two minutes a round: the family pull asks again for that long
        // before its cursor, and rows it writes twice count as moved.
        quiet = moved == 0;
        note(QStringLiteral("quiet round %1 moved %2").arg(round).arg(moved));
    }
    if (!quiet)
        failure = QStringLiteral("ten rounds still moved rows");

    // Goes through the recorded rows until the first failure. The part of the key before the slash
    // decides which tables are read.
    for (auto it = m_versions.cbegin(); it != m_versions.cend() && failure.isEmpty(); ++it) {
        const bool isItem = it->first.startsWith(u"item/");
        const QString id = it->first.section(u'/', 1);
        const QStringList seen = isItem
            ? QStringList{itemContent(*m_a, id), itemContent(*m_b, id), serverItem(id)}
            : QStringList{recipeContent(*m_a, id), recipeContent(*m_b, id), serverRecipe(id)};
        // All three places must agree before the content is looked at, so the next check needs to
        // read only one of them.
        if (seen[0] != seen[1] || seen[0] != seen[2])
            failure = QStringLiteral("%1 differs: A %2, B %3, server %4").arg(it->first, seen[0], seen[1], seen[2]);
        else if (!it->second.contents.contains(seen[0]))
            failure = QStringLiteral("%1 holds %2, not its latest version (%3)")
                          .arg(it->first, seen[0], QStringList(it->second.contents).join(QStringLiteral(" or ")));
    }
    m_server.setClock({});
    if (failure.isEmpty())
        return {};
    QString report = QStringLiteral("collaborative run, seed %1, %2 steps: %3\nlast steps:\n").arg(m_seed).arg(m_steps).arg(failure);
    for (const QString& line : m_log)
        report += QStringLiteral("  ") + line + u'\n';
    return report;
}

class SyncConvergence : public ::testing::TestWithParam<quint32> {};

} // namespace sync_convergence_test

using sync_convergence_test::SyncConvergence;

// The environment variables override both the seed and the 1000 steps. With a seed set there, all
// instances of the suite run that same seed.
TEST_P(SyncConvergence, TwoDevicesAndTheServerAgreeOnceARoundMovesNothing)
{
    const quint32 seed = sync_convergence_test::seedFromEnvironment(GetParam());
    const int steps = sync_convergence_test::stepsFromEnvironment(1000);
    sync_convergence_test::Convergence convergence(seed, steps);
    const QString failure = convergence.run();
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

// The seed is part of the test's name, so a failing instance can be picked out by name, as Seed2
// for example.
INSTANTIATE_TEST_SUITE_P(CiSeeds, SyncConvergence, ::testing::Values(1u, 2u, 3u),
    [](const ::testing::TestParamInfo<quint32>& info) { return "Seed" + std::to_string(info.param); });

namespace sync_convergence_test {

// A class of its own gives this run its own suite name, although the parameter is the same type.
class CollabSyncConvergence : public ::testing::TestWithParam<quint32> {};

} // namespace sync_convergence_test

using sync_convergence_test::CollabSyncConvergence;

TEST_P(CollabSyncConvergence, AnOwnerAMemberAndTheServerAgreeOnTheSharedListAndCookbook)
{
    const quint32 seed = sync_convergence_test::seedFromEnvironment(GetParam());
    // Fewer steps than in the run above by default, but the same two environment variables apply
    // to both suites.
    const int steps = sync_convergence_test::stepsFromEnvironment(150);
    sync_convergence_test::CollabConvergence convergence(seed, steps);
    const QString failure = convergence.run();
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

INSTANTIATE_TEST_SUITE_P(CiSeeds, CollabSyncConvergence, ::testing::Values(1u, 2u, 3u),
    [](const ::testing::TestParamInfo<quint32>& info) { return "Seed" + std::to_string(info.param); });

} // namespace quillmere
