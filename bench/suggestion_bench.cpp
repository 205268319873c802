#include <benchmark/benchmark.h>

#include "peak_rss.h"

#include "services/ingredients/ingredient_suggestion_service.h"
#include "utils/accent_folding.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

// Suggestions per keystroke over the whole bundled index, against a plain linear scan of the same
// names (fold each name, test whether it contains the typed text) as the yardstick.

namespace {

using quillmere::IngredientSuggestionService;

// What the user types, one keystroke at a time.
const QStringList kTyped = {QStringLiteral("chicken breast"), QStringLiteral("2 cups flour"), QStringLiteral("parm"), QStringLiteral("crème"),
    QStringLiteral("spring onion"), QStringLiteral("xyz")};

QStringList keystrokes()
{
    QStringList out;
    for (const QString& word : kTyped) {
        for (qsizetype n = 1; n <= word.size(); ++n)
            out.append(word.left(n));
    }
    return out;
}

IngredientSuggestionService& loadedService()
{
    static IngredientSuggestionService* service = [] {
        auto* s = new IngredientSuggestionService(
            QStringLiteral(QUILLMERE_SOURCE_DIR "/assets/data/common_ingredients.json"),
            QStringLiteral(QUILLMERE_SOURCE_DIR "/assets/data/grocery_items.json"));
        QCoro::waitFor(s->load());
        return s;
    }();
    return *service;
}

void BM_SuggestPerKeystroke(benchmark::State& state)
{
    IngredientSuggestionService& service = loadedService();
    const QStringList typed = keystrokes();
    for (auto _ : state) {
        for (const QString& query : typed)
            benchmark::DoNotOptimize(service.search(query, 20));
    }
    state.SetItemsProcessed(state.iterations() * typed.size());
    state.counters["index"] = double(service.entries().size());
}
BENCHMARK(BM_SuggestPerKeystroke)->Unit(benchmark::kMicrosecond);

void BM_LinearScanPerKeystroke(benchmark::State& state)
{
    IngredientSuggestionService& service = loadedService();
    QStringList names;
    for (const auto& entry : service.entries())
        names.append(entry.name);
    const QStringList typed = keystrokes();
    for (auto _ : state) {
        for (const QString& query : typed) {
            const QString folded = quillmere::foldAccents(query);
            QStringList hits;
            for (const QString& name : names) {
                if (quillmere::foldAccents(name).contains(folded))
                    hits.append(name);
            }
            benchmark::DoNotOptimize(hits);
        }
    }
    state.SetItemsProcessed(state.iterations() * typed.size());
}
BENCHMARK(BM_LinearScanPerKeystroke)->Unit(benchmark::kMicrosecond);

// Building the index: the grocery list alone (the index before the food list joined it) against
// the grocery list with the USDA food list, as the app loads it now.
// With the peak memory of the loads over what the process held before (start-up counts it).
void loadIndex(benchmark::State& state, const QString& assetPath, const QString& groceryPath)
{
    qsizetype size = 0;
    const quillmere::bench::PeakRss peak;
    for (auto _ : state) {
        IngredientSuggestionService service(assetPath, groceryPath);
        QCoro::waitFor(service.load());
        size = service.entries().size();
    }
    peak.report(state);
    state.counters["index"] = double(size);
}

void BM_LoadIndexGroceryListOnly(benchmark::State& state)
{
    static const QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.json"));
    QFile file(empty);
    if (file.open(QIODevice::WriteOnly))
        file.write("[]");
    file.close();
    loadIndex(state, QStringLiteral(QUILLMERE_SOURCE_DIR "/assets/data/grocery_items.json"), empty);
}
BENCHMARK(BM_LoadIndexGroceryListOnly)->Unit(benchmark::kMillisecond);

void BM_LoadIndexWithFoodList(benchmark::State& state)
{
    loadIndex(state, QStringLiteral(QUILLMERE_SOURCE_DIR "/assets/data/common_ingredients.json"),
        QStringLiteral(QUILLMERE_SOURCE_DIR "/assets/data/grocery_items.json"));
}
BENCHMARK(BM_LoadIndexWithFoodList)->Unit(benchmark::kMillisecond);

} // namespace
