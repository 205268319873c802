#include <benchmark/benchmark.h>

#include "services/import/recipe_import_engine.h"
#include "services/import/web/page_recipe_extractor.h"
#include "services/net/http_client.h"
#include "support/loopback_http_server.h"
#include "fixture_pages.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <memory>

using namespace quillmere;

namespace {

// Every fixture page on one loopback server, as a recipe site serves it.
struct RecipeSite {
    test::LoopbackHttpServer server;
    QList<QUrl> urls;

    RecipeSite()
    {
        for (const QByteArray& page : bench::fixturePageBytes()) {
            const QString route = QStringLiteral("/recipes/%1").arg(urls.size());
            test::HttpResponse response;
            response.body = page;
            server.on("GET", route, response.withHeader("Content-Type", "text/html; charset=utf-8"));
            urls.append(server.url(route));
        }
    }
};

// Made once and left to the end of the process: its server thread must outlive every run.
RecipeSite& recipeSite()
{
    static RecipeSite* site = new RecipeSite;
    return *site;
}

template <typename T>
T runUntilDone(QCoro::Task<T>&& task)
{
    QEventLoop loop;
    std::optional<T> result;
    auto runner = [&]() -> QCoro::Task<void> {
        result.emplace(co_await std::move(task));
        loop.quit();
    };
    auto running = runner();
    if (!result)
        loop.exec();
    return std::move(*result);
}

QCoro::Task<int> importAll(HttpClient& http, const QList<QUrl>& urls)
{
    int imported = 0;
    for (const QUrl& url : urls) {
        const WebImportResult result = co_await RecipeImportEngine::parseFromUrl(http, url.toString());
        imported += !result.isError();
    }
    co_return imported;
}

void reportPages(benchmark::State& state, qsizetype pages)
{
    state.counters["pages/s"] =
        benchmark::Counter(double(state.iterations() * pages), benchmark::Counter::kIsRate);
    state.counters["pages"] = double(pages);
}

} // namespace

// The whole web-link import of every fixture page by its link: normalisation, the facade's
// guard and deadline, decoding, the stages, the picture and the course.
static void BM_WebImportFixturePages(benchmark::State& state)
{
    RecipeSite& site = recipeSite();
    if (site.urls.isEmpty()) {
        state.SkipWithError("no fixture pages found");
        return;
    }
    HttpAddressPolicy policy;
    policy.allowLoopbackPort(site.server.port());
    HttpClient http(policy);
    for (auto _ : state) {
        if (runUntilDone(importAll(http, site.urls)) != site.urls.size()) {
            state.SkipWithError("a page did not import");
            return;
        }
    }
    reportPages(state, site.urls.size());
}
BENCHMARK(BM_WebImportFixturePages)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The floor in the same run: a plain QNetworkAccessManager GET of each page and the offline
// extraction of its text.
static void BM_WebImportFloor(benchmark::State& state)
{
    RecipeSite& site = recipeSite();
    if (site.urls.isEmpty()) {
        state.SkipWithError("no fixture pages found");
        return;
    }
    QNetworkAccessManager manager;
    for (auto _ : state) {
        for (const QUrl& url : site.urls) {
            std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
            QEventLoop loop;
            QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
            if (!reply->isFinished())
                loop.exec();
            benchmark::DoNotOptimize(
                PageRecipeExtractor::extract(QString::fromUtf8(reply->readAll())).recipe);
        }
    }
    reportPages(state, site.urls.size());
}
BENCHMARK(BM_WebImportFloor)->Unit(benchmark::kMillisecond)->MinTime(3.0);
