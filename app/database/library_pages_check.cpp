#include "database/library_pages_check.h"

#include <QCoreApplication>
#include <QObject>

#include <future>
#include <memory>
#include <mutex>

#include "database/app_database.h"
#include "database/row_change_log.h"
#include "database/schema_migrator.h"
#include "database/sqlite_connection.h"
#include "utils/clock.h"

namespace quillmere {

namespace {

// The user's answer on its way to the waiting worker: the first one given counts. The app
// quitting with the question still open answers Quit, so the worker never waits for good.
struct PagesCheckAnswer {
    std::mutex mutex;
    std::promise<LibraryPagesCheck::Answer> promise;
    bool given = false;

    void give(LibraryPagesCheck::Answer answer)
    {
        const std::lock_guard lock(mutex);
        if (!std::exchange(given, true))
            promise.set_value(answer);
    }
};

} // namespace

QCoro::Task<LibraryPagesCheck::Outcome> LibraryPagesCheck::run(AppDatabase* database, Ask ask)
{
    RowChangeLog* log = &RowChangeLog::of(*database);
    auto answer = std::make_shared<PagesCheckAnswer>();
    // The question is asked on this thread, through an object living here as long as the job runs.
    const auto asker = std::make_unique<QObject>();
    QObject* askerHere = asker.get();
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QObject::connect(app, &QCoreApplication::aboutToQuit, askerHere, [answer] { answer->give(Answer::Quit); });
    }
    const QString filePath = database->filePath();
    Clock* clock = &database->clock();
    auto job = [askerHere, answer, ask = std::move(ask), filePath, clock, log](SqliteConnection& c) {
        Outcome outcome;
        outcome.check = LibraryFileCheck::pagesOf(c.handle());
        if (outcome.check.state == LibraryFileCheck::State::Readable)
            return outcome;
        QMetaObject::invokeMethod(askerHere, [answer, ask, finding = outcome.check] { answer->give(ask(finding)); },
            Qt::QueuedConnection);
        const Answer chosen = answer->promise.get_future().get();
        QStringList tables;
        c.forEachRow(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table'"), {},
            [&tables](const ResultRow& row) { tables << sqlValueText(row.at(0)); });
        c.close();
        if (chosen == Answer::Quit)
            return outcome;
        outcome.startedNew = true;
        outcome.moved = LibraryMoveAside::of(filePath, clock->nowMs());
        if (!outcome.moved.moved)
            return outcome;
        c.open();
        SchemaMigrator::open(c, clock->nowMs());
        log->hookOn(c);
        log->markWhole(tables);
        for (const QString& table : std::as_const(tables))
            c.markChanged(table);
        return outcome;
    };
    auto checking = database->run(std::move(job));
    Outcome outcome = co_await checking;
    co_return outcome;
}

} // namespace quillmere
