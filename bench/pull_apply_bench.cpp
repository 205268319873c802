// The sync pull of 10,000 recipes (12 ingredients, 8 steps and 3 tags each) in pages of 1,000,
// already parsed, into a library that holds the first half of them, beside the floor of the
// same rows walked from the same JSON into plain sqlite3 prepared upserts with each child list
// deleted and inserted again, one transaction per page, in one run.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "callgrind_section.h"
#include "database/app_database.h"
#include "services/sync/pull_page_applier.h"
#include "services/sync/remote_write_mute.h"
#include "sync_bench_library.h"
#include "utils/clock.h"
#include "utils/iso8601.h"

using namespace quillmere;

namespace {

// With 10,000 recipes this makes ten pages, and so ten transactions in the plain SQLite benchmark.
constexpr int kPageSize = 1000;

// Builds one recipe as the server would send it, fully determined by its number. Child ids derive
// from the recipe id, as in recipe_7_ing_0, so they are unique across the whole pull. Fields set
// to nullptr become JSON null and take the NULL path in the bind helpers.
Json pulledRecipe(int i)
{
    const std::string id = "recipe_" + std::to_string(i);
    Json ingredients = Json::array();
    for (int j = 0; j < 12; ++j) {
        ingredients.push_back({{"id", id + "_ing_" + std::to_string(j)}, {"recipeId", id}, {"sortOrder", j},
            {"amount", "2"}, {"unit", "tbsp"}, {"name", "Pulled ingredient " + std::to_string(j)}, {"notes", nullptr}});
    }
    Json steps = Json::array();
    for (int j = 0; j < 8; ++j) {
        steps.push_back({{"id", id + "_step_" + std::to_string(j)}, {"recipeId", id}, {"sortOrder", j},
            {"instruction", "Stir the pot from the server, step " + std::to_string(j) + "."}, {"durationMinutes", 6},
            {"imagePath", nullptr}, {"notes", nullptr}});
    }
    // A braced list whose entries are all pairs starting with a string becomes a JSON object. The
    // three bare tag names do not have that shape, so they become an array.
    return {{"id", id}, {"cookbookId", "starter"}, {"title", "Pulled recipe " + std::to_string(i)},
        {"description", "Cooked on another device."}, {"servings", "6"}, {"prepTimeMinutes", 25}, {"cookTimeMinutes", 40},
        {"sourceUrl", "https://example.org/p/" + std::to_string(i)}, {"imagePath", "u1/" + id + ".jpg"},
        {"courseId", "main"}, {"categoryId", "cat_a"}, {"rating", 5}, {"notes", "Better the next day."},
        {"nutritionJson", nullptr}, {"isFavorite", true}, {"isPinned", false}, {"deletedAt", nullptr},
        {"lastViewedAt", nullptr}, {"createdAt", "2023-11-14T22:13:20.000Z"}, {"updatedAt", "2023-12-01T08:00:00.000Z"},
        {"ingredients", std::move(ingredients)}, {"steps", std::move(steps)}, {"tags", {"tag_b0", "tag_b1", "tag_b2"}}};
}

using PulledPages = QList<std::shared_ptr<const Json>>;

// Builds the pages once per recipe count, so both benchmarks and all iterations read the same
// JSON. The reference points into the hash and holds only until pages for another count are
// inserted.
const PulledPages& pulledPages(int recipes)
{
    static QHash<int, PulledPages> pages;
    if (const auto found = pages.constFind(recipes); found != pages.cend())
        return *found;
    PulledPages out;
    for (int start = 0; start < recipes; start += kPageSize) {
        Json list = Json::array();
        // The upper bound cuts the last page short when the count is no multiple of the page size:
        // 2,500 recipes would give pages of 1,000, 1,000 and 500.
        for (int i = start; i < std::min(recipes, start + kPageSize); ++i)
            list.push_back(pulledRecipe(i));
        out.append(std::make_shared<const Json>(Json{
            {"serverTime", toUtf8String(formatIso8601Utc(QDateTime::currentMSecsSinceEpoch()))},
            {"recipes", std::move(list)}}));
    }
    return *pages.insert(recipes, std::move(out));
}

// One directory for the template and the working copy, created on first use and removed with its
// contents when the process exits normally.
QTemporaryDir& benchDir()
{
    static QTemporaryDir dir;
    return dir;
}

// A library holding the first half of the pulled recipes, made once.
QString templateFile(int recipes)
{
    static QHash<int, QString> files;
    if (const auto found = files.constFind(recipes); found != files.cend())
        return *found;
    const QString path = benchDir().filePath(QStringLiteral("pull_template_%1.sqlite").arg(recipes));
    SystemClock clock;
    {
        // AppDatabase opens the new file and answers one query, then closes at the end of this
        // scope. The raw connection below therefore finds the file as AppDatabase leaves it and
        // does not share it.
        AppDatabase db(path, clock);
        QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
    }
    sqlite3* raw = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &raw);
    // For 10,000 pulled recipes the template gets 5,000, so half of the pull meets existing rows
    // and the other half is new.
    bench::execSql(raw, bench::syncLibrarySql(recipes / 2));
    // Must be closed before the file is copied: freshCopy takes the main file alone, and closing
    // the last connection folds a write-ahead log, if there is one, back into it.
    sqlite3_close(raw);
    files.insert(recipes, path);
    return path;
}

// Gives every iteration the same half-filled library under one fixed name. The old copy has to go
// first because QFile::copy does not overwrite; otherwise the next iteration would find all
// recipes already there and measure updates only. The previous iteration must have closed its
// database by then.
QString freshCopy(int recipes)
{
    const QString path = benchDir().filePath(QStringLiteral("pull_work.sqlite"));
    QFile::remove(path);
    QFile::copy(templateFile(recipes), path);
    return path;
}

void BM_PullApply(benchmark::State& state)
{
    const int recipes = int(state.range(0));
    const PulledPages& pages = pulledPages(recipes);
    SystemClock clock;
    RemoteWriteMute mute(clock);
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<AppDatabase>(freshCopy(recipes), clock);
        // Waiting for one query keeps the work of opening the database out of the timed part.
        QCoro::waitFor(db->customSelect(QStringLiteral("SELECT 1")));
        PullPageApplier applier(*db, mute, clock, {benchDir().path()});
        // Milliseconds turned into microseconds. It is taken once per iteration and passed with
        // every page, so all ten count as parts of one sync.
        const qint64 syncStart = QDateTime::currentMSecsSinceEpoch() * 1000;
        state.ResumeTiming();
        // Under valgrind one iteration runs: the section counts the timed part of it only.
        auto counted = std::make_optional<bench::CallgrindSection>(state, QStringLiteral("PullApply/%1").arg(recipes));
        qint64 applied = 0;
        for (const std::shared_ptr<const Json>& page : pages) {
            const PullApplyResult result = QCoro::waitFor(applier.apply(page, syncStart));
            if (!result.ok())
                state.SkipWithError(result.error.toStdString().c_str());
            applied += result.applied;
        }
        // A pull that dropped recipes would look faster than it is, so the pages' totals must add
        // up to the full 10,000.
        if (applied != recipes)
            state.SkipWithError("the pull lost recipes");
        // Ends the counted section before the database is torn down, just as the timer is paused
        // for it.
        counted.reset();
        state.PauseTiming();
        // Closes the file while the clock stands still and before freshCopy replaces it in the
        // next iteration.
        db.reset();
        state.ResumeTiming();
    }
}
// Wall-clock time is reported because the CPU time of this thread would leave out whatever waitFor
// waits for on another one.
BENCHMARK(BM_PullApply)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply([](benchmark::internal::Benchmark* b) {
    bench::fixIterationsUnderValgrind(b, 1);
});

// Turns a statement that does not compile, for example after a column was renamed, into an
// exception with SQLite's message. The caller owns the result and must finalize it before closing
// the connection.
sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return s;
}

// SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so the value has to
// outlive the step. It does here, since every value is a reference into a cached page; a temporary
// Json would leave the pointer dangling. Anything but a string, null included, is bound as NULL.
void bindText(sqlite3_stmt* s, int slot, const Json& value)
{
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        sqlite3_bind_text(s, slot, text.data(), int(text.size()), SQLITE_STATIC);
    } else {
        sqlite3_bind_null(s, slot);
    }
}

// Booleans do not count as numbers in this JSON library and would end up as NULL, which is why the
// two flags of a recipe are bound separately.
void bindInteger(sqlite3_stmt* s, int slot, const Json& value)
{
    if (value.is_number())
        sqlite3_bind_int64(s, slot, value.get<qint64>());
    else
        sqlite3_bind_null(s, slot);
}

// Turns an ISO 8601 string into whole Unix seconds: 2023-11-14T22:13:20.000Z parses to
// 1,700,000,000,000 ms and is bound as 1,700,000,000. Null and text that does not parse both
// become NULL.
void bindSeconds(sqlite3_stmt* s, int slot, const Json& value)
{
    const std::optional<qint64> ms = value.is_string() ? parseIso8601Ms(fromUtf8String(value.get_ref<const std::string&>()))
                                                       : std::nullopt;
    if (ms)
        sqlite3_bind_int64(s, slot, *ms / 1000);
    else
        sqlite3_bind_null(s, slot);
}

// For statements that return no rows; a row would count as a failure too. The reset is needed
// because SQLite refuses new bindings on a statement that has been stepped and not reset. It keeps
// the old bindings, so callers set every slot again for each row.
void stepOnce(sqlite3_stmt* s)
{
    if (sqlite3_step(s) != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(s)));
    sqlite3_reset(s);
}

// Starts from the same library copy and the same pages as BM_PullApply, but goes straight to
// SQLite on this thread. Each statement is prepared once per iteration, outside the timed part,
// and reused for all rows.
void BM_PullApplyPlainUpserts(benchmark::State& state)
{
    const int recipes = int(state.range(0));
    const PulledPages& pages = pulledPages(recipes);
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(freshCopy(recipes)).constData(), &db);
        // Slot ?9 is used twice, so 20 bound values fill 21 columns and both image paths get the
        // same text. On a known id the row is updated in place; a REPLACE would delete it and
        // insert it anew.
        sqlite3_stmt* recipe = prepare(db,
            "INSERT INTO recipes (id, cookbook_id, title, description, servings, prep_time_minutes, cook_time_minutes, "
            "source_url, image_path, image_server_path, course_id, category_id, rating, notes, nutrition_json, is_favorite, "
            "is_pinned, deleted_at, last_viewed_at, created_at, updated_at) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20) "
            "ON CONFLICT(id) DO UPDATE SET cookbook_id = excluded.cookbook_id, title = excluded.title, "
            "description = excluded.description, servings = excluded.servings, prep_time_minutes = excluded.prep_time_minutes, "
            "cook_time_minutes = excluded.cook_time_minutes, source_url = excluded.source_url, image_path = excluded.image_path, "
            "image_server_path = excluded.image_server_path, course_id = excluded.course_id, category_id = excluded.category_id, "
            "rating = excluded.rating, notes = excluded.notes, nutrition_json = excluded.nutrition_json, "
            "is_favorite = excluded.is_favorite, is_pinned = excluded.is_pinned, deleted_at = excluded.deleted_at, "
            "last_viewed_at = excluded.last_viewed_at, created_at = excluded.created_at, updated_at = excluded.updated_at");
        sqlite3_stmt* deleteIngredients = prepare(db, "DELETE FROM ingredients WHERE recipe_id = ?");
        // The recipe's old rows are gone by the time this runs, so a conflict means the id sits
        // under another recipe. The row then moves to this one.
        sqlite3_stmt* ingredient = prepare(db,
            "INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name, notes) VALUES (?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT(id) DO UPDATE SET recipe_id = excluded.recipe_id, sort_order = excluded.sort_order, "
            "amount = excluded.amount, unit = excluded.unit, name = excluded.name, notes = excluded.notes");
        sqlite3_stmt* deleteSteps = prepare(db, "DELETE FROM steps WHERE recipe_id = ?");
        // Plain placeholders are numbered one by one, so here the image path needs two slots, 6
        // and 7, and is bound twice.
        sqlite3_stmt* step = prepare(db,
            "INSERT INTO steps (id, recipe_id, sort_order, instruction, duration_minutes, image_path, image_server_path, notes) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(id) DO UPDATE SET recipe_id = excluded.recipe_id, "
            "sort_order = excluded.sort_order, instruction = excluded.instruction, duration_minutes = excluded.duration_minutes, "
            "image_path = excluded.image_path, image_server_path = excluded.image_server_path, notes = excluded.notes");
        sqlite3_stmt* deleteTags = prepare(db, "DELETE FROM recipe_tags WHERE recipe_id = ?");
        // A row that would break a uniqueness rule is skipped and the step still ends normally, so
        // stepOnce accepts it.
        sqlite3_stmt* tag = prepare(db, "INSERT OR IGNORE INTO recipe_tags (recipe_id, tag_id) VALUES (?, ?)");
        state.ResumeTiming();
        auto counted = std::make_optional<bench::CallgrindSection>(state, QStringLiteral("PullApplyPlainUpserts/%1").arg(recipes));

        qint64 applied = 0;
        for (const std::shared_ptr<const Json>& page : pages) {
            // Without an open transaction every statement would commit by itself. A recipe takes
            // 27 of them: its own upsert, three deletes, 12 ingredients, 8 steps and 3 tags, which
            // makes 27,000 per page.
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            for (const Json& r : page->at("recipes")) {
                const Json& id = r.at("id");
                bindText(recipe, 1, id);
                bindText(recipe, 2, r.at("cookbookId"));
                bindText(recipe, 3, r.at("title"));
                bindText(recipe, 4, r.at("description"));
                bindText(recipe, 5, r.at("servings"));
                bindInteger(recipe, 6, r.at("prepTimeMinutes"));
                bindInteger(recipe, 7, r.at("cookTimeMinutes"));
                bindText(recipe, 8, r.at("sourceUrl"));
                bindText(recipe, 9, r.at("imagePath"));
                bindText(recipe, 10, r.at("courseId"));
                bindText(recipe, 11, r.at("categoryId"));
                bindInteger(recipe, 12, r.at("rating"));
                bindText(recipe, 13, r.at("notes"));
                bindText(recipe, 14, r.at("nutritionJson"));
                // Read as bool and stored as 0 or 1. A flag that is null or missing throws here
                // instead of being stored as NULL.
                sqlite3_bind_int(recipe, 15, r.at("isFavorite").get<bool>());
                sqlite3_bind_int(recipe, 16, r.at("isPinned").get<bool>());
                bindSeconds(recipe, 17, r.at("deletedAt"));
                bindSeconds(recipe, 18, r.at("lastViewedAt"));
                bindSeconds(recipe, 19, r.at("createdAt"));
                bindSeconds(recipe, 20, r.at("updatedAt"));
                stepOnce(recipe);

                // Upserts alone would leave behind children whose ids the pulled recipe no longer
                // lists, so the old list is cleared before the new one goes in. The recipe's row
                // is written first, so its children always have a parent.
                bindText(deleteIngredients, 1, id);
                stepOnce(deleteIngredients);
                for (const Json& i : r.at("ingredients")) {
                    bindText(ingredient, 1, i.at("id"));
                    bindText(ingredient, 2, id);
                    bindInteger(ingredient, 3, i.at("sortOrder"));
                    bindText(ingredient, 4, i.at("amount"));
                    bindText(ingredient, 5, i.at("unit"));
                    bindText(ingredient, 6, i.at("name"));
                    bindText(ingredient, 7, i.at("notes"));
                    stepOnce(ingredient);
                }
                // Steps and tags follow the same pattern as the ingredients: clear by recipe id,
                // then insert what the page holds.
                bindText(deleteSteps, 1, id);
                stepOnce(deleteSteps);
                for (const Json& s : r.at("steps")) {
                    bindText(step, 1, s.at("id"));
                    bindText(step, 2, id);
                    bindInteger(step, 3, s.at("sortOrder"));
                    bindText(step, 4, s.at("instruction"));
                    bindInteger(step, 5, s.at("durationMinutes"));
                    bindText(step, 6, s.at("imagePath"));
                    bindText(step, 7, s.at("imagePath"));
                    bindText(step, 8, s.at("notes"));
                    stepOnce(step);
                }
                bindText(deleteTags, 1, id);
                stepOnce(deleteTags);
                for (const Json& t : r.at("tags")) {
                    bindText(tag, 1, id);
                    bindText(tag, 2, t);
                    stepOnce(tag);
                }
                // Counts recipes gone through, whether inserted or updated, so the sum is
                // comparable with the count checked in BM_PullApply.
                ++applied;
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        if (applied != recipes)
            state.SkipWithError("the floor lost recipes");
        counted.reset();

        state.PauseTiming();
        // Finalized before closing, because sqlite3_close refuses with SQLITE_BUSY while
        // statements remain and would leave the file open when freshCopy replaces it.
        for (sqlite3_stmt* s : {recipe, deleteIngredients, ingredient, deleteSteps, step, deleteTags, tag})
            sqlite3_finalize(s);
        sqlite3_close(db);
        state.ResumeTiming();
    }
}
// The argument has to match that of BM_PullApply for the two times to be comparable; it also lets
// both use the same cached pages and template.
BENCHMARK(BM_PullApplyPlainUpserts)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply([](benchmark::internal::Benchmark* b) {
    bench::fixIterationsUnderValgrind(b, 1);
});

} // namespace
