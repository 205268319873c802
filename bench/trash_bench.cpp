// The trash page over 5,000 trashed recipes (12 ingredients, 8 steps, 2 tags, some pictures): from
// the page's making to its first painted frame (budget 50 ms), and emptying it from the confirm to
// "Trash emptied" (budget 2 s) while a 16 ms timer on the UI thread notes its largest gap (budget
// 50 ms). Counter: how many lists the trash watch handed the page meanwhile.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "library_file.h"
#include "database/app_database.h"
#include "l10n/localization_scope.h"
#include "platform/memory_secure_store.h"
#include "platform/preference_store.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "ui/screens/settings/trash_list_model.h"
#include "ui/screens/settings/trash_screen.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

// Sets both the library's size and the benchmarks' argument, so the row count they wait for is the
// number of recipes trashed.
constexpr int k_trashed = 5000;

// Tests before the first turn of the event loop and again after each one. It has no deadline, so
// the condition must be one that surely comes true.
void waitUntilDone(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// A copy of the rich library with every recipe of "starter" in the trash, an hour apart.
struct TrashLibrary {
    // Declared before the context, so it is destroyed after it: the folder goes only once the
    // context that uses its files is gone.
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;

    TrashLibrary()
    {
        const QString path = dir.filePath(QStringLiteral("quillmere.sqlite"));
        // Works on a copy, because the trashing below and the emptying later would otherwise
        // change the source library file.
        QFile::copy(bench::libraryFile({k_trashed, 12, 8, true, 40}), path);
        // QFile::copy carries over the source's permissions, so write access is set here before
        // the database opens the file.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        AppContext::Platform platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), path};
        // Like the database and the preferences, the picks go under the temporary folder and
        // vanish with it.
        platform.picksFolder = dir.filePath(QStringLiteral("picks"));
        context = std::make_unique<AppContext>(std::move(platform));
        // Row 1 was deleted 1 hour ago, row 699 was deleted 699 hours ago (just over 29 days), and
        // row 700 wraps round to now. The wait ends with the rows trashed, before a window can
        // list them.
        QCoro::waitFor(context->database().database().customStatement(QStringLiteral(
            "UPDATE recipes SET deleted_at = CAST(strftime('%s', 'now') AS INTEGER) - (rowid % 700) * 3600 "
            "WHERE cookbook_id = 'starter'")));
    }
};

// Takes a context that the caller keeps; both benchmarks hold it in a library declared before the
// window, so the window goes first.
struct TrashWindow {
    QWidget window;
    TrashScreen* screen = nullptr;

    explicit TrashWindow(AppContext& context)
    {
        new LocalizationScope(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        screen = new TrashScreen(context, &window);
        layout->addWidget(screen);
        window.resize(700, 900);
        window.show();
    }
};

void BM_TrashFirstPaint(benchmark::State& state)
{
    // One library serves all iterations, since painting the page leaves the trash as it was.
    TrashLibrary library;
    QImage frame(700, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        TrashWindow shown(*library.context);
        // The rows arrive through the event loop, so without this wait the frame could show a page
        // still lacking its list.
        waitUntilDone([&] { return shown.screen->model()->rowCount() == state.range(0); });
        shown.window.render(&frame);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TrashFirstPaint)->Arg(k_trashed)->Unit(benchmark::kMillisecond);

void BM_EmptyTrash(benchmark::State& state)
{
    // The gap is the worst over all iterations, while the rerun count is that of the last one.
    double largestGapMs = 0;
    double reruns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying uses up the library, so each iteration builds its own, off the clock.
        TrashLibrary library;
        TrashWindow shown(*library.context);
        waitUntilDone([&] { return shown.screen->model()->rowCount() == state.range(0); });
        shown.screen->confirmEmptyTrash();
        QCoreApplication::processEvents();
        QPushButton* confirm = nullptr;
        // Finds the confirm button by its object name in the sheets under the window, before
        // timing starts, so the search for it is not measured.
        for (AdaptiveSheet* sheet : shown.window.findChildren<AdaptiveSheet*>()) {
            if (auto* button = sheet->findChild<QPushButton*>(QStringLiteral("choiceDialogConfirm")))
                confirm = button;
        }
        // Taken after the full list has arrived, so the difference at the end leaves out the lists
        // that opened the page.
        const int before = shown.screen->listsReceived();
        QElapsedTimer sinceTick;
        qint64 gap = 0;
        QTimer ticker;
        ticker.setInterval(16);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            // restart() returns the time since the last tick and starts again from zero: a free
            // loop gives about 16, a loop blocked for 60 ms at least 60.
            gap = std::max(gap, sinceTick.restart());
        });
        state.ResumeTiming();
        sinceTick.start();
        ticker.start();
        confirm->click();
        // Both conditions are needed, because the message and the emptied list reach the page
        // separately and either may come first.
        waitUntilDone([&] {
            const SnackbarToast* toast = AppSnackbar::current();
            return toast && toast->message() == QStringLiteral("Trash emptied") && shown.screen->model()->rowCount() == 0;
        });
        state.PauseTiming();
        ticker.stop();
        largestGapMs = std::max(largestGapMs, double(gap));
        reruns = shown.screen->listsReceived() - before;
        // The current toast is shared by the process, so one left standing could satisfy half of
        // the next iteration's wait too early.
        AppSnackbar::dismiss();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["largest_gap_ms"] = largestGapMs;
    state.counters["list_reruns"] = reruns;
}
BENCHMARK(BM_EmptyTrash)->Arg(k_trashed)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
