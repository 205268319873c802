// The collaborative lists' channel: an answer of 500 items read and applied in one transaction
// into a library that holds their list (every other iteration renames them all, so each one
// writes), and an idle exchange's decision over 10 lists of 1,000 items, none changed since the
// push cursor, read by updated_at in SQL.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "database/app_database.h"
#include "database/sqlite_connection.h"
#include "services/collab/collab_changes.h"
#include "services/collab/collab_channel.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

// Milliseconds since the epoch for 2027-01-15T08:00:00.500Z, half a second after the answer's
// serverTime and 60.5 s after the items' updatedAt.
constexpr qint64 kStartedMs = 1'800'000'000'500;

// The ids depend on i alone, so two answers with different prefixes name the same rows. "lists"
// stays empty, so list_0 must already be in the library before the answer is applied.
QByteArray answerText(int items, const std::string& prefix)
{
    Json list = Json::array();
    for (int i = 0; i < items; ++i)
        list.push_back({{"id", "item_" + std::to_string(i)}, {"listId", "list_0"}, {"name", prefix + " " + std::to_string(i)},
            {"quantity", "2"}, {"unit", "kg"}, {"isChecked", i % 3 == 0}, {"note", nullptr}, {"sortOrder", i},
            {"updatedAt", "2027-01-15T07:59:00.000Z"}});
    return writeJson(Json{{"lists", Json::array()}, {"items", std::move(list)}, {"serverTime", "2027-01-15T08:00:00.000000Z"}});
}

QTemporaryDir& benchDir()
{
    // Made on first use and removed at exit, so a database file stays in place when the library
    // calls a benchmark function again with more iterations.
    static QTemporaryDir dir;
    return dir;
}

void BM_CollabApplyPull(benchmark::State& state)
{
    const int items = int(state.range(0));
    // Both texts are built before the loop, so only reading and applying them is timed.
    const QByteArray texts[2] = {answerText(items, "Milk"), answerText(items, "Oat milk")};
    SystemClock clock;
    AppDatabase db(benchDir().filePath(QStringLiteral("collab_apply.sqlite")), clock);
    QCoro::waitFor(db.customStatement(QStringLiteral(
        "INSERT OR REPLACE INTO shopping_lists (id, name, created_at, updated_at) VALUES ('list_0', 'Weekly', 1, 1)")));
    // Kept across the runs the library makes over the same file, so each iteration renames.
    static int turn = 0;
    for (auto _ : state) {
        // As turn is not reset, a run starts with the text the last one did not apply: after a run
        // of one iteration ("Milk"), the next begins with "Oat milk".
        const QByteArray& text = texts[turn++ % 2];
        // The job holds text by reference, which works because waitFor returns only once the job
        // is done.
        std::function<qint64(SqliteConnection&)> job = [&text](SqliteConnection& c) {
            const Json answer = parseJson(QByteArrayView(text)).value;
            qint64 count = 0;
            c.runInTransaction([&] { count = CollabChannel::applyServer(c, answer, kStartedMs); });
            return count;
        };
        const qint64 applied = QCoro::waitFor(db.run(std::move(job)));
        // A smaller count would mean that some rows were not written, and the time would then be
        // that of a cheaper job.
        if (applied != items)
            state.SkipWithError(("the apply wrote " + std::to_string(applied) + " items").c_str());
    }
}
BENCHMARK(BM_CollabApplyPull)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CollabIdleExchange(benchmark::State& state)
{
    SystemClock clock;
    AppDatabase db(benchDir().filePath(QStringLiteral("collab_idle.sqlite")), clock);
    QCoro::waitFor(db.customStatement(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 10) "
        "INSERT OR REPLACE INTO shopping_lists (id, name, created_at, updated_at) SELECT 'list_' || i, 'List ' || i, 1, 1700000000 FROM n")));
    // i runs from 0 to 9999, and i % 10 deals the items out evenly: list_3 gets item_3, item_13
    // and so on up to item_9993, 1,000 in all.
    QCoro::waitFor(db.customStatement(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 10000) "
        "INSERT OR REPLACE INTO shopping_list_items (id, list_id, name, sort_order, created_at, updated_at) "
        "SELECT 'item_' || i, 'list_' || (i % 10), 'Item ' || i, i, 1, 1700000000 FROM n")));
    QStringList lists;
    for (int i = 0; i < 10; ++i)
        lists.append(QStringLiteral("list_%1").arg(i));
    for (auto _ : state) {
        std::function<bool(SqliteConnection&)> job = [&lists](SqliteConnection& c) {
            // The cursor is 100 above the updated_at given to each item and list, so an empty
            // result is the right answer.
            return CollabChanges::collect(c, lists, 1'700'000'100).empty();
        };
        if (!QCoro::waitFor(db.run(std::move(job))))
            state.SkipWithError("rows counted as changed");
    }
}
BENCHMARK(BM_CollabIdleExchange)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
