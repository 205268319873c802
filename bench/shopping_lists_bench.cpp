// The shopping screen's list actions, offscreen, over a library of 20 lists holding 1,000 items,
// all of them on the current list: opening the list switcher to its painted sheet (budget
// 50 ms); exporting the current list as JSON to the written file (300 ms); and importing a
// 1,000-item file to the screen switched to the new list and painted (300 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "library_file.h"
#include "l10n/localization_scope.h"
#include "platform/memory_secure_store.h"
#include "platform/plugin_registry.h"
#include "platform/preference_store.h"
#include "platform/share_sheet_client.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "support/manual_ticker.h"
#include "ui/platform_plugins/share_sheet_plugin.h"
#include "ui/screens/shopping/shopping_list_actions.h"
#include "ui/screens/shopping/shopping_list_switcher_sheet.h"
#include "ui/screens/shopping/shopping_screen.h"
#include "ui/screens/shopping/shopping_item_model.h"
#include "ui/screens/shopping/shopping_sharing_flows.h"
#include "ui/widgets/adaptive_sheet.h"
#include "utils/clock.h"

#include <deque>

using namespace quillmere;

namespace {

// Each benchmark builds its own ListsScreen, a real shopping screen in an offscreen window over a
// generated library, and drives it through listActions(). Results arrive while events are pumped,
// so each timed step starts an action and spins until a visible sign of its end: sheet rows, a
// written file or a new current list. The untimed tail of each iteration then removes that sign,
// because a leftover would end the next wait at once.
constexpr int k_switcherListItems = 1000;

void spinLists(const std::function<bool()>& done)
{
    // The time limit keeps a pass from blocking until an event arrives, so the predicate is tested
    // again even when the queue is quiet. The export needs this, as a file can appear without any
    // event.
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// A screen over the library, with hand-driven timers and a share sheet that saves at once.
struct ListsScreen {
    // The order of the members is also the order of lifetimes. The window is destroyed first and
    // takes the screen with it, then the share sheet, its plugins, the tickers, the context and
    // last the folder with the files.
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    // A deque, because adding at its end leaves the earlier elements where they are. A vector
    // could move them and leave the BorrowedTickers pointing at old memory.
    std::deque<test::ManualTicker> tickers;
    PluginRegistry plugins;
    std::unique_ptr<ShareSheetClient> shareSheet;
    QWidget window;
    ShoppingScreen* screen = nullptr;
    int saved = 0;

    ListsScreen()
    {
        bench::LibraryShape shape;
        shape.recipes = 200;
        shape.ingredients = 2;
        shape.steps = 1;
        shape.shoppingLists = 20;
        shape.shoppingItems = k_switcherListItems;
        shape.currentListItems = k_switcherListItems;
        AppContext::Platform platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), bench::libraryFile(shape)};
        platform.picksFolder = dir.filePath(QStringLiteral("picks"));
        context = std::make_unique<AppContext>(std::move(platform));
        plugins.add(std::make_unique<ShareSheetPlugin>([this](const QString& name, QWidget*) -> std::optional<QString> {
            // The handler only counts the request and names the target path; it writes nothing
            // itself. A raised count therefore does not yet mean that the file exists.
            ++saved;
            return dir.filePath(name);
        }));
        shareSheet = std::make_unique<ShareSheetClient>(plugins);
        new LocalizationScope(&window);
        ShoppingScreenController::Parts parts = ShoppingScreenController::partsOf(*context);
        // Has to be replaced before the parts are moved into the screen. Nothing in this bench
        // ticks these timers, so no timed work of the controller falls into a measurement.
        parts.makeTimer = [this] {
            tickers.emplace_back();
            return std::unique_ptr<TickSource>(std::make_unique<test::BorrowedTicker>(tickers.back()));
        };
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        screen = new ShoppingScreen(*context, std::move(parts), &window);
        screen->sharing().setShareSheet(shareSheet.get());
        layout->addWidget(screen);
        window.resize(700, 900);
        window.show();
        spinLists([&] { return loaded(); });
        // The counts the switcher reads at opening.
        spinLists([&] { return context->database().shoppingListCounts().value().valueOrNull() != nullptr; });
    }
    // The item list may not have arrived yet, so it is tested before its size. An imported copy of
    // the 1,000 items passes the same test.
    bool loaded() const { return screen->controller().items() && screen->controller().items()->size() >= k_switcherListItems; }
    void closeSheets()
    {
        // The sheets are finished first, then their events run, and deferred deletes are flushed
        // last. If a closed sheet stayed a child of the window, the next findChild() could return
        // it and end the timed wait at once.
        for (AdaptiveSheet* sheet : window.findChildren<AdaptiveSheet*>())
            sheet->finish();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

void BM_ListSwitcherOpen(benchmark::State& state)
{
    ListsScreen s;
    QImage frame(s.window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        s.screen->listActions().showListSwitcher();
        ShoppingListSwitcherSheet* sheet = nullptr;
        // The pointer is looked up again on each pass, since the sheet may not exist yet. The 20
        // rows match the 20 lists of the library.
        spinLists([&] { return (sheet = s.window.findChild<ShoppingListSwitcherSheet*>()) && sheet->rowIds().size() >= 20; });
        s.window.render(&frame);
        state.PauseTiming();
        s.closeSheets();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ListSwitcherOpen)->Unit(benchmark::kMillisecond);

void BM_ExportJson1000(benchmark::State& state)
{
    ListsScreen s;
    const QString written = s.dir.filePath(QStringLiteral("shopping_list.json"));
    for (auto _ : state) {
        const int before = s.saved;
        auto exporting = s.screen->listActions().exportAs(QStringLiteral("json"));
        // Both signs are needed: the count shows that this round's export reached the share sheet,
        // and the file shows that something was written. In the first round the count must go from
        // 0 to 1.
        spinLists([&] { return s.saved > before && QFileInfo::exists(written); });
        state.PauseTiming();
        // Without the removal, the next round would find this file and stop waiting as soon as the
        // share sheet was asked.
        QFile::remove(written);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExportJson1000)->Unit(benchmark::kMillisecond);

void BM_ImportJson1000(benchmark::State& state)
{
    ListsScreen s;
    // The file the export writes, read back each round into a new list.
    const QString written = s.dir.filePath(QStringLiteral("shopping_list.json"));
    auto exporting = s.screen->listActions().exportAs(QStringLiteral("json"));
    spinLists([&] { return QFileInfo::exists(written); });
    const QString picked = s.dir.filePath(QStringLiteral("picked.json"));
    // Moved to a name of its own, so a later export to the usual name cannot overwrite the
    // import's source.
    QFile::rename(written, picked);
    // Stands in for the file dialog and answers at once, so no user is needed and no dialog time
    // is measured.
    s.screen->listActions().setPickJsonFile([picked](QWidget*) -> QCoro::Task<std::optional<QString>> { co_return picked; });
    const QString first = s.screen->controller().currentListId();
    QImage frame(s.window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const QString before = s.screen->controller().currentListId();
        auto importing = s.screen->listActions().importFromJsonFile();
        // The changed id is tested first: the list shown before the import also has 1,000 items
        // and would pass loaded() alone.
        spinLists([&] { return s.screen->controller().currentListId() != before && s.loaded(); });
        s.window.render(&frame);
        state.PauseTiming();
        // Only the selection goes back, so each import starts from the same list. Nothing here
        // deletes the imported list, which stays in the library.
        s.screen->controller().setCurrentList(first, QStringLiteral("back"));
        spinLists([&] { return s.loaded(); });
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportJson1000)->Unit(benchmark::kMillisecond);

} // namespace
