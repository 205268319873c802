// One keystroke of the sub-recipe link page's search: the words of a 4-word query, then the
// list of 20,000 candidates filtered by them, beside the floor in the same run: one plain
// substring test per lower-cased title of the same list.
#include <benchmark/benchmark.h>

#include <QStringList>

#include "ui/screens/editor/link_candidate_list.h"
#include "ui/screens/editor/link_search.h"

using namespace quillmere;

namespace {

constexpr int k_titles = 20'000;

QList<Recipe> benchRecipes()
{
    static const QStringList first = {QStringLiteral("Thin-crust"), QStringLiteral("Sourdough"),
        QStringLiteral("Grandma's"), QStringLiteral("Quick"), QStringLiteral("Slow"), QStringLiteral("Spicy"),
        QStringLiteral("Smoky"), QStringLiteral("Classic")};
    static const QStringList second = {QStringLiteral("Pizza"), QStringLiteral("Tomato"), QStringLiteral("Basil"),
        QStringLiteral("Garlic"), QStringLiteral("Lemon"), QStringLiteral("Crème"), QStringLiteral("Chili")};
    static const QStringList third = {QStringLiteral("dough"), QStringLiteral("sauce"), QStringLiteral("pesto"),
        QStringLiteral("soup"), QStringLiteral("bread"), QStringLiteral("brûlée"), QStringLiteral("ragù")};
    QList<Recipe> recipes;
    recipes.reserve(k_titles);
    for (int i = 0; i < k_titles; ++i) {
        Recipe recipe;
        recipe.id = QStringLiteral("recipe_%1").arg(i);
        // The index picks the words like digits of a number: the first changes at every title, the
        // second every 8, the third every 56, so the 8 × 7 × 7 combinations repeat after 392
        // titles. Title 57 is "Sourdough Pizza sauce no. 57"; the number keeps the titles
        // distinct.
        recipe.title = first.at(i % first.size()) + QLatin1Char(' ') + second.at((i / 8) % second.size())
            + QLatin1Char(' ') + third.at((i / 56) % third.size()) + QStringLiteral(" no. %1").arg(i);
        recipes.append(recipe);
    }
    return recipes;
}

// Four words: thin, crust, pizza, dough.
const QString k_query = QStringLiteral("Thin-crust pizza dough (see recipe)");

void BM_LinkScreenFilter20k(benchmark::State& state)
{
    // Built ahead of the loop, so making the recipes and the list is not part of a keystroke's
    // time.
    const LinkCandidateList list(benchRecipes());
    for (auto _ : state) {
        const QStringList words = linkSearchWords(k_query);
        const QList<Recipe> shown = list.matching(words);
        benchmark::DoNotOptimize(shown.size());
    }
    // Searched once more outside the timing. The titles with all four words are those whose index
    // is a multiple of 392: 0 to 19,992, so 52 of them.
    state.counters["matches"] = double(list.matching(linkSearchWords(k_query)).size());
}
BENCHMARK(BM_LinkScreenFilter20k)->Unit(benchmark::kMicrosecond);

void BM_LinkScreenFilter20kFloor(benchmark::State& state)
{
    // Lower-cased before the loop, which leaves only the substring tests to be timed.
    QStringList lower;
    for (const Recipe& recipe : benchRecipes())
        lower.append(recipe.title.toLower());
    // Only "Thin-crust" holds this, one title in 8, so a pass finds 2,500 hits.
    const QString needle = QStringLiteral("thin");
    for (auto _ : state) {
        qsizetype hits = 0;
        for (const QString& title : std::as_const(lower))
            hits += title.contains(needle) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_LinkScreenFilter20kFloor)->Unit(benchmark::kMicrosecond);

} // namespace
