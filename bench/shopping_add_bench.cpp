// The shopping add page, offscreen, with the whole suggestion index loaded: a typed character
// to the repainted suggestions (budget 16 ms); and 200 pasted lines, a quarter of them merging,
// added to a list of 1,000 items as one job on the database worker, from Add to the repainted
// list (budget 250 ms), with the window's event loop answering throughout.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "library_file.h"
#include "database/shopping_dao.h"
#include "l10n/localization_scope.h"
#include "platform/memory_secure_store.h"
#include "platform/preference_store.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "services/ingredients/ingredient_suggestion_service.h"
#include "ui/screens/shopping/add_item_page.h"
#include "ui/screens/shopping/shopping_item_model.h"
#include "ui/screens/shopping/shopping_screen.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

constexpr int k_addBenchItems = 1000;

std::unique_ptr<AppContext> addBenchContext(QTemporaryDir& dir)
{
    bench::LibraryShape shape;
    shape.recipes = 200;
    shape.ingredients = 2;
    shape.steps = 1;
    shape.shoppingLists = 2;
    shape.shoppingItems = k_addBenchItems + 10;
    shape.currentListItems = k_addBenchItems;
    AppContext::Platform platform{std::make_unique<SystemClock>(),
        std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
        std::make_unique<MemorySecureStore>(), bench::libraryFile(shape)};
    platform.picksFolder = dir.filePath(QStringLiteral("picks"));
    return std::make_unique<AppContext>(std::move(platform));
}

void waitUntilAdded(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The shopping screen and the add page side by side in one window, as the page leaves the list
// below it.
struct AddWindow {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context = addBenchContext(dir);
    QWidget window;
    ShoppingScreen* screen = nullptr;
    AddItemPage* page = nullptr;

    AddWindow()
    {
        QCoro::waitFor(context->ingredientSuggestions().load());
        new LocalizationScope(&window);
        auto* row = new QHBoxLayout(&window);
        row->setContentsMargins(0, 0, 0, 0);
        screen = new ShoppingScreen(*context, &window);
        row->addWidget(screen);
        waitUntilAdded([&] { return screen->controller().items().has_value() && screen->model().rowCount() > k_addBenchItems; });
        page = new AddItemPage(*context,
            {screen->controller().currentListId(), screen->controller().userMappings(), {}, false, {}}, &window);
        row->addWidget(page);
        window.resize(800, 900);
        window.show();
        QCoreApplication::processEvents();
    }
};

void BM_AddPageKeystroke(benchmark::State& state)
{
    AddWindow w;
    QImage frame(w.page->size(), QImage::Format_ARGB32_Premultiplied);
    const QString typed = QStringLiteral("2 cups chicken bre");
    qsizetype at = 0;
    for (auto _ : state) {
        if (at == typed.size()) {
            state.PauseTiming();
            w.page->field()->clear();
            at = 0;
            state.ResumeTiming();
        }
        // As a key press types it: the field's text changes by one character.
        w.page->field()->insert(QString(typed.at(at)));
        ++at;
        w.page->render(&frame);
    }
}
BENCHMARK(BM_AddPageKeystroke)->Unit(benchmark::kMillisecond);

void BM_Paste200(benchmark::State& state)
{
    AddWindow w;
    QImage frame(w.screen->size(), QImage::Format_ARGB32_Premultiplied);
    QStringList lines;
    for (int i = 0; i < 200; ++i) {
        if (i % 4 == 0)
            lines.append(QStringLiteral("%1 cups %2").arg(i % 3 + 1).arg(i % 8 == 0 ? u"flour" : u"milk"));
        else
            lines.append(QStringLiteral("• %1 bunch of pasted herb %2").arg(i % 2 + 1).arg(i));
    }
    AppDatabase& db = w.context->database().database();
    for (auto _ : state) {
        QCoro::waitFor(w.page->bulkAdd(lines));
        const QString last = w.page->recent().front().itemId;
        waitUntilAdded([&] { return w.screen->model().rowOf(last) >= 0; });
        w.screen->render(&frame);
        state.PauseTiming();
        // The pasted rows go again ("item_<stamp>_<n>"; the list's own are "item_<n>").
        QCoro::waitFor(db.customStatement(QStringLiteral("DELETE FROM shopping_list_items WHERE id GLOB 'item_*_*'"), {},
            {QStringLiteral("shopping_list_items")}));
        waitUntilAdded([&] { return w.screen->model().rowOf(last) < 0; });
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Paste200)->Unit(benchmark::kMillisecond);

} // namespace
