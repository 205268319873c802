#include <benchmark/benchmark.h>

#include "services/import/web/html_document.h"
#include "services/import/web/page_recipe_extractor.h"
#include "fixture_pages.h"

#include <gumbo.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

namespace {

struct Pages {
    QList<QString> texts;
    QList<QByteArray> utf8;
    qint64 bytes = 0;
};

// Every fixture page, decoded once up front: decoding belongs to fetching, not to extraction.
const Pages& fixturePages()
{
    static const Pages pages = [] {
        Pages loaded;
        for (const QByteArray& bytes : quillmere::bench::fixturePageBytes()) {
            loaded.bytes += bytes.size();
            loaded.texts.append(QString::fromUtf8(bytes));
            loaded.utf8.append(bytes);
        }
        return loaded;
    }();
    return pages;
}

} // namespace

// The offline extraction of every real fixture page (HTML parse, JSON-LD, microdata, recipe-card
// selectors, best picture, course and category). bench/compare_page_extraction.sh runs the same
// pages through another extractor and prints the ratio.
static void BM_ExtractFixturePages(benchmark::State& state)
{
    const Pages& pages = fixturePages();
    if (pages.texts.isEmpty()) {
        state.SkipWithError("no fixture pages found");
        return;
    }
    for (auto _ : state)
        for (const QString& page : pages.texts)
            benchmark::DoNotOptimize(quillmere::PageRecipeExtractor::extract(page).recipe);
    state.SetBytesProcessed(state.iterations() * pages.bytes);
    state.counters["pages/s"] = benchmark::Counter(double(state.iterations() * pages.texts.size()),
                                                   benchmark::Counter::kIsRate);
    state.counters["pages"] = double(pages.texts.size());
}
BENCHMARK(BM_ExtractFixturePages)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Page by page: the median and the slowest page's time to a record, each page read five
// times and its fastest time kept (the machine's other work only ever adds).
static void BM_ExtractFixturePageMedian(benchmark::State& state)
{
    const Pages& pages = fixturePages();
    std::vector<double> perPage;
    for (auto _ : state) {
        perPage.clear();
        for (const QString& page : pages.texts) {
            double best = std::numeric_limits<double>::max();
            for (int run = 0; run < 5; ++run) {
                const auto start = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(quillmere::PageRecipeExtractor::extract(page).recipe);
                best = std::min(best, std::chrono::duration<double, std::milli>(
                                          std::chrono::steady_clock::now() - start).count());
            }
            perPage.push_back(best);
        }
    }
    std::sort(perPage.begin(), perPage.end());
    state.counters["median_ms"] = perPage.empty() ? 0.0 : perPage[perPage.size() / 2];
    state.counters["slowest_ms"] = perPage.empty() ? 0.0 : perPage.back();
}
BENCHMARK(BM_ExtractFixturePageMedian)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same pages through the tree path only, as pages without a usable JSON-LD recipe take it.
static void BM_ExtractFixturePagesWithTree(benchmark::State& state)
{
    const Pages& pages = fixturePages();
    for (auto _ : state)
        for (const QString& page : pages.texts)
            benchmark::DoNotOptimize(quillmere::PageRecipeExtractor::extractFromTree(page).recipe);
    state.counters["pages/s"] = benchmark::Counter(double(state.iterations() * pages.texts.size()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExtractFixturePagesWithTree)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The floor of the tree path: gumbo building the tree of each page from its bytes, nothing read.
static void BM_GumboBareParseFixturePages(benchmark::State& state)
{
    const Pages& pages = fixturePages();
    for (auto _ : state)
        for (const QByteArray& page : pages.utf8) {
            GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, page.constData(),
                                                           std::size_t(page.size()));
            benchmark::DoNotOptimize(output);
            gumbo_destroy_output(&kGumboDefaultOptions, output);
        }
    state.counters["pages/s"] = benchmark::Counter(double(state.iterations() * pages.texts.size()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GumboBareParseFixturePages)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A hostile page: a recipe's script, then one tag of 100,000 attributes. The tokenizer compares
// each attribute name with the tag's earlier ones, so parsing it whole takes minutes; the parse
// is cut before the tag.
static void BM_ParsePageWithOneWideTag(benchmark::State& state)
{
    static const QString page = [] {
        QString html = QStringLiteral(
            R"(<script type="application/ld+json">{"@type": "Recipe", "name": "Soup"}</script><div)");
        for (int i = 0; i < 100'000; ++i)
            html += QStringLiteral(" a") + QString::number(i);
        return html + u'>';
    }();
    for (auto _ : state) {
        const quillmere::HtmlDocument document(page);
        benchmark::DoNotOptimize(document.wasTruncated());
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}
BENCHMARK(BM_ParsePageWithOneWideTag)->Unit(benchmark::kMillisecond);
