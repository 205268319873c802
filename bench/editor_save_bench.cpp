// The recipe editor's save of a big stored recipe (200 ingredient lines, 100 steps, 10 tags,
// 20 sub-recipe links, no pictures) into a real library file, beside the floor: the same rows
// written by the DAOs' worker-side calls in one transaction, in the same run. The gap is what
// the saver adds: its check before the files, the rows built from the editor's content, and the
// check inside the transaction.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "database/recipe_rewrite_writes.h"
#include "database/sqlite_connection.h"
#include "database/tags_dao.h"
#include "platform/memory_secure_store.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "services/editor/recipe_editor_saver.h"
#include "services/editor/recipe_save_rows.h"
#include "services/editor/stored_recipe_content.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"

using namespace quillmere;

namespace {

constexpr int kLines = 200;
constexpr int kSteps = 100;
constexpr int kTags = 10;
// Link i hangs on ingredient line i, so this must not exceed kLines.
constexpr int kLinks = 20;
const QString kRecipeId = QStringLiteral("recipe_big");

// A temporary library with the big recipe in it, and that recipe's content as read back. dir is
// declared before context, so the context is destroyed first and the folder it works in is removed
// after it.
struct SaveBench {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    EditorContent content;

    // Writes the rows straight through the connection, then reads them back through the DAOs, so
    // content comes from stored rows just as it would for a recipe opened from the library.
    SaveBench()
    {
        AppContext::Platform platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), dir.filePath(QStringLiteral("quillmere.sqlite"))};
        // Keeps the picks folder inside the temporary folder too, so that it goes away with the
        // rest.
        platform.picksFolder = dir.filePath(QStringLiteral("picks"));
        context = std::make_unique<AppContext>(std::move(platform));
        AppDatabase& db = context->database().database();
        // Waiting here finishes the whole transaction before the reads below start.
        QCoro::waitFor(db.run([](SqliteConnection& c) {
            c.runInTransaction([&] {
                // The recipe goes in first, because the lines, steps, tags and links that follow
                // all refer to its id.
                RecipeRewriteWrites::insertRecipeOn(c, RecipesCompanion::insert(kRecipeId, QStringLiteral("starter"), QStringLiteral("Feast")));
                QList<Ingredient> lines;
                for (int i = 0; i < kLines; ++i) {
                    Ingredient row;
                    row.id = QStringLiteral("ing_%1").arg(i);
                    row.recipeId = kRecipeId;
                    row.sortOrder = i;
                    row.amount = QStringLiteral("1 1/2");
                    row.unit = QStringLiteral("cup");
                    row.name = QStringLiteral("ingredient %1").arg(i);
                    lines.append(row);
                }
                QList<Step> steps;
                for (int i = 0; i < kSteps; ++i) {
                    Step row;
                    row.id = QStringLiteral("%1_step_%2").arg(kRecipeId).arg(i);
                    row.recipeId = kRecipeId;
                    row.sortOrder = i;
                    row.instruction = QStringLiteral("Stir the pot for a while, step %1.").arg(i);
                    steps.append(row);
                }
                RecipeRewriteWrites::replaceLinesAndStepsOn(c, kRecipeId, lines, steps);
                QStringList tags;
                for (int i = 0; i < kTags; ++i) {
                    const QString id = QStringLiteral("tag_bench_%1").arg(i);
                    // The id doubles as the tag's name, which keeps the names distinct.
                    const auto tag = TagsCompanion::insert(id, id);
                    c.insert(Tag::table(), tag.toColumns(), InsertMode::Plain, [&] { return tag.toString(); });
                    tags.append(id);
                }
                RecipeRewriteWrites::setTagsOn(c, kRecipeId, tags);
                for (int i = 0; i < kLinks; ++i) {
                    const QString linked = QStringLiteral("recipe_part_%1").arg(i);
                    // The linked recipe is inserted before the link that points to it. Line ing_0
                    // leads to recipe_part_0, ing_1 to recipe_part_1, up to 19.
                    RecipeRewriteWrites::insertRecipeOn(c, RecipesCompanion::insert(linked, QStringLiteral("starter"), linked));
                    const auto link = RecipeLinksCompanion::insert(kRecipeId, QStringLiteral("ing_%1").arg(i), linked);
                    c.insert(RecipeLink::table(), link.toColumns(), InsertMode::Plain, [&] { return link.toString(); });
                }
            });
        }));
        RecipeDao dao = db.recipeDao();
        // The optional is dereferenced without a test, which relies on the insert above having
        // stored this id.
        const Recipe recipe = *QCoro::waitFor(dao.getRecipeById(kRecipeId));
        QStringList tagIds;
        for (const Tag& tag : QCoro::waitFor(db.tagsDao().getTagsForRecipe(kRecipeId)))
            tagIds.append(tag.id);
        content = storedRecipeContent(recipe, QCoro::waitFor(dao.getIngredientsForRecipe(kRecipeId)),
            QCoro::waitFor(dao.getStepsForRecipe(kRecipeId)), tagIds, db.idStamps());
    }
};

void BM_EditorSaveBigRecipe(benchmark::State& state)
{
    SaveBench bench;
    RecipeEditorSaver& saver = bench.context->recipeEditorSaver();
    int round = 0;
    for (auto _ : state) {
        // A new copy for each pass, since save takes the content by move and the next pass needs
        // it whole. The copy is part of the measured time.
        EditorContent content = bench.content;
        // The title differs in every pass, "Feast 1", "Feast 2" and so on, so there is a real
        // change to save.
        content.title = QStringLiteral("Feast %1").arg(++round);
        const RecipeSaveResult result = QCoro::waitFor(saver.save(std::move(content)));
        if (!result.isSaved())
            state.SkipWithError(qPrintable(result.errorText));
    }
}
// Wall-clock time, because the benchmark thread spends much of a save waiting for work done on
// another thread, which its own CPU time wouldn't show.
BENCHMARK(BM_EditorSaveBigRecipe)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditorSaveFloor(benchmark::State& state)
{
    SaveBench bench;
    AppDatabase& db = bench.context->database().database();
    // The rows are built once, before the loop, so this work shows up in the saver's time and not
    // in the floor's.
    const RecipeSaveRows rows = buildRecipeSaveRows(bench.content, kRecipeId, SavePicture{bench.content.picturePath, {}, false},
        db.clock().nowLocal(), db.idStamps());
    const QStringList tagIds = bench.content.tagIds;
    int round = 0;
    for (auto _ : state) {
        // Copied in every pass, as the content is in the saver's benchmark, because the lambda
        // below takes the rows over.
        RecipeSaveRows written = rows;
        written.recipe.title = QStringLiteral("Feast %1").arg(++round);
        // The lambda owns its rows and tag ids, so nothing it uses on the worker belongs to this
        // loop. The inner lambda can use references, as it runs within the outer one.
        QCoro::waitFor(db.run([written = std::move(written), tagIds](SqliteConnection& c) {
            c.runInTransaction([&] {
                // The recipe is already stored, so its fields are updated rather than inserted.
                // The three writes share one transaction, so they are committed together.
                RecipeDao::updateRecipeFieldsOn(c, written.recipeId, written.recipe);
                RecipeRewriteWrites::replaceLinesAndStepsOn(c, written.recipeId, written.ingredients, written.steps);
                RecipeRewriteWrites::setTagsOn(c, written.recipeId, tagIds);
            });
        }));
    }
}
BENCHMARK(BM_EditorSaveFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
