// A full sync run over a library of 1,000 or 10,000 recipes (12 ingredients, 8 steps, 3 tags and a
// link each) against the standalone fake service in a child process: the push in chunks of 100,
// then the pulled pages that echo it. The peak memory the run adds is the counter "peak_MB"; a
// push holds one chunk at a time, so 10,000 should stay within 1.25x of 1,000. Run one size per
// process, so the first size's heap does not hide the second's:
//   quillmere_bench --benchmark_filter='BM_SyncPush/1000/'
//   quillmere_bench --benchmark_filter='BM_SyncPush/10000/'
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "database/app_database.h"
#include "peak_rss.h"
#include "platform/apple_sign_in_client.h"
#include "platform/memory_secure_store.h"
#include "platform/preference_store.h"
#include "platform/url_launcher_client.h"
#include "services/account/auth_service.h"
#include "services/account/desktop_google_auth.h"
#include "services/account/service_caller.h"
#include "services/collab/collab_service.h"
#include "services/net/http_client.h"
#include "services/sync/sync_service.h"
#include "sync_bench_library.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

// The standalone fake, started once for the process; its address and a token of u1.
struct FakeService {
    QProcess process;
    QString baseUrl;
    QString token;

    FakeService()
    {
        const QString program = qEnvironmentVariable("QUILLMERE_FAKE_SERVICE",
            QCoreApplication::applicationDirPath() + QStringLiteral("/../tests/quillmere_fake_service"));
        process.start(program, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--mint-token"), QStringLiteral("u1")});
        if (!process.waitForStarted())
            return;
        while ((baseUrl.isEmpty() || token.isEmpty()) && process.waitForReadyRead(10'000)) {
            while (process.canReadLine()) {
                const QString line = QString::fromUtf8(process.readLine()).trimmed();
                if (line.startsWith(QStringLiteral("QUILLMERE_API_BASE_URL=")))
                    baseUrl = line.section(u'=', 1);
                else if (line.startsWith(QStringLiteral("token ")))
                    token = line.mid(6);
            }
        }
    }
    ~FakeService()
    {
        process.kill();
        process.waitForFinished();
    }
};

FakeService& fakeService()
{
    static FakeService service;
    return service;
}

QString libraryCopy(const QTemporaryDir& dir, int recipes)
{
    const QString path = dir.filePath(QStringLiteral("push.sqlite"));
    SystemClock clock;
    {
        AppDatabase db(path, clock);
        QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
    }
    sqlite3* raw = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &raw);
    bench::execSql(raw, bench::syncLibrarySql(recipes));
    sqlite3_close(raw);
    return path;
}

void BM_SyncPush(benchmark::State& state)
{
    const int recipes = int(state.range(0));
    FakeService& fake = fakeService();
    if (fake.baseUrl.isEmpty() || fake.token.isEmpty()) {
        state.SkipWithError("the standalone fake service did not start (set QUILLMERE_FAKE_SERVICE)");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString file = libraryCopy(dir, recipes);
        SystemClock clock;
        AppDatabase db(file, clock);
        PreferenceStore preferences(dir.filePath(QStringLiteral("preferences.ini")));
        HttpClient http;
        ServiceCaller caller(http, QUrl(fake.baseUrl));
        http.setServiceOrigin(QUrl(fake.baseUrl));
        MemorySecureStore store;
        const UrlLauncherClient launcher(nullptr);
        const AppleSignInClient apple(nullptr);
        const DesktopGoogleAuth google(launcher, {});
        AuthService auth({caller, store, google, apple});
        QCoro::waitFor(auth.restoreFromTransfer(Secret(fake.token)));
        CollabService collab(preferences);
        SyncService sync(preferences, auth, clock);
        sync.setDatabase(&db);
        sync.setRunParts({&collab, {}, {}});
        QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
        const bench::PeakRss peak;
        state.ResumeTiming();

        const SyncResult result = QCoro::waitFor(sync.sync());

        state.PauseTiming();
        peak.report(state);
        if (!result.success || result.pushed < recipes)
            state.SkipWithError(result.error.value_or(QStringLiteral("the push lost recipes")).toStdString().c_str());
        state.counters["pushed"] = result.pushed;
        db.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SyncPush)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
