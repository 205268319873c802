// The device transfer of a 2,000-recipe library without pictures (12 ingredients, 8 steps and 2
// tags each): the bundle as the create call writes it, and its merge into an empty library as
// the claim runs it (read on a worker, written in one transaction on the database worker). The
// budgets are 3 s for the bundle and 10 s for the merge; "ui_gap_ms" is the longest time the
// calling thread's event loop stood still meanwhile, which is what the window would feel.
#include <benchmark/benchmark.h>

#include "library_file.h"

#include "database/app_database.h"
#include "services/transfer/transfer_bundle_writer.h"
#include "services/transfer/transfer_claim_answer.h"
#include "services/transfer/transfer_merge.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

using namespace quillmere;

namespace {

// The longest pause between two turns of this thread's event loop while it lives.
class TransferLoopGap {
public:
    TransferLoopGap()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_clock.restart());
        });
        m_clock.start();
        m_timer.start(2);
    }
    qint64 longestMs() const { return std::max(m_longest, m_clock.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

QByteArray transferEnvelope(AppDatabase& db, const QString& documents)
{
    const TransferBundleWriter writer(documents);
    return QCoro::waitFor(db.run([writer](SqliteConnection& connection) { return writer.envelope(connection, std::nullopt); }));
}

void BM_TransferBundle(benchmark::State& state)
{
    bench::LibraryShape shape;
    shape.recipes = int(state.range(0));
    const QString library = bench::libraryFile(shape);
    SystemClock clock;
    AppDatabase db(library, clock);
    QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
    QByteArray envelope;
    qint64 gap = 0;
    for (auto _ : state) {
        const TransferLoopGap meter;
        envelope = transferEnvelope(db, QFileInfo(library).absolutePath());
        gap = meter.longestMs();
    }
    state.counters["bundle_MB"] = double(envelope.size()) / (1024.0 * 1024.0);
    state.counters["ui_gap_ms"] = double(gap);
}
BENCHMARK(BM_TransferBundle)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TransferMergeIntoEmptyLibrary(benchmark::State& state)
{
    bench::LibraryShape shape;
    shape.recipes = int(state.range(0));
    const QString library = bench::libraryFile(shape);
    SystemClock clock;
    QByteArray answer;
    {
        AppDatabase sender(library, clock);
        answer = transferEnvelope(sender, QFileInfo(library).absolutePath());
    }
    qint64 gap = 0;
    int written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        AppDatabase receiver(folder.filePath(QStringLiteral("quillmere.sqlite")), clock);
        QCoro::waitFor(receiver.customSelect(QStringLiteral("SELECT 1")));
        state.ResumeTiming();
        const TransferLoopGap meter;
        const TransferMerge merge(folder.path());
        const auto run = [&]() -> QCoro::Task<int> {
            auto reading = runOnWorker([answer] { return TransferClaimAnswer::read(answer); });
            TransferClaimAnswer read = co_await std::move(reading);
            auto writing = receiver.run([merge, plan = std::move(read.plan)](SqliteConnection& connection) {
                return merge.apply(connection, plan);
            });
            const TransferMergeOutcome outcome = co_await std::move(writing);
            co_return outcome.written;
        };
        written = QCoro::waitFor(run());
        gap = meter.longestMs();
    }
    state.counters["written"] = written;
    state.counters["ui_gap_ms"] = double(gap);
}
BENCHMARK(BM_TransferMergeIntoEmptyLibrary)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
