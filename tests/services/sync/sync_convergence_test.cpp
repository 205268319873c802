#include "database/meal_plan_dao.h"
#include "database/recipe_dao.h"
#include "database/shopping_dao.h"
#include "database/tags_dao.h"
#include "services/sync/sync_service.h"
#include "support/await_task.h"
#include "support/sync_device.h"

#include <QDateTime>
#include <QStringList>

#include <deque>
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
// the steps must be the same on both devices and on a fresh device that pulls everything, a
// recipe must carry its latest-stamped title and trash state, and a row deleted for good must be
// gone everywhere. Rows the database seeds on each device are left out of the comparison: each
// device stamps its own seeds with its own first-run time.
class Convergence {
public:
    Convergence(quint32 seed, int steps) : m_seed(seed), m_steps(steps), m_random(seed) {}

    // Empty when the devices converged; else the seed, the last steps and the first difference.
    QString run();

private:
    // The latest stamp a recipe was written with and every version written in that second: two
    // devices may write in one second, and then either may win, as long as all agree.
    struct Version {
        qint64 stamp = 0;
        QList<QPair<QString, bool>> versions;
    };
    enum class Fault { none, push500, pull500, dropBefore, killAfterPush };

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
    QString difference(test::SyncDevice& left, test::SyncDevice& right, const QString& what);
    QString checkOracle(test::SyncDevice& device, const QString& name);
    static QStringList dump(test::SyncDevice& device);

    quint32 m_seed;
    int m_steps;
    std::mt19937 m_random;
    qint64 m_nowMs = QDateTime::currentMSecsSinceEpoch() / 1000 * 1000;
    int m_serial = 0;
    test::FakeServiceServer m_server;
    std::unique_ptr<test::SyncDevice> m_a;
    std::unique_ptr<test::SyncDevice> m_b;
    bool m_offline[2] = {false, false};
    std::map<QString, Version> m_recipes;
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
    const qint64 stamp = now() / 1000;
    const auto recordTitle = [&](const QString& id) {
        const QList<QVariantList> row = device.raw().rows(QStringLiteral("SELECT title, deleted_at FROM recipes WHERE id = '%1'").arg(id));
        if (row.isEmpty())
            return;
        Version& latest = m_recipes[id];
        if (stamp > latest.stamp)
            latest = Version{stamp, {}};
        if (stamp == latest.stamp)
            latest.versions.append({row[0][0].toString(), row[0][1].isValid()});
    };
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
        recordTitle(id);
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
            recordTitle(id);
            note(name + QStringLiteral(": edit recipe ") + id);
        });
        break;
    case 3:
        anyOf(device, liveRecipes, [&](const QString& id) {
            await(recipes.deleteIngredientsForRecipe(id));
            IngredientsCompanion line = IngredientsCompanion::insert(mint("i"), id, 0, QStringLiteral("Fresh %1").arg(m_serial));
            await(db.insert(line));
            await(recipes.updateRecipeFields(id, RecipesCompanion{}));
            recordTitle(id);
            note(name + QStringLiteral(": replace ingredients of ") + id);
        });
        break;
    case 4:
        anyOf(device, liveRecipes, [&](const QString& id) {
            await(recipes.moveToTrash(id));
            recordTitle(id);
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
                recordTitle(recipeId);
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
            note(name + QStringLiteral(": plan ") + id);
        } else {
            anyOf(device, QStringLiteral("SELECT id FROM meal_plans WHERE id LIKE 'xm%' ORDER BY id"), [&](const QString& planId) {
                if (chance(30)) {
                    await(plans.deleteMealPlan(planId));
                    m_hardDeleted.insert(planId);
                    note(name + QStringLiteral(": delete plan ") + planId);
                } else {
                    await(plans.updateMealPlanType(planId, chance(50) ? QStringLiteral("Lunch") : QStringLiteral("Breakfast")));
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
    default:
        break;
    }
    const SyncResult result = device.runSync();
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

QStringList Convergence::dump(test::SyncDevice& device)
{
    // Every column but the ones that legitimately differ per device.
    const QStringList queries = {
        QStringLiteral("SELECT id, cookbook_id, title, description, notes, is_favorite, deleted_at IS NOT NULL, created_at FROM recipes WHERE id LIKE 'x%' ORDER BY id"),
        QStringLiteral("SELECT id, recipe_id, sort_order, amount, unit, name, notes FROM ingredients WHERE recipe_id LIKE 'x%' ORDER BY id"),
        QStringLiteral("SELECT id, recipe_id, sort_order, instruction, notes FROM steps WHERE recipe_id LIKE 'x%' ORDER BY id"),
        QStringLiteral("SELECT rt.recipe_id, rt.tag_id FROM recipe_tags rt JOIN tags t ON t.id = rt.tag_id WHERE rt.recipe_id LIKE 'x%' ORDER BY 1, 2"),
        QStringLiteral("SELECT id, name, color, sort_order, created_at FROM tags WHERE id LIKE 'x%' ORDER BY id"),
        QStringLiteral("SELECT id, name, is_default, created_at FROM shopping_lists WHERE id LIKE 'x%' ORDER BY id"),
        QStringLiteral("SELECT id, list_id, name, is_checked, sort_order, created_at FROM shopping_list_items WHERE id LIKE 'x%' ORDER BY id"),
        QStringLiteral("SELECT id, date, meal_type, recipe_id, created_at FROM meal_plans WHERE id LIKE 'x%' ORDER BY id"),
    };
    QStringList out;
    for (qsizetype q = 0; q < queries.size(); ++q) {
        const QString table = queries[q].section(QStringLiteral(" FROM "), 1).section(u' ', 0, 0);
        for (const QVariantList& row : device.raw().rows(queries[q])) {
            QStringList values;
            for (const QVariant& value : row)
                values.append(value.isValid() ? value.toString() : QStringLiteral("NULL"));
            out.append(table + u':' + values.join(u'|'));
        }
    }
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
    for (const QString& id : m_hardDeleted) {
        for (const char* table : {"recipes", "tags", "shopping_lists", "shopping_list_items", "meal_plans"}) {
            if (device.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = '%2'").arg(QLatin1String(table), id)).toInt() != 0)
                return name + QStringLiteral(" still holds ") + id + QStringLiteral(", deleted for good");
        }
        if (device.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM ingredients WHERE recipe_id = '%1'").arg(id)).toInt() != 0)
            return name + QStringLiteral(" still holds ingredients of ") + id;
    }
    for (const auto& [id, version] : m_recipes) {
        if (m_hardDeleted.count(id))
            continue;
        const QList<QVariantList> row = device.raw().rows(QStringLiteral("SELECT title, deleted_at FROM recipes WHERE id = '%1'").arg(id));
        if (row.isEmpty())
            return name + QStringLiteral(" lost recipe ") + id;
        if (!version.versions.contains(QPair<QString, bool>(row[0][0].toString(), row[0][1].isValid()))) {
            return name + QStringLiteral(" holds %1 as \"%2\" (trashed %3), its latest version is \"%4\" (trashed %5)")
                .arg(id, row[0][0].toString()).arg(row[0][1].isValid()).arg(version.versions.last().first)
                .arg(version.versions.last().second);
        }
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
    const int steps = sync_convergence_test::stepsFromEnvironment(150);
    sync_convergence_test::Convergence convergence(seed, steps);
    const QString failure = convergence.run();
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

INSTANTIATE_TEST_SUITE_P(CiSeeds, SyncConvergence, ::testing::Values(1u, 2u, 3u),
    [](const ::testing::TestParamInfo<quint32>& info) { return "Seed" + std::to_string(info.param); });

} // namespace quillmere
