#include "database/meal_plan_dao.h"
#include "database/recipe_dao.h"
#include "database/shopping_dao.h"
#include "database/tags_dao.h"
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
    Convergence(quint32 seed, int steps) : m_seed(seed), m_steps(steps), m_random(seed) {}

    // Empty when the devices converged; else the seed, the last steps and the first difference.
    QString run();

private:
    // The latest stamp a row was written with and every content written with that stamp: two
    // devices may write in one second, and then either may win, as long as all agree. Stamps are
    // what the skip and stale rules compare: updated_at seconds, touch times for tags.
    struct Versions {
        qint64 stamp = std::numeric_limits<qint64>::min();
        QList<QStringList> contents;
    };
    enum class Fault { none, push500, pull500, dropBefore, killAfterPush, timeOut };

    qint64 now() const { return m_nowMs; }
    QDateTime nowLocal() const { return QDateTime::fromMSecsSinceEpoch(m_nowMs); }
    void advance(qint64 ms);
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool chance(int percent) { return pick(100) < percent; }
    QString mint(const char* kind) { return QStringLiteral("x%1_%2").arg(QLatin1String(kind)).arg(++m_serial); }
    template <typename F>
    QString anyOf(test::SyncDevice& device, const QString& sql, F&& use);
    void note(const QString& what);

    void write(test::SyncDevice& device, const QString& name);
    void syncStep(test::SyncDevice& device, const QString& name);
    bool quiet();
    // Writes down what `table`'s row `id` holds on `device` now, as a version of that row.
    void record(test::SyncDevice& device, const QString& table, const QString& id);
    QString difference(test::SyncDevice& left, test::SyncDevice& right, const QString& what);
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
    test::FakeServiceServer m_server;
    std::unique_ptr<test::SyncDevice> m_a;
    std::unique_ptr<test::SyncDevice> m_b;
    bool m_offline[2] = {false, false};
    std::map<QPair<QString, QString>, Versions> m_versions;
    std::set<QString> m_hardDeleted;
    std::deque<QString> m_log;
};

void Convergence::advance(qint64 ms)
{
    m_nowMs += ms;
    m_a->clock().setMs(m_nowMs);
    m_b->clock().setMs(m_nowMs);
}

void Convergence::note(const QString& what)
{
    m_log.push_back(what);
    if (m_log.size() > 12)
        m_log.pop_front();
}

template <typename F>
QString Convergence::anyOf(test::SyncDevice& device, const QString& sql, F&& use)
{
    const QList<QVariantList> rows = device.raw().rows(sql);
    if (rows.isEmpty())
        return {};
    const QString id = rows[pick(int(rows.size()))][0].toString();
    use(id);
    return id;
}

void Convergence::write(test::SyncDevice& device, const QString& name)
{
    AppDatabase& db = device.db();
    RecipeDao recipes(db);
    TagsDao tags(db);
    ShoppingDao shopping(db);
    MealPlanDao plans(db);
    const QDateTime at = nowLocal();
    const auto recordRecipe = [&](const QString& id) { record(device, QStringLiteral("recipes"), id); };
    const QString liveRecipes = QStringLiteral("SELECT id FROM recipes WHERE id LIKE 'xr%' AND deleted_at IS NULL ORDER BY id");
    switch (pick(12)) {
    case 0: {
        const QString id = mint("r");
        RecipesCompanion row = RecipesCompanion::insert(id, QStringLiteral("starter"), QStringLiteral("Recipe ") + id);
        row.createdAt = at;
        row.updatedAt = at;
        await(recipes.insertRecipe(row));
        for (int i = 0; i < 1 + pick(3); ++i) {
            IngredientsCompanion line = IngredientsCompanion::insert(id + QStringLiteral("_ing_%1").arg(i), id, i, QStringLiteral("Item %1").arg(i));
            await(db.insert(line));
        }
        StepsCompanion step = StepsCompanion::insert(id + QStringLiteral("_step_0"), id, 0, QStringLiteral("Cook it"));
        await(db.insert(step));
        recordRecipe(id);
        note(name + QStringLiteral(": add recipe ") + id);
        break;
    }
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
            await(recipes.updateRecipeFields(id, RecipesCompanion{}));
            recordRecipe(id);
            note(name + QStringLiteral(": replace ingredients of ") + id);
        });
        break;
    case 4:
        anyOf(device, liveRecipes, [&](const QString& id) {
            await(recipes.moveToTrash(id));
            recordRecipe(id);
            note(name + QStringLiteral(": trash ") + id);
        });
        break;
    case 5:
        anyOf(device, QStringLiteral("SELECT id FROM recipes WHERE id LIKE 'xr%' ORDER BY id"), [&](const QString& id) {
            await(recipes.permanentlyDeleteRecipe(id));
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
                await(shopping.toggleItemChecked(itemId, chance(50)));
                record(device, QStringLiteral("shopping_list_items"), itemId);
                note(name + QStringLiteral(": tick item ") + itemId);
            }
        });
        break;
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

void Convergence::syncStep(test::SyncDevice& device, const QString& name)
{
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
        drop.drop = test::FakeFault::Drop::beforeProcessing;
        m_server.addFault("POST", QStringLiteral("/v1/sync/push"), push + 1, drop);
        break;
    }
    case 3: {
        fault = Fault::killAfterPush;
        test::FakeFault drop;
        drop.drop = test::FakeFault::Drop::afterProcessing;
        m_server.addFault("POST", QStringLiteral("/v1/sync/push"), push + 1, drop);
        break;
    }
    case 4: {
        // The server takes the push or serves the page, but answers after the device gave up.
        fault = Fault::timeOut;
        test::FakeFault late;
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
    const SyncService::RunParts usual = device.sync().runParts();
    if (fault == Fault::timeOut) {
        SyncService::RunParts hasty = usual;
        hasty.requestTimeout = std::chrono::milliseconds(150);
        device.sync().setRunParts(std::move(hasty));
    }
    const SyncResult result = device.runSync();
    device.sync().setRunParts(usual);
    m_server.clearFaults();
    note(QStringLiteral("%1: sync (fault %2) -> %3 pushed %4 pulled %5")
             .arg(name).arg(int(fault)).arg(result.success ? QStringLiteral("ok") : result.error.value_or(QString()))
             .arg(result.pushed).arg(result.pulled));
    if (fault == Fault::killAfterPush)
        device.reopen();
}

bool Convergence::quiet()
{
    for (int round = 0; round < 10; ++round) {
        int moved = 0;
        bool failed = false;
        for (test::SyncDevice* device : {m_a.get(), m_b.get()}) {
            advance(5'000);
            const SyncResult result = device->runSync();
            failed |= !result.success;
            moved += result.pushed + result.pulled;
            note(QStringLiteral("quiet round %1: pushed %2 pulled %3 %4").arg(round).arg(result.pushed).arg(result.pulled)
                     .arg(result.error.value_or(QString())));
        }
        if (moved == 0 && !failed)
            return true;
    }
    return false;
}

namespace {

// Columns whose values may differ between devices by design.
bool comparedColumn(const QString& table, const QString& column)
{
    if (column == u"updated_at" || column == u"last_viewed_at" || column == u"image_path")
        return false;
    return !(table == u"recipe_links" && column == u"created_at");
}

QString cell(const QVariant& value)
{
    return value.isValid() ? value.toString() : QStringLiteral("NULL");
}

// Each row of `table` matching `where` (ordered by `order`) as one line of its compared columns.
QStringList rowLines(test::SyncDevice& device, const QString& table, const QString& where, const QString& order)
{
    test::RawSqlite raw = device.raw();
    const QStringList columns = raw.columnNames(table);
    QStringList out;
    for (const QVariantList& row : raw.rows(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3").arg(table, where, order))) {
        QStringList values;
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
    return u'\'' + QString(id).replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace

QStringList Convergence::content(test::SyncDevice& device, const QString& table, const QString& id)
{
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
    if (held.isEmpty())
        return;
    // Tags carry no updated_at; their stamp is the touch the journal keeps, taken at the write.
    const QVariant updated = table == u"tags"
        ? QVariant(now())
        : device.raw().scalar(QStringLiteral("SELECT updated_at FROM %1 WHERE id = %2").arg(table, quoted(id)));
    const qint64 stamp = updated.toLongLong();
    Versions& versions = m_versions[{table, id}];
    if (stamp > versions.stamp)
        versions = Versions{stamp, {}};
    if (stamp == versions.stamp)
        versions.contents.append(held);
}

QStringList Convergence::dump(test::SyncDevice& device)
{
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
    const auto parentGone = [&](const QString& table, const QStringList& lines) {
        if (table != u"shopping_list_items" || lines.isEmpty())
            return false;
        static const QRegularExpression listOf(QStringLiteral("\\|list_id=([^|]*)"));
        const QRegularExpressionMatch match = listOf.match(lines.first());
        return match.hasMatch() && m_hardDeleted.count(match.captured(1));
    };
    QSet<QString> liveTags;
    for (const QVariantList& row : device.raw().rows(QStringLiteral("SELECT id FROM tags")))
        liveTags.insert(row[0].toString());

    for (const auto& [key, versions] : m_versions) {
        const auto& [table, id] = key;
        const QStringList actual = content(device, table, id);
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
        for (const QStringList& version : versions.contents) {
            QStringList expected;
            for (const QString& line : version) {
                if (line.startsWith(u"recipe_tags:")) {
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
            closest = expected;
        }
        if (!matched) {
            QString first;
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
        if (table == u"ingredients" || table == u"steps" || table == u"recipe_tags")
            continue;
        const QString id = line.section(QStringLiteral("id="), 1).section(u'|', 0, 0);
        if (!m_versions.count({table, id}))
            return name + QStringLiteral(" holds ") + table + u' ' + id + QStringLiteral(", which no step wrote");
    }
    return {};
}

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
    add(QStringLiteral("recipes"), QStringLiteral("SELECT id, title, notes, is_favorite, deleted_at IS NOT NULL FROM recipes WHERE id LIKE 'x%'"));
    add(QStringLiteral("ingredients"), QStringLiteral("SELECT recipe_id, id, name FROM ingredients WHERE recipe_id LIKE 'x%'"));
    add(QStringLiteral("steps"), QStringLiteral("SELECT recipe_id, id, instruction FROM steps WHERE recipe_id LIKE 'x%'"));
    add(QStringLiteral("recipe_tags"), QStringLiteral("SELECT recipe_id, tag_id FROM recipe_tags WHERE recipe_id LIKE 'x%'"));
    add(QStringLiteral("tags"), QStringLiteral("SELECT id, name FROM tags WHERE id LIKE 'x%'"));
    add(QStringLiteral("shopping_lists"), QStringLiteral("SELECT id, name FROM shopping_lists WHERE id LIKE 'x%'"));
    add(QStringLiteral("shopping_list_items"), QStringLiteral("SELECT id, list_id, name, is_checked FROM shopping_list_items WHERE id LIKE 'x%'"));
    add(QStringLiteral("meal_plans"), QStringLiteral("SELECT id, meal_type FROM meal_plans WHERE id LIKE 'x%'"));
    out.sort();
    return out;
}

QStringList Convergence::comparableOnServer() const
{
    const QString user = QStringLiteral("u1");
    const auto text = [](const QJsonValue& value) {
        if (value.isNull() || value.isUndefined())
            return QStringLiteral("NULL");
        if (value.isBool())
            return QString::number(value.toBool() ? 1 : 0);
        if (value.isDouble())
            return QString::number(value.toInteger());
        return value.toString();
    };
    const auto bare = [](const QString& id) { return id.section(u':', -1); };
    const auto own = [](const QString& id) { return id.startsWith(u'x'); };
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

QString Convergence::run()
{
    const qint64 skew = std::uniform_int_distribution<qint64>(-10'000, 10'000)(m_random);
    m_server.setClock([this] { return m_nowMs; });
    m_server.setClockSkewMs(skew);
    m_server.setSyncPageSize(7);
    m_a = std::make_unique<test::SyncDevice>(m_server, QStringLiteral("u1"), m_nowMs);
    m_b = std::make_unique<test::SyncDevice>(m_server, QStringLiteral("u1"), m_nowMs);
    test::SyncDevice* devices[2] = {m_a.get(), m_b.get()};
    const QString names[2] = {QStringLiteral("A"), QStringLiteral("B")};

    for (int step = 0; step < m_steps; ++step) {
        advance(std::uniform_int_distribution<qint64>(50, 5'000)(m_random));
        const int which = pick(2);
        if (chance(4))
            m_offline[which] = !m_offline[which];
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
        test::SyncDevice fresh(m_server, QStringLiteral("u1"), m_nowMs);
        // A run reads at most 201 pages (the push exchange's cap), so a large library takes the
        // fresh device several runs: it syncs until a run pulls nothing.
        for (int run = 0; run < 100 && failure.isEmpty(); ++run) {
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
    m_server.setClock({});
    if (failure.isEmpty())
        return {};
    QString report = QStringLiteral("seed %1, %2 steps: %3\nlast steps:\n").arg(m_seed).arg(m_steps).arg(failure);
    for (const QString& line : m_log)
        report += QStringLiteral("  ") + line + u'\n';
    return report;
}

quint32 seedFromEnvironment(quint32 fallback)
{
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("QUILLMERE_CONVERGENCE_SEED").toUInt(&ok);
    return ok ? seed : fallback;
}

int stepsFromEnvironment(int fallback)
{
    bool ok = false;
    const int steps = qEnvironmentVariable("QUILLMERE_CONVERGENCE_STEPS").toInt(&ok);
    return ok && steps > 0 ? steps : fallback;
}

class SyncConvergence : public ::testing::TestWithParam<quint32> {};

} // namespace sync_convergence_test

using sync_convergence_test::SyncConvergence;

TEST_P(SyncConvergence, TwoDevicesAndTheServerAgreeOnceARoundMovesNothing)
{
    const quint32 seed = sync_convergence_test::seedFromEnvironment(GetParam());
    const int steps = sync_convergence_test::stepsFromEnvironment(1000);
    sync_convergence_test::Convergence convergence(seed, steps);
    const QString failure = convergence.run();
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

INSTANTIATE_TEST_SUITE_P(CiSeeds, SyncConvergence, ::testing::Values(1u, 2u, 3u),
    [](const ::testing::TestParamInfo<quint32>& info) { return "Seed" + std::to_string(info.param); });

} // namespace quillmere
