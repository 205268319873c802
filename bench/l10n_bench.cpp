/*
 * Times reading a plural text, reading a fixed text, and finding the catalogue itself; the first
 * two look their catalogue up before the loop.
 */
#include <benchmark/benchmark.h>

#include "l10n/app_localizations_delegate.h"

// Lists and cards read count texts for every visible row; these keep an eye on that path.
static void BM_CataloguePluralText(benchmark::State& state)
{
    // Russian chooses its plural form by the last digits. The count runs from 1 to 199 and then 0,
    // so 1, 2, 5, 11 and 21 all come up.
    const auto ru = quillmere::lookupAppLocalizations(quillmere::AppLocale(QStringLiteral("ru")));
    qint64 count = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ru->countIngredients(++count % 200));
}
BENCHMARK(BM_CataloguePluralText);

static void BM_CataloguePlainText(benchmark::State& state)
{
    const auto de = quillmere::lookupAppLocalizations(quillmere::AppLocale(QStringLiteral("de")));
    for (auto _ : state)
        benchmark::DoNotOptimize(de->actionCancel());
}
BENCHMARK(BM_CataloguePlainText);

static void BM_CatalogueLookup(benchmark::State& state)
{
    const quillmere::AppLocale locale = quillmere::AppLocale::fromName(u"pt_BR");
    for (auto _ : state)
        benchmark::DoNotOptimize(quillmere::lookupAppLocalizations(locale));
}
BENCHMARK(BM_CatalogueLookup);
