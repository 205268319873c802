/*
 * Times recipe imports from web pages served over loopback, each beside a floor that does the same
 * job with plainer means. One pair fetches and extracts the pages; the other also stores the
 * recipes in a new library file for each iteration. All four share one site that lives as long as
 * the process, and work through its links one page at a time. The import runs are coroutines
 * driven to their end by a local event loop, while the floors wait on each network reply directly.
 * A page that fails to import or save ends the import runs with an error.
 */
#include <benchmark/benchmark.h>

#include "database/app_database.h"
#include "l10n/app_localizations_delegate.h"
#include "services/ingredients/ingredient_parser.h"
#include "services/import/recipe_import_engine.h"
#include "services/import/save/imported_recipe_saver.h"
#include "services/import/web/page_recipe_extractor.h"
#include "services/net/http_client.h"
#include "support/loopback_http_server.h"
#include "callgrind_section.h"
#include "fixture_pages.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <memory>

#include <sqlite3.h>

#include "utils/clock.h"
#include "utils/uuid.h"

using namespace quillmere;

namespace {

// Every fixture page on one loopback server, as a recipe site serves it.
struct RecipeSite {
    test::LoopbackHttpServer server;
    QList<QUrl> urls;

    // Routes are numbered by the links gathered so far, so the first page is /recipes/0 and a
    // link's place in the list is the number in its route.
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

// Blocks until the task is done, yet keeps the event loop turning so its network and database
// answers can arrive. The inner coroutine refers to these locals, which is sound because the
// function does not return before the result is there.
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
    // A task that finishes without suspending has already called quit(), which does nothing to a
    // loop not yet running; exec() would then never return.
    if (!result)
        loop.exec();
    return std::move(*result);
}

// Awaits each page before asking for the next, so the rate is that of single imports in a row. The
// client and the list are held by reference and must outlive the task.
QCoro::Task<int> importAll(HttpClient& http, const QList<QUrl>& urls)
{
    int imported = 0;
    for (const QUrl& url : urls) {
        const WebImportResult result = co_await RecipeImportEngine::parseFromUrl(http, url.toString());
        imported += !result.isError();
    }
    co_return imported;
}

// Call it after the loop, when the iteration count is final. With kIsRate the library divides the
// total by the measured time: 3 iterations of 20 pages in 2 seconds read as 30 pages/s.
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
    // Without this test an empty site would pass, as 0 imported equals 0 links, and the figure
    // would measure nothing.
    if (site.urls.isEmpty()) {
        state.SkipWithError("no fixture pages found");
        return;
    }
    HttpAddressPolicy policy;
    // The pages come from this machine, so the server's port is allowed by number, before the
    // client is made with the policy.
    policy.allowLoopbackPort(site.server.port());
    HttpClient http(policy);
    for (auto _ : state) {
        // One failed page stops the run, since a page that gives up early would make the time look
        // better than it is.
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
    // One manager serves all requests, so its making is not counted for each page.
    QNetworkAccessManager manager;
    for (auto _ : state) {
        for (const QUrl& url : site.urls) {
            std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
            QEventLoop loop;
            QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
            // As in runUntilDone, a reply that is already finished would never quit the loop.
            if (!reply->isFinished())
                loop.exec();
            benchmark::DoNotOptimize(
                PageRecipeExtractor::extract(QString::fromUtf8(reply->readAll())).recipe);
        }
    }
    reportPages(state, site.urls.size());
}
BENCHMARK(BM_WebImportFloor)->Unit(benchmark::kMillisecond)->MinTime(3.0);

namespace {

// A library file at the current schema with its seed rows, made through the layer.
QString freshLibrary(const QTemporaryDir& dir, int n)
{
    // The number keeps the files of successive iterations apart in the one folder.
    const QString path = dir.filePath(QStringLiteral("library_%1.sqlite").arg(n));
    SystemClock clock;
    AppDatabase db(path, clock);
    // Waits for an answer before the database closes on return, so the caller gets the path of a
    // file already in use.
    runUntilDone(db.customSelect(QStringLiteral("SELECT 1")));
    return path;
}

// Imports and saves one page after the other and returns the sum saved. A page that fails is
// passed over, which leaves the sum below the number of links; the caller takes that as an error.
QCoro::Task<int> importAndSaveAll(HttpClient& http, const QList<QUrl>& urls, const ImportedRecipeSaver& saver)
{
    int saved = 0;
    for (const QUrl& url : urls) {
        const WebImportResult result = co_await RecipeImportEngine::parseFromUrl(http, url.toString());
        if (result.isError() || !result.recipe)
            continue;
        ImportedRecipe record = *result.recipe;
        // Clears both the picture's link and its bytes in a copy, as the result is const, so that
        // saving has no picture to handle.
        record.imageUrl.reset();
        record.imageData.reset();
        // A list of one per call, so each recipe is saved by itself, as the floor does it.
        QList<ImportedRecipe> one{record};
        QCoro::Task<ImportSaveOutcome> saving = saver.save(std::move(one), QStringLiteral("starter"), nullptr);
        const ImportSaveOutcome outcome = co_await std::move(saving);
        saved += outcome.savedCount;
    }
    co_return saved;
}

void bindText(sqlite3_stmt* s, int slot, const QString& value)
{
    // SQLite counts bytes and QString counts 16-bit units, so "abc" is passed as 6.
    // SQLITE_TRANSIENT makes SQLite copy the text at once, which is needed because callers pass
    // temporaries that are gone before the step.
    sqlite3_bind_text16(s, slot, value.utf16(), int(value.size() * 2), SQLITE_TRANSIENT);
}

// Stores a missing value as NULL, which stays distinct from an empty text.
void bindOptional(sqlite3_stmt* s, int slot, const std::optional<QString>& value)
{
    if (value)
        bindText(s, slot, *value);
    else
        sqlite3_bind_null(s, slot);
}

// The same rows as the saver writes, by plain prepared statements, one transaction a recipe.
void insertPlain(sqlite3* db, const ImportedRecipe& r)
{
    sqlite3_stmt* recipe = nullptr;
    sqlite3_stmt* ingredient = nullptr;
    sqlite3_stmt* step = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO recipes (id, cookbook_id, title, description, servings, prep_time_minutes, "
        "cook_time_minutes, source_url, course_id, category_id, notes, image_path, last_viewed_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", -1, &recipe, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name) VALUES (?, ?, ?, ?, ?, ?)",
        -1, &ingredient, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO steps (id, recipe_id, sort_order, instruction) VALUES (?, ?, ?, ?)", -1, &step, nullptr);
    // Without an explicit transaction, each insert would commit by itself and the floor would pay
    // for many commits per recipe.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    const QString id = QStringLiteral("recipe_") + uuidV4();
    bindText(recipe, 1, id);
    bindText(recipe, 2, QStringLiteral("starter"));
    bindText(recipe, 3, r.title);
    bindOptional(recipe, 4, r.description);
    bindOptional(recipe, 5, r.servings);
    r.prepTimeMinutes ? sqlite3_bind_int64(recipe, 6, *r.prepTimeMinutes) : sqlite3_bind_null(recipe, 6);
    r.cookTimeMinutes ? sqlite3_bind_int64(recipe, 7, *r.cookTimeMinutes) : sqlite3_bind_null(recipe, 7);
    bindOptional(recipe, 8, r.sourceUrl);
    bindOptional(recipe, 9, r.suggestedCourse);
    bindOptional(recipe, 10, r.suggestedCategory);
    bindOptional(recipe, 11, r.notes);
    // No picture is stored, so the path stays NULL.
    sqlite3_bind_null(recipe, 12);
    sqlite3_bind_int64(recipe, 13, QDateTime::currentSecsSinceEpoch());
    sqlite3_step(recipe);
    for (qsizetype i = 0; i < r.ingredients.size(); ++i) {
        const ParsedIngredient parsed = parseIngredient(r.ingredients.at(i));
        const QString name = parsed.ingredientName.trimmed();
        if (name.isEmpty())
            continue;
        bindText(ingredient, 1, QStringLiteral("ing_") + uuidV4());
        bindText(ingredient, 2, id);
        sqlite3_bind_int64(ingredient, 3, i);
        bindOptional(ingredient, 4, parsed.amount ? std::optional(parsed.amountText()) : std::nullopt);
        bindOptional(ingredient, 5, parsed.unit);
        bindText(ingredient, 6, name.left(200));
        sqlite3_step(ingredient);
        // A stepped statement must be reset before it can be bound again. The old bindings survive
        // the reset, which is why each pass binds all six slots, with NULL where a value is
        // missing.
        sqlite3_reset(ingredient);
    }
    for (qsizetype j = 0; j < r.instructions.size(); ++j) {
        bindText(step, 1, QStringLiteral("step_") + uuidV4());
        bindText(step, 2, id);
        sqlite3_bind_int64(step, 3, j);
        bindText(step, 4, r.instructions.at(j));
        sqlite3_step(step);
        sqlite3_reset(step);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // The statements must be finalized before the caller closes the connection, as sqlite3_close
    // refuses while any remain.
    sqlite3_finalize(recipe);
    sqlite3_finalize(ingredient);
    sqlite3_finalize(step);
}

} // namespace

// Each fixture page imported from its link and saved, without pictures, into a fresh library
// file through ImportedRecipeSaver (one worker transaction a recipe).
static void BM_WebImportAndSave(benchmark::State& state)
{
    RecipeSite& site = recipeSite();
    if (site.urls.isEmpty()) {
        state.SkipWithError("no fixture pages found");
        return;
    }
    HttpAddressPolicy policy;
    policy.allowLoopbackPort(site.server.port());
    HttpClient http(policy);
    QTemporaryDir dir;
    int n = 0;
    const bench::CallgrindSection counted(state, QStringLiteral("WebImportAndSave"));
    for (auto _ : state) {
        state.PauseTiming();
        // Declared before the database that is given it, so it is destroyed later.
        SystemClock clock;
        auto db = std::make_unique<AppDatabase>(freshLibrary(dir, n++), clock);
        // Waits for a first answer while the clock is paused, so opening the file is not charged
        // to the first save.
        runUntilDone(db->customSelect(QStringLiteral("SELECT 1")));
        // Pictures are off: records go in without their links.
        const ImportedRecipeSaver saver(*db, ImportedPictureStore(http, nullptr, dir.filePath(QStringLiteral("pictures"))),
            lookupAppLocalizations(AppLocale(QStringLiteral("en"))));
        state.ResumeTiming();
        if (runUntilDone(importAndSaveAll(http, site.urls, saver)) != site.urls.size()) {
            state.SkipWithError("a page did not import and save");
            return;
        }
        state.PauseTiming();
        // Closes the database off the clock, as the floor does with its connection.
        db.reset();
        state.ResumeTiming();
    }
    reportPages(state, site.urls.size());
}
// Shared by the saving benchmark and its floor, so both are registered with the same iteration
// rule.
void countedOnce(benchmark::internal::Benchmark* benchmark)
{
    bench::fixIterationsUnderValgrind(benchmark, 1);
}
BENCHMARK(BM_WebImportAndSave)->Unit(benchmark::kMillisecond)->Apply(countedOnce);

// Its floor in the same run: the import floor's GET and offline extraction, then the same rows
// through plain sqlite3 statements into a fresh file.
static void BM_WebImportAndSaveFloor(benchmark::State& state)
{
    RecipeSite& site = recipeSite();
    if (site.urls.isEmpty()) {
        state.SkipWithError("no fixture pages found");
        return;
    }
    QNetworkAccessManager manager;
    QTemporaryDir dir;
    int n = 0;
    const bench::CallgrindSection counted(state, QStringLiteral("WebImportAndSaveFloor"));
    for (auto _ : state) {
        state.PauseTiming();
        // The layer makes the file and closes it first, off the clock, so the floor writes to the
        // same tables through a connection of its own.
        const QString path = freshLibrary(dir, n++);
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        state.ResumeTiming();
        for (const QUrl& url : site.urls) {
            std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
            QEventLoop loop;
            QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
            if (!reply->isFinished())
                loop.exec();
            insertPlain(db, PageRecipeExtractor::extract(QString::fromUtf8(reply->readAll())).recipe);
        }
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    reportPages(state, site.urls.size());
}
BENCHMARK(BM_WebImportAndSaveFloor)->Unit(benchmark::kMillisecond)->Apply(countedOnce);
