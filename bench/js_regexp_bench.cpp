/*
 * Runs one pattern over the same lines through two regular expression classes, and times building
 * ours separately. Both matching benchmarks share one helper that makes the lines before the clock
 * starts, so only the matcher passed in differs between them.
 */
#include <benchmark/benchmark.h>

#include "utils/js_regexp.h"

#include <QRegularExpression>
#include <QStringList>

// Ingredient-line parsing runs the amount and unit patterns over every line of every imported
// recipe; this compares our translation with QRegularExpression on the same case-insensitive
// pattern over 10,000 lines.
namespace {

using quillmere::JsRegExp;

// The amount is optional but the unit is not, and longer amount forms come first so that "1 1/2"
// is taken whole. The word boundary matters for short units: "8 large eggs, beaten" does not
// match, because the "l" is followed by another letter.
const QString kUnitLinePattern = QStringLiteral(
    "^(\\d+\\s+\\d+\\s*/\\s*\\d+|\\d+\\.\\d+|\\d+\\s*/\\s*\\d+|\\d+\\s*[½¼¾⅓⅔]?)?\\s*"
    "(cups?|c\\.?|tbsps?|tablespoons?|tsps?|teaspoons?|ozs?|ounces?|lbs?|g|grams?|kg|ml|l|"
    "pinch|cloves?|tazas?|cucharadas?|esslöffel|el|teelöffel|tl|prise|köpfe?|stück)\\b\\.?\\s*(.*)$");

QStringList ingredientLines()
{
    const QStringList shapes = {
        QStringLiteral("%1 1/2 cups flour"),      QStringLiteral("%1 Tbsp. olive oil"),
        QStringLiteral("%1½ tsp salt"),           QStringLiteral("%1 tazas de harina"),
        QStringLiteral("%1 EL Öl"),               QStringLiteral("%1 Köpfe Knoblauch"),
        QStringLiteral("%1.25 kg potatoes"),      QStringLiteral("%1 large eggs, beaten"),
        QStringLiteral("Pinch of salt"),          QStringLiteral("freshly ground black pepper"),
    };
    QStringList lines;
    lines.reserve(10000);
    for (int i = 0; i < 10000; ++i) {
        const QString& shape = shapes[i % shapes.size()];
        lines << (shape.contains(u'%') ? shape.arg(i % 97 + 1) : shape);
    }
    return lines;
}

// Runs `matches` over every line once per iteration.
template <typename Matcher>
void matchLines(benchmark::State& state, const Matcher& matches)
{
    const QStringList lines = ingredientLines();
    for (auto _ : state) {
        // Adding up the results gives every match a use, so the compiler cannot drop the calls.
        int matched = 0;
        for (const QString& line : lines)
            matched += matches(line);
        benchmark::DoNotOptimize(matched);
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
}

void BM_JsRegExpIngredientLines(benchmark::State& state)
{
    // Static, so the pattern object is built once outside the timed loop, and the lambda can use
    // it without a capture.
    static const JsRegExp re(kUnitLinePattern, JsRegExp::IgnoreCase);
    matchLines(state, [](const QString& line) { return re.exec(line).has_value(); });
}
BENCHMARK(BM_JsRegExpIngredientLines)->Unit(benchmark::kMillisecond);

void BM_QRegularExpressionIngredientLines(benchmark::State& state)
{
    static const QRegularExpression re(kUnitLinePattern, QRegularExpression::CaseInsensitiveOption);
    matchLines(state, [](const QString& line) { return re.match(line).hasMatch(); });
}
BENCHMARK(BM_QRegularExpressionIngredientLines)->Unit(benchmark::kMillisecond);

void BM_JsRegExpCompile(benchmark::State& state)
{
    // A fresh object in each iteration, so no iteration can use the one before it.
    for (auto _ : state) {
        const JsRegExp re(kUnitLinePattern, JsRegExp::IgnoreCase);
        benchmark::DoNotOptimize(re.isValid());
    }
}
BENCHMARK(BM_JsRegExpCompile)->Unit(benchmark::kMicrosecond);

} // namespace
