// The sync push over a library of 10,000 recipes (12 ingredients, 8 steps, 3 tags and a link
// each): a full collection with every chunk of 100 recipes serialised, beside the floor of the
// same rows read through plain sqlite3 statements into row structs, chunk by chunk, in one run.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "database/app_database.h"
#include "platform/preference_store.h"
#include "callgrind_section.h"
#include "plain_sqlite_rows.h"
#include "sync_bench_library.h"
#include "services/collab/collab_service.h"
#include "services/sync/push_payload_builder.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

// Gives the path of the generated library of one size. The first call builds it and later calls
// find it in the static map, so both benchmarks read the same rows. The directory is static too,
// which keeps the files in place until the process ends.
QString libraryFile(int recipes)
{
    static QTemporaryDir dir;
    static QHash<int, QString> files;
    if (const auto found = files.constFind(recipes); found != files.cend())
        return *found;
    const QString path = dir.filePath(QStringLiteral("push_%1.sqlite").arg(recipes));
    SystemClock clock;
    {
        // The first opening goes through the layer and waits for one statement, so the file is set
        // up before plain SQL fills it. The scope closes this connection before the raw one
        // writes.
        AppDatabase db(path, clock);
        QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
    }
    sqlite3* raw = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &raw);
    bench::execSql(raw, bench::syncLibrarySql(recipes));
    sqlite3_close(raw);
    // Recorded only once the file is filled, so a path found in the map leads to a library that
    // has been through every step.
    files.insert(recipes, path);
    return path;
}

// Plans once, then awaits the chunks one after another. Each chunk's bytes are released before the
// next is read, so one serialised chunk is held at a time. The builder is taken by reference and
// must live until the task ends, which the blocking wait in BM_PushPayloadBuild ensures.
QCoro::Task<qsizetype> buildAndSerialise(const PushPayloadBuilder& builder)
{
    auto planning = builder.plan(std::nullopt, {});
    const PushPlan plan = co_await planning;
    qsizetype bytes = 0;
    for (int chunk = 0; chunk < PushPayloadBuilder::chunkCount(plan); ++chunk) {
        auto reading = builder.recipeChunk(plan, chunk);
        const QByteArray recipes = co_await reading;
        bytes += recipes.size();
    }
    co_return bytes;
}

void BM_PushPayloadBuild(benchmark::State& state)
{
    const int recipes = int(state.range(0));
    SystemClock clock;
    AppDatabase db(libraryFile(recipes), clock);
    QTemporaryDir prefsDir;
    PreferenceStore preferences(prefsDir.filePath(QStringLiteral("preferences.ini")));
    CollabService collab(preferences);
    // Declared after the database and the collab service it is built from, so it is destroyed
    // before them.
    const PushPayloadBuilder builder(db, collab);
    // Gets the opening of the connection out of the way before the first timed pass.
    QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
    const bench::CallgrindSection counted(state, QStringLiteral("PushPayloadBuild/%1").arg(recipes));
    for (auto _ : state) {
        const qsizetype bytes = QCoro::waitFor(buildAndSerialise(builder));
        // A coarse check on the sum: 10,000 recipes must come to at least 10,000,000 bytes, an
        // average of 1,000 each.
        if (bytes < recipes * 1000)
            state.SkipWithError("the payload lost recipes");
        state.counters["bytes"] = double(bytes);
    }
}
BENCHMARK(BM_PushPayloadBuild)->Arg(10000)->Unit(benchmark::kMillisecond)->Apply([](benchmark::internal::Benchmark* b) {
    // Process CPU time counts the database worker as well as this thread, which mostly waits. Wall
    // time decides how many iterations run.
    b->MeasureProcessCPUTime()->UseRealTime();
    bench::fixIterationsUnderValgrind(b, 1);
});

// Reads by position, so the column order of SELECT * must match the member order of RecipeTag.
RecipeTag plainRecipeTag(sqlite3_stmt* s)
{
    return RecipeTag{QString(static_cast<const QChar*>(sqlite3_column_text16(s, 0)), sqlite3_column_bytes16(s, 0) / 2),
        QString(static_cast<const QChar*>(sqlite3_column_text16(s, 1)), sqlite3_column_bytes16(s, 1) / 2)};
}

QString text16(sqlite3_stmt* s, int i)
{
    // SQLite gives the length in bytes and QString wants UTF-16 units: "soup" is 8 bytes, so 4.
    // Pointer and length are both asked for in UTF-16, so no conversion to another encoding comes
    // between them. A NULL column gives a null string.
    return QString(static_cast<const QChar*>(sqlite3_column_text16(s, i)), sqlite3_column_bytes16(s, i) / 2);
}

RecipeLink plainRecipeLink(sqlite3_stmt* s)
{
    // The last column holds whole seconds, turned into the milliseconds QDateTime takes.
    return RecipeLink{text16(s, 0), text16(s, 1), text16(s, 2), sqlite3_column_double(s, 3), sqlite3_column_int64(s, 4),
        QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(s, 5) * 1000)};
}

// The floor: the recipe ids, then per chunk of 100 the recipes and each child table through one
// prepared statement each, rows read into the row types.
void BM_PushPayloadPlainReads(benchmark::State& state)
{
    const int recipes = int(state.range(0));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(libraryFile(recipes)).constData(), &db);
    const auto prepare = [db](const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    };
    sqlite3_stmt* ids = prepare("SELECT id FROM recipes ORDER BY rowid");
    // The ids arrive as one JSON array in one parameter, so the same prepared statement serves a
    // chunk of any length.
    sqlite3_stmt* recipeRows = prepare("SELECT * FROM recipes WHERE id IN (SELECT value FROM json_each(?))");
    sqlite3_stmt* ingredients = prepare(
        "SELECT * FROM ingredients WHERE recipe_id IN (SELECT value FROM json_each(?)) ORDER BY recipe_id, sort_order");
    sqlite3_stmt* steps = prepare(
        "SELECT * FROM steps WHERE recipe_id IN (SELECT value FROM json_each(?)) ORDER BY recipe_id, sort_order");
    sqlite3_stmt* tags = prepare(
        "SELECT * FROM recipe_tags WHERE recipe_id IN (SELECT value FROM json_each(?)) ORDER BY recipe_id, rowid");
    sqlite3_stmt* links = prepare("SELECT * FROM recipe_links WHERE source_recipe_id IN (SELECT value FROM json_each(?)) "
                                  "ORDER BY source_recipe_id, sort_order, rowid");
    const bench::CallgrindSection counted(state, QStringLiteral("PushPayloadPlainReads/%1").arg(recipes));
    for (auto _ : state) {
        QStringList all;
        while (sqlite3_step(ids) == SQLITE_ROW)
            all.append(text16(ids, 0));
        sqlite3_reset(ids);
        qsizetype rows = 0;
        for (qsizetype start = 0; start < all.size(); start += PushPayloadBuilder::chunkSize) {
            // Two ids become ["a","b"]. Nothing is escaped, so ids must hold no quotes or
            // backslashes.
            QString array = QStringLiteral("[\"") + all.mid(start, PushPayloadBuilder::chunkSize).join(QStringLiteral("\",\"")) +
                QStringLiteral("\"]");
            // SQLite refuses to bind to a statement that is still running, so each must be reset
            // again before the next chunk.
            for (sqlite3_stmt* s : {recipeRows, ingredients, steps, tags, links})
                bench::bindText(s, 1, array);
            rows += bench::plainRows(recipeRows, &bench::plainRecipe).size();
            rows += bench::plainRows(ingredients, &bench::plainIngredient).size();
            rows += bench::plainRows(steps, &bench::plainStep).size();
            rows += bench::plainRows(tags, &plainRecipeTag).size();
            rows += bench::plainRows(links, &plainRecipeLink).size();
        }
        // Each recipe accounts for 25 rows: itself, 12 ingredients, 8 steps, 3 tags and 1 link, so
        // 250,000 for 10,000 recipes.
        if (rows != qsizetype(recipes) * 25)
            state.SkipWithError("the floor lost rows");
    }
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // some.
    for (sqlite3_stmt* s : {ids, recipeRows, ingredients, steps, tags, links})
        sqlite3_finalize(s);
    sqlite3_close(db);
}
BENCHMARK(BM_PushPayloadPlainReads)->Arg(10000)->Unit(benchmark::kMillisecond)->Apply([](benchmark::internal::Benchmark* b) {
    b->MeasureProcessCPUTime()->UseRealTime();
    bench::fixIterationsUnderValgrind(b, 1);
});

} // namespace
