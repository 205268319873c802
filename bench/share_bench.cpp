// Saving a shared recipe (40 ingredients, 20 steps and 6 included sub-recipes with 4 ingredients
// and 2 steps each, 6 links, no pictures) through SharedContentSaver, beside the floor: the same
// rows written by plain sqlite3 statements in one transaction, in the same run. Both write into a
// library file opened by the layer first.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "database/app_database.h"
#include "services/images/file_exists_cache.h"
#include "services/images/image_service.h"
#include "services/net/http_client.h"
#include "services/share/shared_content_saver.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

// The index is both the sort order and the end of the name, as in "part 0". Empty fields are set
// to null, which keeps their keys in the object.
Json line(int i, const char* name)
{
    Json row = Json::object();
    row["sortOrder"] = i;
    row["amount"] = "1 1/2";
    row["unit"] = "cup";
    row["name"] = std::string(name) + " " + std::to_string(i);
    row["notes"] = nullptr;
    return row;
}

Json step(int i)
{
    Json row = Json::object();
    row["sortOrder"] = i;
    row["instruction"] = "Stir the pot for a while, then taste and season, step " + std::to_string(i) + ".";
    row["durationMinutes"] = 5;
    row["notes"] = nullptr;
    row["imagePath"] = nullptr;
    return row;
}

// Builds the shape that the main recipe and its sub-recipes share. The links and included recipes
// are added by sharedSnapshot to the main one only.
Json recipe(const std::string& id, const std::string& title, int ingredients, int steps)
{
    Json snap = Json::object();
    snap["id"] = id;
    snap["title"] = title;
    snap["description"] = "A recipe shared from another library.";
    snap["servings"] = "4";
    snap["prepTimeMinutes"] = 15;
    snap["cookTimeMinutes"] = 40;
    snap["sourceUrl"] = nullptr;
    snap["imagePath"] = nullptr;
    snap["rating"] = 4;
    snap["notes"] = "Keeps for three days.";
    snap["nutritionJson"] = nullptr;
    snap["ingredients"] = Json::array();
    // The first six lines are "part 0" to "part 5", one for each link of the main recipe, and its
    // rest run from "ingredient 6" to "ingredient 39". A sub-recipe with four lines has parts
    // only.
    for (int i = 0; i < ingredients; ++i)
        snap["ingredients"].push_back(line(i, i < 6 ? "part" : "ingredient"));
    snap["steps"] = Json::array();
    for (int i = 0; i < steps; ++i)
        snap["steps"].push_back(step(i));
    return snap;
}

// Link i and included recipe i belong together through the same id, such as "their_sub_0". These
// are the sender's ids; the floor stores its rows under ids of its own.
Json sharedSnapshot()
{
    Json main = recipe("their_main", "Sunday roast", 40, 20);
    main["linkedRecipes"] = Json::array();
    main["links"] = Json::array();
    for (int i = 0; i < 6; ++i) {
        main["linkedRecipes"].push_back(recipe("their_sub_" + std::to_string(i), "Sub " + std::to_string(i), 4, 2));
        Json link = Json::object();
        // Link 0 says "Part 0" where the ingredient line says "part 0", so the two differ in case.
        link["ingredientName"] = "Part " + std::to_string(i);
        link["title"] = "Sub " + std::to_string(i);
        link["subId"] = "their_sub_" + std::to_string(i);
        main["links"].push_back(link);
    }
    return main;
}

// Opens the file through the layer, waits for one select, and closes it again on return. The floor
// relies on this, as its plain statements need the tables to be there. The same name gives the
// same file again within one process.
QString libraryFile(const char* name)
{
    // Static, so the directory outlives each call and the returned paths stay usable until the
    // process ends.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(name));
    SystemClock clock;
    AppDatabase db(path, clock);
    QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
    return path;
}

void BM_SaveSharedRecipe(benchmark::State& state)
{
    // A file per run: the id stamps of a run may run ahead of the clock, and the next run's
    // stamps start again from the clock.
    static int run = 0;
    // The benchmark library may call this function several times while it settles the iteration
    // count; the calls get saver1.sqlite, saver2.sqlite and so on.
    const QString path = libraryFile(QStringLiteral("saver%1.sqlite").arg(++run).toLatin1().constData());
    SystemClock clock;
    AppDatabase db(path, clock);
    HttpClient http;
    FileExistsCache files;
    QTemporaryDir documents;
    ImageService images(http, QUrl(QStringLiteral("https://api.example")), [] { return std::optional<Secret>(); },
        documents.path(), files);
    // Declared after the objects it is built from, so it is destroyed before them.
    const SharedContentSaver saver(db, images, QUrl(QStringLiteral("https://api.example")), QStringLiteral("Untitled Recipe"));
    // Built once ahead of the loop, so that making the JSON is not part of the measured save.
    const Json snapshot = sharedSnapshot();
    for (auto _ : state) {
        // waitFor returns only when the save has finished, so passes never overlap.
        const SharedRecipeSave saved = QCoro::waitFor(saver.saveRecipe(snapshot, QStringLiteral("starter"), QStringLiteral("code")));
        if (!saved.ok())
            state.SkipWithError(saved.error.toStdString().c_str());
    }
}
// Real time: the rows are written on the database worker, not on the timing thread.
BENCHMARK(BM_SaveSharedRecipe)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Owns one prepared statement for reuse over many rows. It must be destroyed before its connection
// is closed, which is why the floor keeps its statements in an inner block that ends ahead of
// sqlite3_close.
struct Statement {
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so callers can pass temporaries
    // such as a freshly joined id that is gone before run().
    void text(int slot, const std::string& value) { sqlite3_bind_text(s, slot, value.c_str(), int(value.size()), SQLITE_TRANSIENT); }
    void number(int slot, qint64 value) { sqlite3_bind_int64(s, slot, value); }
    // Meant for statements that return no rows: anything but SQLITE_DONE throws. The reset readies
    // the statement for the next row but keeps the bound values, so a caller has to bind every
    // slot that changes.
    void run()
    {
        if (sqlite3_step(s) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(s)));
        sqlite3_reset(s);
    }
    sqlite3_stmt* s = nullptr;
};

void BM_SaveSharedRecipeFloor(benchmark::State& state)
{
    const QString path = libraryFile("floor.sqlite");
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    {
        // The cookbook is a literal and takes no slot, so from the title on the slot is one less
        // than the column's position: title is the third column but slot 2. Fields that are null
        // in the snapshot are left out of the list.
        Statement recipeRow(db, "INSERT INTO recipes (id, cookbook_id, title, description, servings, prep_time_minutes, "
                                "cook_time_minutes, rating, notes, last_viewed_at) VALUES (?, 'starter', ?, ?, ?, ?, ?, ?, ?, ?)");
        Statement ingredientRow(db, "INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name) VALUES (?, ?, ?, ?, ?, ?)");
        Statement stepRow(db, "INSERT INTO steps (id, recipe_id, sort_order, instruction, duration_minutes) VALUES (?, ?, ?, ?, ?)");
        Statement linkRow(db, "INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id) VALUES (?, ?, ?) "
                              "ON CONFLICT DO UPDATE SET scale = excluded.scale");
        Statement begin(db, "BEGIN");
        Statement commit(db, "COMMIT");
        const Json snapshot = sharedSnapshot();
        // libraryFile hands back the same floor.sqlite on each call, so a count starting again
        // from 1 would repeat ids such as "shr_1_main" that the file already holds.
        static qint64 serial = 0; // the file outlives one run of the benchmark
        // Writes one recipe under the given id, the parent row first and then the ingredients and
        // steps that carry its id. It opens no transaction; the caller puts begin and commit
        // around it.
        const auto write = [&](const Json& snap, const std::string& id) {
            recipeRow.text(1, id);
            recipeRow.text(2, snap["title"].get<std::string>());
            recipeRow.text(3, snap["description"].get<std::string>());
            recipeRow.text(4, snap["servings"].get<std::string>());
            recipeRow.number(5, snap["prepTimeMinutes"].get<qint64>());
            recipeRow.number(6, snap["cookTimeMinutes"].get<qint64>());
            recipeRow.number(7, snap["rating"].get<qint64>());
            recipeRow.text(8, snap["notes"].get<std::string>());
            recipeRow.number(9, 1'700'000'000);
            recipeRow.run();
            int i = 0;
            for (const Json& row : snap["ingredients"]) {
                // The id comes from the position in the array, as in "shr_1_main_ing_0". The link
                // rows below rebuild this same form, so the two must change together.
                ingredientRow.text(1, id + "_ing_" + std::to_string(i));
                ingredientRow.text(2, id);
                ingredientRow.number(3, row["sortOrder"].get<qint64>());
                ingredientRow.text(4, row["amount"].get<std::string>());
                ingredientRow.text(5, row["unit"].get<std::string>());
                ingredientRow.text(6, row["name"].get<std::string>());
                ingredientRow.run();
                ++i;
            }
            i = 0;
            for (const Json& row : snap["steps"]) {
                stepRow.text(1, id + "_step_" + std::to_string(i));
                stepRow.text(2, id);
                stepRow.number(3, row["sortOrder"].get<qint64>());
                stepRow.text(4, row["instruction"].get<std::string>());
                stepRow.number(5, row["durationMinutes"].get<qint64>());
                stepRow.run();
                ++i;
            }
        };
        // One pass is one transaction with 109 inserts: 7 recipes, 64 ingredients (40 and 6 times
        // 4), 32 steps (20 and 6 times 2) and 6 links.
        for (auto _ : state) {
            const std::string main = "shr_" + std::to_string(++serial) + "_main";
            begin.run();
            write(snapshot, main);
            for (int i = 0; i < 6; ++i) {
                const std::string sub = "shr_" + std::to_string(serial) + "_s" + std::to_string(i);
                write(snapshot["linkedRecipes"][i], sub);
                // By now the main recipe, its ingredient i and the sub-recipe are all written, so
                // both ends of the link exist when its row goes in.
                linkRow.text(1, main);
                linkRow.text(2, main + "_ing_" + std::to_string(i));
                linkRow.text(3, sub);
                linkRow.run();
            }
            commit.run();
        }
    }
    sqlite3_close(db);
}
// Wall time as for the saver, so the two figures compare directly and waiting for the disk at the
// commit is counted.
BENCHMARK(BM_SaveSharedRecipeFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
