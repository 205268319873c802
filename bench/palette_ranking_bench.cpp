/*
 * Times palette ranking against a plain scan, and separately the building of the title index that
 * ranking reads. The titles and commands are made on first use and then shared, so the benchmarks
 * work on identical data. A pass of either typing benchmark covers the whole list of keystrokes,
 * so its time is for all of them together, while the items rate counts single keystrokes.
 */
#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QStringList>

#include "services/palette/palette_ranking.h"

// The command palette's ranking per keystroke over a library of 10,000 recipes, beside the
// yardstick of a plain case-insensitive substring scan of the same titles. Both run the six
// keystrokes of typing "chicken"'s first letters; titles mix accented and plain words.

namespace {

using quillmere::PaletteCommandText;
using quillmere::RecipeTitleIndex;

// Built once, inside the initializer of a static, and returned by reference so that callers do not
// copy 10,000 strings.
const QList<QString>& titles()
{
    static const QList<QString> list = [] {
        // A fixed seed gives the same titles on every run, which keeps timings comparable.
        QRandomGenerator random(11);
        const QStringList words{QStringLiteral("chicken"), QStringLiteral("crème"), QStringLiteral("brûlée"),
            QStringLiteral("tomato"), QStringLiteral("soup"), QStringLiteral("pasta"), QStringLiteral("stir-fried"),
            QStringLiteral("noodles"), QStringLiteral("lemon"), QStringLiteral("cake"), QStringLiteral("jalapeño"),
            QStringLiteral("poppers"), QStringLiteral("pad"), QStringLiteral("thai"), QStringLiteral("crêpes"),
            QStringLiteral("spinach"), QStringLiteral("curry"), QStringLiteral("chickpea"), QStringLiteral("salad"),
            QStringLiteral("roasted"), QStringLiteral("vegetables"), QStringLiteral("Grandma's"), QStringLiteral("best")};
        QList<QString> out;
        for (int i = 0; i < 10000; ++i) {
            QStringList title;
            // The bound is exclusive, so this draws 0 to 3 and a title has two to five words; a
            // word may repeat.
            for (int n = 2 + random.bounded(4); n > 0; --n)
                title << words[random.bounded(words.size())];
            // Capitalizes the first letter only, so "crème soup" becomes "Crème soup" and the scan
            // has case to ignore.
            title.first()[0] = title.first()[0].toUpper();
            out << title.join(u' ');
        }
        return out;
    }();
    return list;
}

// Twenty commands in three shapes: ten with a title alone, one with its own subtitle and keywords,
// and nine sharing filler text, so the extra fields are present in half of the rows.
const QList<PaletteCommandText>& commands()
{
    static const QList<PaletteCommandText> list = [] {
        QList<PaletteCommandText> out;
        for (const char* title : {"Home", "All recipes", "Favorites", "Cookbooks", "Planner", "Shopping", "Community",
                 "Settings", "Help", "New recipe"})
            out << PaletteCommandText{QString::fromLatin1(title), {}, {}};
        out << PaletteCommandText{QStringLiteral("Import Recipe"), QStringLiteral("From a link, photo, or file"),
            QStringLiteral("url link photo file paste")};
        for (const char* title : {"Scan a cookbook barcode", "Join with invite link", "Search with filters",
                 "Toggle light / dark", "Appearance", "Toggle sidebar", "Keyboard shortcuts", "Transfer Data",
                 "Read our import guides"})
            out << PaletteCommandText{QString::fromLatin1(title), QStringLiteral("a subtitle"), QStringLiteral("some keywords")};
        return out;
    }();
    return list;
}

// Growing prefixes: "chick" still fits both "chicken" and "chickpea", while "chicke" leaves only
// the first.
const QStringList kKeystrokes{QStringLiteral("c"), QStringLiteral("ch"), QStringLiteral("chi"), QStringLiteral("chic"),
    QStringLiteral("chick"), QStringLiteral("chicke")};

void BM_PaletteSubstringScanYardstick(benchmark::State& state)
{
    const QList<QString>& all = titles();
    for (auto _ : state) {
        for (const QString& query : kKeystrokes) {
            int found = 0;
            // Goes through every title for every keystroke, with no early exit and nothing kept
            // from the shorter query.
            for (const QString& title : all)
                found += title.contains(query, Qt::CaseInsensitive) ? 1 : 0;
            benchmark::DoNotOptimize(found);
        }
    }
    state.SetItemsProcessed(state.iterations() * kKeystrokes.size());
}
BENCHMARK(BM_PaletteSubstringScanYardstick)->Unit(benchmark::kMillisecond);

void BM_PaletteRankingPerKeystroke(benchmark::State& state)
{
    // Built outside the loop, so the keystroke figure leaves out the index cost.
    const RecipeTitleIndex index(titles());
    for (auto _ : state) {
        for (const QString& query : kKeystrokes)
            benchmark::DoNotOptimize(quillmere::arrangePaletteRows(query, commands(), 5, index));
    }
    state.SetItemsProcessed(state.iterations() * kKeystrokes.size());
}
BENCHMARK(BM_PaletteRankingPerKeystroke)->Unit(benchmark::kMillisecond);

// Once per opening of the palette, not per keystroke.
void BM_PaletteTitleIndexBuild(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RecipeTitleIndex(titles()));
}
BENCHMARK(BM_PaletteTitleIndexBuild)->Unit(benchmark::kMillisecond);

} // namespace
