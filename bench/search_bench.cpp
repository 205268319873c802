// Search over the generated library of 100,000 recipes with 10 ingredients each. A keystroke is
// one computation of the search providers on a warm corpus (the worker barrier, the scoring on a
// pooled thread, the ranking of the head the page shows), over a typed sequence of prefixes, with
// the CPU time of all threads beside the wall time; its floor is a plain loop of
// QString::contains over the same folded titles, descriptions and ingredient names (held to 2x).
// Building the corpus is the two selects through the database layer with the folding; its floor
// is the same statements in plain sqlite3 calls, rows read by hand and the same texts folded
// (held to 1.5x). The corpus's memory is reported as the process's RSS growth while it is held.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QHash>

#include <malloc.h>
#include <time.h>

#include <qcoro/qcorotask.h>

#include "database/app_database.h"
#include "database/search_corpus.h"
#include "library_file.h"
#include "plain_sqlite_rows.h"
#include "providers/observable.h"
#include "providers/search_providers.h"
#include "services/search/search_corpus_cache.h"
#include "utils/accent_folding.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

const QString& library(int recipes)
{
    static QHash<int, QString> files;
    if (!files.contains(recipes))
        files.insert(recipes, bench::libraryFile({recipes, 10, 1, true, 0}));
    return files[recipes];
}

// A search typed letter by letter, then another, then an ingredient.
const QStringList& typedPrefixes()
{
    static const QStringList prefixes = [] {
        QStringList out;
        for (const QString& word : {QStringLiteral("creme brulee"), QStringLiteral("garlic"),
                 QStringLiteral("ingredient 7"), QStringLiteral("recipe 01234")}) {
            for (qsizetype n = 1; n <= word.size(); ++n)
                out.append(word.left(n));
        }
        return out;
    }();
    return prefixes;
}

long rssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// The CPU time of every thread of the process, in ms: the ranking runs on a pooled thread.
double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void waitForResults(const SearchProviders& search)
{
    while (search.searchResults().value().isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_SearchKeystroke(benchmark::State& state)
{
    SystemClock clock;
    AppDatabase db(library(int(state.range(0))), clock);
    Observable<std::optional<QString>> cookbook{QStringLiteral("starter")};
    SearchProviders search(db, cookbook);
    search.searchQuery().set(QStringLiteral("warm"));
    waitForResults(search);
    const QStringList& prefixes = typedPrefixes();
    qsizetype at = 0;
    qint64 results = 0;
    const double cpuBefore = processCpuMs();
    for (auto _ : state) {
        search.searchQuery().set(prefixes.at(at++ % prefixes.size()));
        waitForResults(search);
        results += search.searchResults().value().valueOrNull()->size();
    }
    state.counters["process_cpu_ms"] = benchmark::Counter(processCpuMs() - cpuBefore, benchmark::Counter::kAvgIterations);
    if (search.corpora().reads() != 1)
        state.SkipWithError("a keystroke read the cookbook again");
    state.counters["results"] = benchmark::Counter(double(results), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SearchKeystroke)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FoldedScanFloor(benchmark::State& state)
{
    SystemClock clock;
    std::vector<QString> titles;
    std::vector<QString> descriptions;
    std::vector<QString> names;
    {
        AppDatabase db(library(int(state.range(0))), clock);
        const auto corpus = QCoro::waitFor(SearchCorpus::read(db, QStringLiteral("starter")));
        for (const SearchCorpusEntry& entry : corpus->entries) {
            titles.push_back(entry.foldedTitle);
            descriptions.push_back(entry.foldedDescription);
            for (const QString& name : entry.foldedNames.split(QChar(SearchCorpus::kNameSeparator)))
                names.push_back(name);
        }
    }
    const QStringList& prefixes = typedPrefixes();
    qsizetype at = 0;
    qint64 found = 0;
    for (auto _ : state) {
        const QString key = foldAccents(prefixes.at(at++ % prefixes.size()));
        for (const QString& text : titles)
            found += text.contains(key);
        for (const QString& text : descriptions)
            found += text.contains(key);
        for (const QString& text : names)
            found += text.contains(key);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FoldedScanFloor)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchCorpusBuild(benchmark::State& state)
{
    SystemClock clock;
    AppDatabase db(library(int(state.range(0))), clock);
    QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
    malloc_trim(0);
    const long before = rssKb();
    std::shared_ptr<const SearchCorpus> held;
    long growth = 0;
    for (auto _ : state) {
        held.reset();
        held = QCoro::waitFor(SearchCorpus::read(db, QStringLiteral("starter")));
        state.PauseTiming();
        malloc_trim(0);
        growth = rssKb() - before;
        state.ResumeTiming();
    }
    state.counters["entries"] = double(held ? held->entries.size() : 0);
    state.counters["rss_growth_MB"] = double(growth) / 1024.0;
}
BENCHMARK(BM_SearchCorpusBuild)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

struct PlainEntry {
    RecipeSummary recipe;
    QString title;
    QString description;
    QString names;
};

void BM_SearchCorpusBuildFloor(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(library(int(state.range(0)))).constData(), &db);
    sqlite3_stmt* recipes = nullptr;
    sqlite3_stmt* names = nullptr;
    sqlite3_prepare16_v2(db, SearchCorpus::recipesSql().utf16(), -1, &recipes, nullptr);
    sqlite3_prepare16_v2(db, SearchCorpus::namesSql().utf16(), -1, &names, nullptr);
    size_t count = 0;
    for (auto _ : state) {
        std::vector<PlainEntry> entries;
        QHash<QString, int> indexOf;
        bench::bindText(recipes, 1, QStringLiteral("starter"));
        while (sqlite3_step(recipes) == SQLITE_ROW) {
            PlainEntry entry;
            entry.recipe = bench::plainSummary(recipes);
            entry.title = foldAccents(entry.recipe.title);
            entry.description = foldAccents(entry.recipe.description.value_or(QString()));
            indexOf.insert(entry.recipe.id, int(entries.size()));
            entries.push_back(std::move(entry));
        }
        sqlite3_reset(recipes);
        bench::bindText(names, 1, QStringLiteral("starter"));
        while (sqlite3_step(names) == SQLITE_ROW) {
            const int index = indexOf.value(bench::columnText(names, 0), -1);
            if (index < 0)
                continue;
            QString& joined = entries[size_t(index)].names;
            if (!joined.isEmpty())
                joined += QChar(SearchCorpus::kNameSeparator);
            joined += foldAccents(bench::columnText(names, 1));
        }
        sqlite3_reset(names);
        count = entries.size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = double(count);
    sqlite3_finalize(recipes);
    sqlite3_finalize(names);
    sqlite3_close(db);
}
BENCHMARK(BM_SearchCorpusBuildFloor)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
