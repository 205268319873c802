/*
 * Times three small helpers that have no state in common here: formatting a date, parsing a
 * timestamp, and taking JSON from bytes to a value and back.
 */
#include <benchmark/benchmark.h>

#include "utils/iso8601.h"
#include "utils/json.h"
#include "utils/locale_dates.h"

using namespace quillmere;

// Recipe lists format one date per row: the cached formatter keeps this cheap.
static void BM_FormatSkeletonCached(benchmark::State& state)
{
    const QDateTime when(QDate(2026, 12, 15), QTime(18, 5), Qt::UTC);
    for (auto _ : state)
        benchmark::DoNotOptimize(formatSkeleton(when, u"yMMMd", u"de"));
}
BENCHMARK(BM_FormatSkeletonCached);

static void BM_ParseIso8601(benchmark::State& state)
{
    // The text has both a fraction and a zone offset, so the parser must handle each; it stands
    // for 07:30:00.250 UTC.
    for (auto _ : state)
        benchmark::DoNotOptimize(parseIso8601Ms(u"2026-12-15T09:30:00.250+02:00"));
}
BENCHMARK(BM_ParseIso8601);

// A sync page of a few hundred rows, parsed and written back.
static void BM_JsonRoundTrip(benchmark::State& state)
{
    // The rows are built and first written outside the loop, so an iteration is one parse and one
    // write.
    Json rows = Json::array();
    for (int i = 0; i < 300; ++i) {
        Json row = Json::object();
        row["id"] = "recipe_" + std::to_string(1'700'000'000'000LL + i);
        row["title"] = "Crème brûlée no. " + std::to_string(i);
        row["servings"] = 4;
        row["rating"] = 4.5;
        row["updatedAt"] = "2026-12-15T09:30:00.250Z";
        rows.push_back(row);
    }
    const QByteArray text = writeJson(rows);
    for (auto _ : state) {
        const JsonParseResult parsed = parseJson(QByteArrayView(text));
        benchmark::DoNotOptimize(writeJson(parsed.value));
    }
    // The text is counted once per iteration, although it is both read and written.
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_JsonRoundTrip);
