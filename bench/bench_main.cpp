// Shared main of the benchmarks: a Qt application (some code under test needs an event loop,
// the page benchmarks need widgets, drawn offscreen), dressed in the app's theme, then Google
// Benchmark.
#include <benchmark/benchmark.h>

#include "theme/bundled_assets.h"
#include "theme/theme_applier.h"
#include "ui/widgets/cached_stamp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // As the app does at start-up: without it every bundled picture fails to load, and a view
    // that falls back for want of one costs what no user ever pays.
    quillmere::BundledAssets::registerSearchPaths();
    quillmere::BundledAssets::loadFonts();
    quillmere::reserveStampRoom();
    // The app's style, font, palette and style sheet, as start-up sets them: a widget measured
    // without the style sheet lays out and paints what no user sees, at another cost.
    quillmere::ThemeApplier theme(application);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
