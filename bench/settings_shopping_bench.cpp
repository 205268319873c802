// The shopping pages of the settings, offscreen on a library with 1,000 learned ingredient
// mappings and a pantry of 300 names: one typed character in the mappings search to the
// repainted tab, one dropped aisle to the repainted list (its one transaction and the reload
// included), and opening the pantry page to its first painted screenful.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "database/app_database.h"
#include "platform/memory_secure_store.h"
#include "plain_sqlite_rows.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "services/shopping/pantry_service.h"
#include "ui/screens/settings/ingredient_mappings_model.h"
#include "ui/screens/settings/ingredient_mappings_tab.h"
#include "ui/screens/settings/pantry_screen.h"
#include "ui/screens/settings/shopping_categories_model.h"
#include "ui/screens/settings/shopping_categories_tab.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

// The fill loops in ShoppingLibrary take their sizes from here, and BM_PantryOpen compares its
// rows with k_pantryNames, so a changed count needs no second edit.
constexpr int k_mappingOverrides = 1000;
constexpr int k_pantryNames = 300;
constexpr int k_pageWidth = 820;
constexpr int k_pageHeight = 800;

// dir is declared before context, so it is destroyed after it: the directory is removed only once
// the context working on files in it is gone.
struct ShoppingLibrary {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;

    ShoppingLibrary()
    {
        const QString database = dir.filePath(QStringLiteral("quillmere.sqlite"));
        context = std::make_unique<AppContext>(AppContext::Platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), database});
        // Waiting for one trivial select makes the layer open the file first. The raw INSERT below
        // needs its table to exist, and nothing else in this constructor would create it.
        QCoro::waitFor(context->database().database().customSelect(QStringLiteral("SELECT 1")));

        sqlite3* raw = nullptr;
        sqlite3_open(QFile::encodeName(database).constData(), &raw);
        // One transaction holds the 1,000 inserts; without it SQLite would commit each row
        // separately and the setup would be far slower.
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(raw, "INSERT INTO user_ingredient_mappings (ingredient, shopping_category_id) VALUES (?, ?)", -1,
            &insert, nullptr);
        const QStringList aisles{QStringLiteral("produce"), QStringLiteral("dairy"), QStringLiteral("snacks"),
            QStringLiteral("spices")};
        // Names are distinct and the aisles take turns: 0 goes to produce, 1 to dairy, 5 to dairy
        // again, which gives 250 mappings per aisle.
        for (int i = 0; i < k_mappingOverrides; ++i) {
            bench::bindText(insert, 1, QStringLiteral("learned ingredient %1").arg(i));
            bench::bindText(insert, 2, aisles.at(i % aisles.size()));
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        // The statement goes before the connection, since sqlite3_close refuses to close while one
        // is still prepared.
        sqlite3_finalize(insert);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(raw);

        QStringList names;
        // Padding to three digits turns 7 into "pantry name 007", so sorting by text gives the
        // same order as sorting by number.
        for (int i = 0; i < k_pantryNames; ++i)
            names.append(QStringLiteral("pantry name %1").arg(i, 3, 10, QLatin1Char('0')));
        (void)context->pantry().addItems(names);
    }
};

// Built on the first call and then shared by the three benchmarks, so what one of them stores is
// seen by the next. Each calls it before its loop, which keeps the filling out of the timing.
ShoppingLibrary& shoppingLibrary()
{
    static ShoppingLibrary made;
    return made;
}

// Runs this thread's events until done() holds, or gives up after 10 seconds. The condition is
// tested before the clock, so one that comes true in the last round still counts as success, and
// one that already holds returns without running events.
template <typename Done>
bool spinUntil(Done done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 10'000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

void BM_MappingsKeystroke(benchmark::State& state)
{
    ShoppingLibrary& lib = shoppingLibrary();
    QWidget host;
    host.resize(k_pageWidth, k_pageHeight);
    auto* column = new QVBoxLayout(&host);
    auto* tab = new IngredientMappingsTab(*lib.context, &host);
    column->addWidget(tab);
    if (!spinUntil([&] { return tab->hasLoaded(); }))
        state.SkipWithError("the mappings never loaded");
    QImage canvas(k_pageWidth, k_pageHeight, QImage::Format_ARGB32_Premultiplied);
    // One character more or less each time, as typing and deleting would give.
    const QStringList queries{QStringLiteral("c"), QStringLiteral("ch"), QStringLiteral("chi"), QStringLiteral("ch")};
    int next = 0;
    for (auto _ : state) {
        // The step from the last query back to the first is also one character, "ch" to "c". No
        // two neighbours are equal, which matters because QLineEdit signals a change only when the
        // text differs.
        tab->searchField()->setText(queries.at(next++ % queries.size()));
        canvas.fill(Qt::transparent);
        host.render(&canvas);
    }
    if (tab->model()->rowCount() == 0)
        state.SkipWithError("the search found nothing");
}
BENCHMARK(BM_MappingsKeystroke)->Unit(benchmark::kMillisecond);

void BM_CategoryReorder(benchmark::State& state)
{
    ShoppingLibrary& lib = shoppingLibrary();
    QWidget host;
    host.resize(k_pageWidth, k_pageHeight);
    auto* column = new QVBoxLayout(&host);
    auto* tab = new ShoppingCategoriesTab(*lib.context, &host);
    column->addWidget(tab);
    if (!spinUntil([&] { return !tab->isLoading(); }))
        state.SkipWithError("the aisles never loaded");
    QImage canvas(k_pageWidth, k_pageHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Read before the move, so that a reload finishing early is still counted as new; read
        // afterwards, it could leave the wait below running to its time limit.
        const int loads = tab->loadsFinished();
        // Qt counts the destination before the row is taken out, so A B C D becomes B C A D. Three
        // passes restore the first order, and each pass is a real change.
        tab->model()->moveRow({}, 0, {}, 3);
        if (!spinUntil([&] { return tab->loadsFinished() > loads; }))
            state.SkipWithError("the reorder never came back");
        canvas.fill(Qt::transparent);
        host.render(&canvas);
    }
}
BENCHMARK(BM_CategoryReorder)->Unit(benchmark::kMillisecond);

void BM_PantryOpen(benchmark::State& state)
{
    ShoppingLibrary& lib = shoppingLibrary();
    QImage canvas(k_pageWidth, k_pageHeight, QImage::Format_ARGB32_Premultiplied);
    // The page is built and destroyed inside the loop, so both are timed along with the paint. No
    // events are awaited: the names have to be in rows() by the end of the render.
    for (auto _ : state) {
        QWidget host;
        host.resize(k_pageWidth, k_pageHeight);
        auto* column = new QVBoxLayout(&host);
        auto* page = new PantryScreen(*lib.context, &host);
        column->addWidget(page);
        canvas.fill(Qt::transparent);
        host.render(&canvas);
        if (page->rows().size() != k_pantryNames)
            state.SkipWithError("the pantry lost names");
    }
}
BENCHMARK(BM_PantryOpen)->Unit(benchmark::kMillisecond);

} // namespace
