#include <benchmark/benchmark.h>

#include "callgrind_section.h"
#include "services/import/text/multi_recipe_text_splitter.h"
#include "services/import/text/structured_text_parser.h"
#include "utils/js_regexp.h"
#include "utils/js_string.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

// The structured text parser meets about fifty patterns per line; this runs it over a
// 10,000-line text made of real recipes (the fixture pages' reference records, each as title,
// "Ingredients", its lines, "Method", its steps) beside a floor that only splits the same text,
// trims each line and tests one pattern (the bullet marker). The ratio is the figure to watch.
namespace {

constexpr qsizetype kLines = 10000;

QStringList recipeBlock()
{
    QStringList block;
    QDirIterator it(QStringLiteral(QUILLMERE_FIXTURES_DIR "/web-pages"), {QStringLiteral("*.json")},
                    QDir::Files, QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext())
        paths.append(it.next());
    paths.sort();
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();
        block.append(record.value("title").toString());
        block.append(QStringLiteral("Ingredients"));
        for (const QJsonValue& line : record.value("ingredients").toArray())
            block.append(line.toString());
        block.append(QStringLiteral("Method"));
        for (const QJsonValue& line : record.value("instructions_list").toArray())
            block.append(line.toString());
    }
    return block;
}

const QString& benchText()
{
    static const QString text = [] {
        const QStringList block = recipeBlock();
        QStringList lines;
        lines.reserve(kLines);
        while (!block.isEmpty() && lines.size() < kLines)
            lines.append(block.mid(0, kLines - lines.size()));
        return lines.join(u'\n');
    }();
    return text;
}

void BM_ParseStructuredText(benchmark::State& state)
{
    const QString& text = benchText();
    // The patterns compile on first use, outside the counted loop.
    quillmere::StructuredTextParser::parseStructuredText(text);
    const quillmere::bench::CallgrindSection counted(state, QStringLiteral("ParseStructuredText"));
    for (auto _ : state) {
        const quillmere::ImportedRecipe recipe = quillmere::StructuredTextParser::parseStructuredText(text);
        benchmark::DoNotOptimize(recipe.ingredients.size());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ParseStructuredText)->Unit(benchmark::kMillisecond)->Apply([](auto* b) {
    quillmere::bench::fixIterationsUnderValgrind(b, 3);
});

void BM_SplitAndRegexFloor(benchmark::State& state)
{
    static const quillmere::JsRegExp bullet(u"^[\\-\\*•◦▪]\\s+");
    const QString& text = benchText();
    const quillmere::bench::CallgrindSection counted(state, QStringLiteral("SplitAndRegexFloor"));
    for (auto _ : state) {
        int matched = 0;
        for (const QString& line : text.split(u'\n'))
            matched += bullet.test(quillmere::jsTrim(line));
        benchmark::DoNotOptimize(matched);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_SplitAndRegexFloor)->Unit(benchmark::kMillisecond)->Apply([](auto* b) {
    quillmere::bench::fixIterationsUnderValgrind(b, 30);
});

// The multi-recipe split over the same text, then over it repeated ten times: items per second
// must stay flat from /10000 to /100000 (no step may grow with the square of lines or candidates),
// and /10000 sits within 40 times of the floor above. A bare "Ingredients" cannot start a recipe,
// so each recipe's header line here reads as a cookbook prints it, with its servings.
void BM_ParseOcrTextMulti(benchmark::State& state)
{
    const qsizetype lines = state.range(0);
    QString recipes10k = benchText();
    recipes10k.replace(QStringLiteral("\nIngredients\n"), QStringLiteral("\nIngredients (serves 4):\n"));
    QStringList copies;
    for (qsizetype i = 0; i < lines / kLines; ++i)
        copies.append(recipes10k);
    const QString text = copies.join(u'\n');
    qsizetype recipes = 0;
    const quillmere::bench::CallgrindSection counted(state, QStringLiteral("ParseOcrTextMulti/%1").arg(lines));
    for (auto _ : state) {
        recipes = quillmere::MultiRecipeTextSplitter::parseOcrTextMulti(text).size();
        benchmark::DoNotOptimize(recipes);
    }
    state.counters["recipes"] = double(recipes);
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_ParseOcrTextMulti)
    ->Arg(kLines)
    ->Arg(kLines * 10)
    ->Unit(benchmark::kMillisecond)
    ->Apply([](benchmark::internal::Benchmark* b) { quillmere::bench::fixIterationsUnderValgrind(b, 1); });

} // namespace
