// The assistant import of an answer of 100 recipes (12 ingredients and 8 steps each, two of them
// main recipes of linked sets) into a fresh library file, beside the floor: the same rows written
// by plain sqlite3 calls in one transaction, in the same run. Each iteration gets its own copy of
// an empty library made once by the layer; copying and opening are not timed. Also validation of
// 5 MB and 50 MB answers, whose time should grow with the size.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <stdexcept>

#include "callgrind_section.h"
#include "database/app_database.h"
#include "services/import/assistant/ai_import_service.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/uuid.h"

using namespace quillmere;

namespace {

// Must stay at 4 or more: benchAnswer and the floor's links both set the last four recipes aside
// for the linked sets.
constexpr int k_recipes = 100;
constexpr int k_ingredients = 12;
constexpr int k_steps = 8;

// The first ingredient's name is a parameter so that a main recipe can name its sub-recipe there.
Json benchRecipe(const QString& title, const QString& firstIngredient)
{
    Json recipe = Json::object();
    recipe["title"] = toJson(title);
    recipe["description"] = "A dish for the benchmark, with a sentence of description.";
    recipe["servings"] = "4";
    recipe["prepTimeMinutes"] = 15;
    recipe["cookTimeMinutes"] = 30;
    recipe["course"] = "Main Dish";
    recipe["category"] = "Pasta";
    Json ingredients = Json::array();
    for (int i = 0; i < k_ingredients; ++i) {
        // The first ingredient has null notes and the others "chopped"; the floor binds its notes
        // the same way.
        ingredients.push_back({{"amount", "1 1/2"}, {"unit", "cups"},
            {"name", i == 0 ? toUtf8String(firstIngredient) : "ingredient " + std::to_string(i)},
            {"notes", i == 0 ? Json() : Json("chopped")}});
    }
    recipe["ingredients"] = std::move(ingredients);
    Json steps = Json::array();
    for (int j = 0; j < k_steps; ++j)
        steps.push_back({{"instruction", "Stir the 1 1/2 cups of everything for a while, step " + std::to_string(j) + "."},
            {"durationMinutes", 5}, {"notes", nullptr}});
    recipe["steps"] = std::move(steps);
    return recipe;
}

// 96 plain recipes and two linked sets of a main recipe with one sub-recipe.
Json benchAnswer(int recipes)
{
    Json answer = Json::array();
    for (int i = 0; i < recipes - 4; ++i)
        answer.push_back(benchRecipe(QStringLiteral("Recipe %1").arg(i), QStringLiteral("flour")));
    for (int set = 0; set < 2; ++set) {
        const QString sub = QStringLiteral("Sauce %1").arg(set);
        Json linked = Json::object();
        // The main recipe's first ingredient is named exactly like the sub-recipe's title, so the
        // one string serves below as both link key and link target.
        linked["recipes"] = Json::array({benchRecipe(QStringLiteral("Main %1").arg(set), sub), benchRecipe(sub, u"tomatoes"_qs)});
        linked["links"] = {{toUtf8String(sub), Json::array({toUtf8String(sub)})}};
        answer.push_back(std::move(linked));
    }
    return answer;
}

// Built once and kept, so repeated runs of the benchmark function import the same text without
// generating it again.
const QString& answerText()
{
    static const QString text = writeJsonText(benchAnswer(k_recipes), JsonStyle::Indented);
    return text;
}

// An empty library made by the layer (schema, seeds, read indexes), copied for each iteration.
class FreshLibraries {
public:
    FreshLibraries()
    {
        m_template = m_dir.filePath(QStringLiteral("template.sqlite"));
        SystemClock clock;
        AppDatabase db(m_template, clock);
        // Waiting for a trivial query makes sure the library has been opened and set up before the
        // constructor returns. The local db is then destroyed, so the template is closed before
        // next() copies it.
        QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
    }
    // The counter never goes back, so both import benchmarks get distinct names from the shared
    // object; QFile::copy would refuse to overwrite an existing file.
    QString next()
    {
        const QString path = m_dir.filePath(QStringLiteral("library_%1.sqlite").arg(m_count++));
        QFile::copy(m_template, path);
        return path;
    }

private:
    QTemporaryDir m_dir;
    QString m_template;
    int m_count = 0;
};

// Made on the first call, which both import benchmarks place after PauseTiming, so building the
// template is not timed.
FreshLibraries& libraries()
{
    static FreshLibraries fresh;
    return fresh;
}

void BM_AssistantImport100(benchmark::State& state)
{
    // Taken before the loop, so that writing the answer's JSON stays out of the measurement.
    const QString text = answerText();
    SystemClock clock;
    // Paused and resumed together with the benchmark timer, so that both cover the same stretch of
    // work.
    bench::CallgrindSection counted(state, QStringLiteral("AssistantImport100"));
    for (auto _ : state) {
        state.PauseTiming();
        counted.pause();
        const QString path = libraries().next();
        auto db = std::make_unique<AppDatabase>(path, clock);
        // Forces the opening to finish here; otherwise its cost could fall into the timed part.
        QCoro::waitFor(db->customSelect(QStringLiteral("SELECT 1")));
        counted.resume();
        state.ResumeTiming();

        auto import = AiImportService::importAllFromJson(text, *db, QStringLiteral("starter"));
        // Blocks until the import task has finished, so the timed span covers all of it and not
        // just its start.
        const AssistantImportResult result = QCoro::waitFor(std::move(import));

        state.PauseTiming();
        counted.pause();
        // All 100 ids are expected, sub-recipes included: 96 plain plus two sets of two.
        if (result.recipeIds.size() != k_recipes)
            state.SkipWithError("the import lost recipes");
        // The database is closed before its file is removed.
        db.reset();
        QFile::remove(path);
        counted.resume();
        state.ResumeTiming();
    }
}
// CPU time is the whole process's: the import runs on the database worker, not the timed thread.
BENCHMARK(BM_AssistantImport100)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Apply([](benchmark::internal::Benchmark* b) {
    bench::fixIterationsUnderValgrind(b, 5);
});

// SQLite wants the length in bytes, hence two per UTF-16 unit. SQLITE_TRANSIENT makes it copy the
// text, which is needed because many callers pass temporaries that die before the statement is
// stepped.
void bindText(sqlite3_stmt* s, int slot, const QString& value)
{
    sqlite3_bind_text16(s, slot, value.utf16(), int(value.size() * 2), SQLITE_TRANSIENT);
}

void exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// Fits only statements that return no rows, since a row would count as an error. The reset lets
// the statement be bound again; it keeps the old bindings, so callers bind every slot anew for
// each row.
void step(sqlite3* db, sqlite3_stmt* s)
{
    if (sqlite3_step(s) != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(s);
}

// The same rows with values known up front: no JSON, no checks, one transaction.
void BM_AssistantImport100Floor(benchmark::State& state)
{
    const QString description = QStringLiteral("A dish for the benchmark, with a sentence of description.");
    const QString instruction = QStringLiteral("Stir the 1 1/2 cups of everything for a while, step %1.");
    bench::CallgrindSection counted(state, QStringLiteral("AssistantImport100Floor"));
    for (auto _ : state) {
        state.PauseTiming();
        counted.pause();
        const QString path = libraries().next();
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        // sqlite3_open reads the file lazily, so this query makes it load the schema before the
        // timer resumes.
        exec(db, "SELECT 1 FROM recipes LIMIT 1");
        counted.resume();
        state.ResumeTiming();

        sqlite3_stmt* recipe = nullptr;
        sqlite3_stmt* ingredient = nullptr;
        sqlite3_stmt* stepRow = nullptr;
        sqlite3_stmt* link = nullptr;
        // The four statements are prepared inside the timed part, once per iteration, and reused
        // for all their rows.
        sqlite3_prepare_v2(db,
            "INSERT INTO recipes (id, cookbook_id, title, description, servings, prep_time_minutes, cook_time_minutes, "
            "course_id, category_id, created_at, updated_at, last_viewed_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            -1, &recipe, nullptr);
        sqlite3_prepare_v2(db,
            "INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name, notes) VALUES (?, ?, ?, ?, ?, ?, ?)",
            -1, &ingredient, nullptr);
        sqlite3_prepare_v2(db,
            "INSERT INTO steps (id, recipe_id, sort_order, instruction, duration_minutes, notes) VALUES (?, ?, ?, ?, ?, ?)",
            -1, &stepRow, nullptr);
        sqlite3_prepare_v2(db,
            "INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id) VALUES (?, ?, ?) "
            "ON CONFLICT DO UPDATE SET source_recipe_id = excluded.source_recipe_id",
            -1, &link, nullptr);
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // One transaction spans 100 recipes, 1200 ingredients, 800 steps and 2 links, so there is
        // one commit instead of 2102.
        exec(db, "BEGIN");
        // Keeps the ids in insertion order, because the links written after the loop find their
        // recipes by position.
        QStringList ids;
        for (int r = 0; r < k_recipes; ++r) {
            const QString id = QStringLiteral("ai_") + uuidV4();
            ids.append(id);
            bindText(recipe, 1, id);
            // String literals live as long as the program, so SQLITE_STATIC spares SQLite a copy.
            sqlite3_bind_text(recipe, 2, "starter", -1, SQLITE_STATIC);
            bindText(recipe, 3, QStringLiteral("Recipe %1").arg(r));
            bindText(recipe, 4, description);
            sqlite3_bind_text(recipe, 5, "4", -1, SQLITE_STATIC);
            sqlite3_bind_int64(recipe, 6, 15);
            sqlite3_bind_int64(recipe, 7, 30);
            sqlite3_bind_text(recipe, 8, "main", -1, SQLITE_STATIC);
            sqlite3_bind_text(recipe, 9, "pasta", -1, SQLITE_STATIC);
            // Slots 10 to 12 are the created, updated and last viewed times, all the same second.
            for (int slot = 10; slot <= 12; ++slot)
                sqlite3_bind_int64(recipe, slot, now);
            step(db, recipe);
            for (int i = 0; i < k_ingredients; ++i) {
                // The link rows below rebuild this id for ingredient 0, so the two suffixes must
                // stay alike.
                bindText(ingredient, 1, id + QStringLiteral("_ing_%1").arg(i));
                bindText(ingredient, 2, id);
                sqlite3_bind_int64(ingredient, 3, i);
                sqlite3_bind_text(ingredient, 4, "1 1/2", -1, SQLITE_STATIC);
                sqlite3_bind_text(ingredient, 5, "cups", -1, SQLITE_STATIC);
                bindText(ingredient, 6, i == 0 ? QStringLiteral("flour") : QStringLiteral("ingredient %1").arg(i));
                if (i == 0)
                    sqlite3_bind_null(ingredient, 7);
                else
                    sqlite3_bind_text(ingredient, 7, "chopped", -1, SQLITE_STATIC);
                step(db, ingredient);
            }
            for (int j = 0; j < k_steps; ++j) {
                bindText(stepRow, 1, id + QStringLiteral("_step_%1").arg(j));
                bindText(stepRow, 2, id);
                sqlite3_bind_int64(stepRow, 3, j);
                bindText(stepRow, 4, instruction.arg(j));
                sqlite3_bind_int64(stepRow, 5, 5);
                sqlite3_bind_null(stepRow, 6);
                step(db, stepRow);
            }
        }
        // Set 0 links recipe 96 to 97 and set 1 links 98 to 99, each through the main recipe's
        // first ingredient.
        for (int set = 0; set < 2; ++set) {
            const QString& main = ids[k_recipes - 4 + 2 * set];
            bindText(link, 1, main);
            bindText(link, 2, main + QStringLiteral("_ing_0"));
            bindText(link, 3, ids[k_recipes - 3 + 2 * set]);
            step(db, link);
        }
        exec(db, "COMMIT");
        // Statements must be finalized before the close below, as sqlite3_close refuses a
        // connection that still has some.
        for (sqlite3_stmt* s : {recipe, ingredient, stepRow, link})
            sqlite3_finalize(s);

        state.PauseTiming();
        counted.pause();
        sqlite3_close(db);
        QFile::remove(path);
        counted.resume();
        state.ResumeTiming();
    }
}
// Measured by process CPU time like the import, so the two figures can be compared.
BENCHMARK(BM_AssistantImport100Floor)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Apply([](benchmark::internal::Benchmark* b) {
    bench::fixIterationsUnderValgrind(b, 5);
});

// An answer of about `bytes`: recipes repeated in one list, as an assistant would send them.
QString answerOfSize(qsizetype bytes)
{
    // The recipe is plain ASCII, so a count of its characters is also its size in UTF-8 bytes.
    const QString one = writeJsonText(benchRecipe(QStringLiteral("Recipe"), QStringLiteral("flour")), JsonStyle::Indented);
    QString text = QStringLiteral("[");
    // The loop can pass the target by at most one recipe; with the closing bracket the text still
    // fits, so it never reallocates.
    text.reserve(bytes + one.size() + 2);
    while (text.size() < bytes) {
        // A length of 1 is the opening bracket alone, so no comma precedes the first recipe.
        if (text.size() > 1)
            text += u',';
        text += one;
    }
    text += u']';
    return text;
}

void BM_AssistantValidate(benchmark::State& state)
{
    // The argument is in mebibytes: 5 << 20 is 5242880.
    const QString text = answerOfSize(state.range(0) << 20);
    for (auto _ : state) {
        // A result that tests true means the answer was refused.
        if (AiImportService::validate(text))
            state.SkipWithError("the answer was refused");
    }
    // Reports throughput, which should stay about level between the two sizes if the time grows in
    // step with the text.
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_AssistantValidate)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
