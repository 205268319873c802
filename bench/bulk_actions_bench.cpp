// The recipe list's bulk actions over the rich library with the list open, beside floors in
// plain sqlite3 calls in the same run: a move of the whole selection from the tap until the
// result toast against the same UPDATE per id in one transaction (counter list_reruns: the
// change notices, so the list's re-runs, per action); and a delete's sub-recipe check from the
// tap until the dialog shows against one plain SELECT of the same check.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "library_file.h"
#include "l10n/app_locale.h"
#include "l10n/localization_scope.h"
#include "platform/memory_secure_store.h"
#include "platform/preference_store.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "theme/app_theme.h"
#include "theme/theme_context.h"
#include "ui/screens/library/bulk_cookbook_picker.h"
#include "ui/screens/library/bulk_delete_dialog.h"
#include "ui/screens/library/recipe_list_body.h"
#include "ui/screens/library/recipe_list_screen.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/touch_row.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

bench::LibraryShape bulkShape(int recipes)
{
    return {.recipes = recipes, .ingredients = 10, .steps = 8, .rich = true, .pictures = 300};
}

struct BulkContext {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;

    explicit BulkContext(int recipes)
    {
        const QString path = dir.filePath(QStringLiteral("quillmere.sqlite"));
        QFile::copy(bench::libraryFile(bulkShape(recipes)), path);
        context = std::make_unique<AppContext>(AppContext::Platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), path});
    }
};

void spin(const std::function<bool()>& until)
{
    while (!until())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

std::unique_ptr<QWidget> openList(AppContext& context, RecipeListScreen** out)
{
    auto window = std::make_unique<QWidget>();
    attachTheme(window.get(), AppTheme::lightTheme(AppColorTheme::quillmere));
    // The toasts and pickers read their texts from the window's catalogue.
    auto* scope = new LocalizationScope(window.get());
    scope->setLocale(AppLocale(QStringLiteral("en")));
    window->resize(1280, 860);
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen = new RecipeListScreen(context, {QStringLiteral("starter"), {}, {}, QStringLiteral("Recipes")});
    layout->addWidget(screen);
    window->show();
    spin([&] { return !screen->controller().shown().isEmpty(); });
    *out = screen;
    return window;
}

template <typename Content>
Content* waitForSheet(QWidget* window)
{
    Content* found = nullptr;
    spin([&] { return (found = window->findChild<Content*>()) != nullptr; });
    return found;
}

// The whole list selected, moved into its own cookbook: the same writes every time, and the
// list keeps every recipe for the next round.
void BM_BulkMove(benchmark::State& state)
{
    BulkContext bulk(int(state.range(0)));
    RecipeListScreen* screen = nullptr;
    auto window = openList(*bulk.context, &screen);
    int notices = 0;
    QObject::connect(&bulk.context->database().database(), &AppDatabase::tablesChanged,
        [&notices](const QSet<QString>& tables) {
            if (tables.contains(QStringLiteral("recipes")))
                ++notices;
        });
    qsizetype moved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AppSnackbar::dismiss();
        screen->controller().selectAll();
        moved = screen->controller().selectedIds().size();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        auto running = screen->runBulkAction(BulkAction::move);
        BulkCookbookPicker* picker = waitForSheet<BulkCookbookPicker>(window.get());
        for (TouchRow* row : picker->rows()) {
            if (row->accessibleName() == QStringLiteral("My Recipes"))
                row->click();
        }
        spin([] { return AppSnackbar::current() && !AppSnackbar::current()->isLoading(); });

        state.PauseTiming();
        spin([&] { return !screen->controller().isSelecting(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["recipes"] = double(moved);
    state.counters["list_reruns"] = benchmark::Counter(double(notices), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BulkMove)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

QStringList starterIds(sqlite3* db)
{
    QStringList ids;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT id FROM recipes WHERE cookbook_id = 'starter' AND deleted_at IS NULL", -1, &s,
        nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        ids << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return ids;
}

void BM_BulkMoveFloor(benchmark::State& state)
{
    BulkContext bulk(int(state.range(0)));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(bulk.context->databasePath()).constData(), &db);
    const QStringList ids = starterIds(db);
    QList<QByteArray> utf8;
    for (const QString& id : ids)
        utf8 << id.toUtf8();
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE recipes SET cookbook_id = ?, updated_at = ? WHERE id = ?", -1, &update, nullptr);
    qint64 stamp = 2'000'000'000;
    for (auto _ : state) {
        ++stamp;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const QByteArray& id : utf8) {
            sqlite3_reset(update);
            sqlite3_bind_text(update, 1, "starter", -1, SQLITE_STATIC);
            sqlite3_bind_int64(update, 2, stamp);
            sqlite3_bind_text(update, 3, id.constData(), int(id.size()), SQLITE_STATIC);
            sqlite3_step(update);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
    state.counters["recipes"] = double(ids.size());
}
BENCHMARK(BM_BulkMoveFloor)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BulkDeletePrecheck(benchmark::State& state)
{
    BulkContext bulk(int(state.range(0)));
    RecipeListScreen* screen = nullptr;
    auto window = openList(*bulk.context, &screen);
    screen->controller().selectAll();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        auto running = screen->runBulkAction(BulkAction::remove);
        BulkDeleteDialog* dialog = waitForSheet<BulkDeleteDialog>(window.get());

        state.PauseTiming();
        AdaptiveSheet::of(dialog)->finish(false);
        spin([&] { return window->findChild<BulkDeleteDialog*>() == nullptr; });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["recipes"] = double(screen->controller().selectedIds().size());
}
BENCHMARK(BM_BulkDeletePrecheck)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same question as one prepared statement, the ids bound as one JSON array as the app does.
void BM_BulkDeletePrecheckFloor(benchmark::State& state)
{
    BulkContext bulk(int(state.range(0)));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(bulk.context->databasePath()).constData(), &db);
    const QStringList ids = starterIds(db);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db,
        "SELECT EXISTS(SELECT 1 FROM recipe_links INNER JOIN recipes ON recipes.id = recipe_links.linked_recipe_id "
        "WHERE recipe_links.source_recipe_id IN (SELECT value FROM json_each(?)) AND recipes.deleted_at IS NULL)",
        -1, &check, nullptr);
    for (auto _ : state) {
        const QByteArray array = QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact);
        sqlite3_reset(check);
        sqlite3_bind_text(check, 1, array.constData(), int(array.size()), SQLITE_STATIC);
        sqlite3_step(check);
        benchmark::DoNotOptimize(sqlite3_column_int(check, 0));
    }
    sqlite3_finalize(check);
    sqlite3_close(db);
    state.counters["recipes"] = double(ids.size());
}
BENCHMARK(BM_BulkDeletePrecheckFloor)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
