/*
 * Times the fetching of the same pages from a loopback server in two ways, through HttpClient and
 * through a bare QNetworkAccessManager, so that the difference is the cost of the facade. Both
 * benchmarks share one lazily made site and fetch its pages in sequence. Each pass compares the
 * bytes received with the site's total before its time counts, and both report through the same
 * function.
 */
#include <benchmark/benchmark.h>

#include "services/net/http_client.h"
#include "support/loopback_http_server.h"
#include "fixture_pages.h"

#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <memory>

using namespace quillmere;

namespace {

// Every fixture page served by one loopback server, as text/html without a charset.
struct FixtureSite {
    test::LoopbackHttpServer server;
    QList<QUrl> urls;
    qint64 bytes = 0;

    FixtureSite()
    {
        for (const QByteArray& page : bench::fixturePageBytes()) {
            // The route takes the list's size before the append, so pages are numbered from 0 in
            // the order of urls.
            const QString route = QStringLiteral("/page/%1").arg(urls.size());
            server.on("GET", route, test::HttpResponse::text(page).withHeader("X-Page", "1"));
            urls.append(server.url(route));
            bytes += page.size();
        }
    }
};

// Made once and left to the end of the process: its server thread must outlive every run.
FixtureSite& site()
{
    static FixtureSite* fixtures = new FixtureSite;
    return *fixtures;
}

// Runs a task to its end from ordinary code by turning a local event loop. The runner lambda has a
// name because its coroutine still uses the captures after it resumes.
template <typename T>
T runBlocking(QCoro::Task<T>&& task)
{
    QEventLoop loop;
    std::optional<T> result;
    auto runner = [&]() -> QCoro::Task<void> {
        result.emplace(co_await std::move(task));
        loop.quit();
    };
    auto running = runner();
    // A task that finishes at once has already called quit(), which a loop not yet running does
    // not remember; exec() would then wait forever.
    if (!result)
        loop.exec();
    return std::move(*result);
}

QCoro::Task<qint64> fetchAll(HttpClient& client, const QList<QUrl>& urls)
{
    qint64 received = 0;
    for (const QUrl& url : urls) {
        const HttpResult result = co_await client.send(HttpRequest::get(url));
        // The -1 can never equal the site's byte total, so one failed page fails the whole pass.
        if (result.isError() || result.status != 200)
            co_return -1;
        received += result.body.size();
    }
    co_return received;
}

void report(benchmark::State& state, const FixtureSite& fixtures)
{
    state.SetBytesProcessed(state.iterations() * fixtures.bytes);
    state.counters["pages"] = double(fixtures.urls.size());
}

} // namespace

// Every fixture page fetched from loopback through the app's facade (guard lookup, deadline
// timer, byte counting, lower-cased headers), one after another.
static void BM_HttpClientFixturePages(benchmark::State& state)
{
    FixtureSite& fixtures = site();
    if (fixtures.urls.isEmpty()) {
        state.SkipWithError("no fixture pages found");
        return;
    }
    HttpAddressPolicy policy;
    // The port is known only once the server exists, and the policy is filled in before the client
    // is built from it.
    policy.allowLoopbackPort(fixtures.server.port());
    HttpClient client(policy);
    for (auto _ : state) {
        const qint64 received = runBlocking(fetchAll(client, fixtures.urls));
        if (received != fixtures.bytes) {
            state.SkipWithError("a page did not arrive whole");
            return;
        }
    }
    report(state, fixtures);
}
BENCHMARK(BM_HttpClientFixturePages)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same pages with a plain QNetworkAccessManager in the same run: the floor of the facade.
static void BM_RawQnamFixturePages(benchmark::State& state)
{
    FixtureSite& fixtures = site();
    if (fixtures.urls.isEmpty()) {
        state.SkipWithError("no fixture pages found");
        return;
    }
    QNetworkAccessManager manager;
    for (auto _ : state) {
        qint64 received = 0;
        for (const QUrl& url : fixtures.urls) {
            std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
            QEventLoop loop;
            QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
            // The signal of a reply that has already finished will not come again, so the loop is
            // entered only while one is pending.
            if (!reply->isFinished())
                loop.exec();
            received += reply->readAll().size();
        }
        if (received != fixtures.bytes) {
            state.SkipWithError("a page did not arrive whole");
            return;
        }
    }
    report(state, fixtures);
}
BENCHMARK(BM_RawQnamFixturePages)->Unit(benchmark::kMillisecond)->MinTime(3.0);
