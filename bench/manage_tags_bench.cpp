// The tag page over 500 tags: from the page's making to its first painted frame (budget 50 ms),
// and a drop of the first tag at the end to the repainted list (budget 16 ms); the row moves at
// once, the one write of the new order runs on the database worker and its delivery is waited
// for outside the timing. Counter: the tags the drop wrote, which must equal the tags whose
// order changed (all 500 here: every tag moves up one, the first goes last).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "database/app_database.h"
#include "l10n/localization_scope.h"
#include "platform/memory_secure_store.h"
#include "platform/preference_store.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "ui/screens/settings/manage_tags_screen.h"
#include "ui/screens/settings/tag_order_model.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

void waitUntilDone(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

qint64 scalar(AppContext& context, const QString& sql)
{
    const ResultSet rows = QCoro::waitFor(context.database().database().customSelect(sql));
    return sqlconv::readInteger(rows.at(0).at(0)).value_or(-1);
}

struct TagLibrary {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;

    explicit TagLibrary(int tags)
    {
        AppContext::Platform platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), dir.filePath(QStringLiteral("quillmere.sqlite"))};
        platform.picksFolder = dir.filePath(QStringLiteral("picks"));
        context = std::make_unique<AppContext>(std::move(platform));
        // Without the built-in tags a new library is seeded with.
        QCoro::waitFor(context->database().database().customStatement(QStringLiteral("DELETE FROM tags")));
        QCoro::waitFor(context->database().database().customStatement(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %1) "
            "INSERT INTO tags (id, name, color, icon, sort_order) SELECT printf('tag_%03d', i), 'Tag ' || i, '#4CAF50', "
            "CASE WHEN i % 3 = 0 THEN NULL ELSE '🌱' END, i FROM n").arg(tags)));
    }
};

struct TagsWindow {
    QWidget window;
    ManageTagsScreen* screen = nullptr;

    explicit TagsWindow(AppContext& context)
    {
        new LocalizationScope(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        screen = new ManageTagsScreen(context, &window);
        layout->addWidget(screen);
        window.resize(700, 900);
        window.show();
    }
};

void BM_ManageTagsFirstPaint(benchmark::State& state)
{
    TagLibrary library(int(state.range(0)));
    QImage frame(700, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        TagsWindow shown(*library.context);
        waitUntilDone([&] { return shown.screen->model()->rowCount() == state.range(0); });
        shown.window.render(&frame);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ManageTagsFirstPaint)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_TagReorderDrop(benchmark::State& state)
{
    const int count = int(state.range(0));
    TagLibrary library(count);
    TagsWindow shown(*library.context);
    waitUntilDone([&] { return shown.screen->model()->rowCount() == count; });
    QImage frame(700, 900, QImage::Format_ARGB32_Premultiplied);
    double written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QCoro::waitFor(library.context->database().database().customStatement(
            QStringLiteral("UPDATE tags SET sort_order = CAST(substr(id, 5) AS INTEGER)"), {}, {QStringLiteral("tags")}));
        QCoro::waitFor(library.context->database().database().customStatement(QStringLiteral("DELETE FROM sync_touched")));
        waitUntilDone([&] { return shown.screen->model()->ids().first() == QStringLiteral("tag_000"); });
        const int before = shown.screen->listsReceived();
        state.ResumeTiming();
        shown.screen->model()->moveRows({}, 0, 1, {}, count);
        shown.window.render(&frame);
        state.PauseTiming();
        waitUntilDone([&] { return shown.screen->listsReceived() > before; });
        written = double(scalar(*library.context, QStringLiteral("SELECT COUNT(*) FROM sync_touched WHERE entity = 'tags'")));
        state.ResumeTiming();
    }
    state.counters["rowsWritten"] = written;
}
BENCHMARK(BM_TagReorderDrop)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
