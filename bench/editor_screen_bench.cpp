// The recipe editor page: opening a stored recipe of 60 ingredients, 30 steps, tags and links
// from the file to the first offscreen paint, beside a floor of the same DAO reads and a plain
// tab widget of 60 line edits and 30 plain text edits painted once; and 200 ingredient lines
// pasted into one line until the list holds and paints them, beside the same text split and
// each line through the editor's parser. Each loop is a CallgrindSection, so
// bench/callgrind_counts.sh build 'Editor(Open|Paste)|ParseLinesFloor' gives instruction counts.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "callgrind_section.h"

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "database/sqlite_connection.h"
#include "database/tags_dao.h"
#include "platform/memory_secure_store.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "services/editor/editor_ingredient_line.h"
#include "ui/screens/editor/ingredient_lines_model.h"
#include "ui/screens/editor/ingredient_lines_view.h"
#include "ui/screens/editor/recipe_edit_screen.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"

using namespace quillmere;

namespace {

constexpr int k_lines = 60;
constexpr int k_editorSteps = 30;
constexpr int k_pasted = 200;
const QString k_recipeId = QStringLiteral("recipe_bench");

// The ingredient lines of the editor's fixture recipes, as the editor shows them.
QStringList fixtureLines()
{
    QFile file(QStringLiteral(QUILLMERE_SOURCE_DIR "/tests/services/editor/data/editor_recipes.json"));
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QJsonValue& recipe : QJsonDocument::fromJson(file.readAll()).array()) {
        for (const QJsonValue& row : recipe.toObject().value(QStringLiteral("ingredients")).toArray()) {
            const QJsonObject o = row.toObject();
            if (o.value(QStringLiteral("notes")).toString() == u"__header__")
                continue;
            QStringList parts;
            for (const char* key : {"amount", "unit", "name"}) {
                const QString part = o.value(QLatin1String(key)).toString();
                if (!part.isEmpty())
                    parts.append(part);
            }
            const QString notes = o.value(QStringLiteral("notes")).toString();
            if (!notes.isEmpty())
                parts.append(QLatin1Char('(') + notes + QLatin1Char(')'));
            // The fixture's blank lines would be dropped by the paste.
            if (!parts.join(QString()).trimmed().isEmpty())
                lines.append(parts.join(QLatin1Char(' ')));
        }
    }
    return lines;
}

QString pastedText()
{
    const QStringList lines = fixtureLines();
    QStringList pasted;
    for (int i = 0; i < k_pasted && !lines.isEmpty(); ++i)
        pasted.append(lines.at(i % lines.size()));
    return pasted.join(QLatin1Char('\n'));
}

// One library holding the benchmarked recipe and the ten recipes its lines link to.
struct Library {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;

    Library()
    {
        context = std::make_unique<AppContext>(AppContext::Platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), dir.filePath(QStringLiteral("quillmere.sqlite"))});
        const QStringList lines = fixtureLines();
        auto job = context->database().database().run([lines](SqliteConnection& c) {
            c.runInTransaction([&] {
                const auto describe = [] { return QStringLiteral("bench"); };
                const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
                auto recipe = [&](const QString& id, const QString& title) {
                    Recipe row;
                    row.id = id;
                    row.cookbookId = QStringLiteral("starter");
                    row.title = title;
                    row.servings = QStringLiteral("4");
                    row.createdAt = now;
                    row.updatedAt = now;
                    c.insert(Recipe::table(), row.toColumns(), InsertMode::Plain, describe);
                };
                recipe(k_recipeId, QStringLiteral("A long family feast"));
                for (int i = 0; i < k_lines; ++i) {
                    Ingredient row;
                    row.id = k_recipeId + QStringLiteral("_ing_%1").arg(i);
                    row.recipeId = k_recipeId;
                    row.sortOrder = i;
                    if (i % 12 == 0) {
                        row.name = QStringLiteral("Part %1").arg(i / 12 + 1);
                        row.notes = QStringLiteral("__header__");
                    } else {
                        row.name = lines.value(i % std::max<qsizetype>(1, lines.size()));
                    }
                    c.insert(Ingredient::table(), row.toColumns(), InsertMode::Plain, describe);
                }
                for (int i = 0; i < k_editorSteps; ++i) {
                    Step row;
                    row.id = k_recipeId + QStringLiteral("_step_%1").arg(i);
                    row.recipeId = k_recipeId;
                    row.sortOrder = i;
                    row.instruction = QStringLiteral("Step %1: stir, taste and season; simmer until it thickens.").arg(i + 1);
                    c.insert(Step::table(), row.toColumns(), InsertMode::Plain, describe);
                }
                for (int i = 0; i < 5; ++i) {
                    Tag tag;
                    tag.id = QStringLiteral("tag_%1").arg(i);
                    tag.name = QStringLiteral("Tag %1").arg(i);
                    tag.createdAt = now;
                    c.insert(Tag::table(), tag.toColumns(), InsertMode::Plain, describe);
                    c.insert(RecipeTag::table(), RecipeTag{k_recipeId, tag.id}.toColumns(), InsertMode::Plain, describe);
                }
                for (int i = 0; i < 10; ++i) {
                    const QString linked = QStringLiteral("recipe_linked_%1").arg(i);
                    recipe(linked, QStringLiteral("Sub-recipe %1").arg(i));
                    RecipeLink link;
                    link.sourceRecipeId = k_recipeId;
                    link.ingredientId = k_recipeId + QStringLiteral("_ing_%1").arg(i * 5 + 1);
                    link.linkedRecipeId = linked;
                    link.scale = 1.0;
                    link.createdAt = now;
                    c.insert(RecipeLink::table(), link.toColumns(), InsertMode::Plain, describe);
                }
            });
        });
        QCoro::waitFor(std::move(job));
    }
};

Library& library()
{
    static Library made;
    return made;
}

void BM_EditorOpen60(benchmark::State& state)
{
    Library& lib = library();
    QImage canvas(1280, 860, QImage::Format_ARGB32_Premultiplied);
    auto once = [&] {
        QWidget host;
        host.resize(canvas.size());
        auto* column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        auto* screen = new RecipeEditScreen(*lib.context, {k_recipeId, std::nullopt, {}}, &host);
        column->addWidget(screen);
        QEventLoop loop;
        QObject::connect(screen, &RecipeEditScreen::loaded, &loop, &QEventLoop::quit);
        if (screen->state() == RecipeEditScreen::State::loading)
            loop.exec();
        host.render(&canvas);
        if (screen->linesModel() == nullptr || screen->linesModel()->rowCount() != k_lines)
            state.SkipWithError("the editor lost lines");
    };
    // Untimed first: the first pass in a process loads the fonts and builds the parser's pattern.
    once();
    const bench::CallgrindSection counted(state, QStringLiteral("EditorOpen60"));
    for (auto _ : state)
        once();
}
BENCHMARK(BM_EditorOpen60)->Unit(benchmark::kMillisecond)->Apply([](benchmark::internal::Benchmark* b) {
    bench::fixIterationsUnderValgrind(b, 10);
});

// The floor: the same five DAO reads, then a plain tab widget of 60 line edits and 30 plain text
// edits, painted once.
void BM_EditorOpenFloor60(benchmark::State& state)
{
    Library& lib = library();
    RecipeDao& recipes = lib.context->database().recipeDao();
    TagsDao& tags = lib.context->database().tagsDao();
    QImage canvas(1280, 860, QImage::Format_ARGB32_Premultiplied);
    auto once = [&] {
        const std::optional<Recipe> recipe = QCoro::waitFor(recipes.getRecipeById(k_recipeId));
        const QList<Ingredient> ingredients = QCoro::waitFor(recipes.getIngredientsForRecipe(k_recipeId));
        const QList<Step> steps = QCoro::waitFor(recipes.getStepsForRecipe(k_recipeId));
        const QList<Tag> tagRows = QCoro::waitFor(tags.getTagsForRecipe(k_recipeId));
        const IngredientLinksMap links = QCoro::waitFor(recipes.getIngredientLinksMap(k_recipeId));
        QTabWidget tabs;
        tabs.resize(canvas.size());
        auto* lines = new QWidget;
        auto* lineColumn = new QVBoxLayout(lines);
        for (const Ingredient& row : ingredients)
            lineColumn->addWidget(new QLineEdit(row.name));
        auto* stepPage = new QWidget;
        auto* stepColumn = new QVBoxLayout(stepPage);
        for (const Step& row : steps)
            stepColumn->addWidget(new QPlainTextEdit(row.instruction));
        tabs.addTab(new QLineEdit(recipe ? recipe->title : QString()), QStringLiteral("Details"));
        tabs.addTab(lines, QStringLiteral("Ingredients"));
        tabs.addTab(stepPage, QStringLiteral("Instructions"));
        tabs.render(&canvas);
        if (ingredients.size() != k_lines || steps.size() != k_editorSteps || tagRows.isEmpty() || links.isEmpty())
            state.SkipWithError("the floor lost rows");
    };
    // Untimed first, as above.
    once();
    const bench::CallgrindSection counted(state, QStringLiteral("EditorOpenFloor60"));
    for (auto _ : state)
        once();
}
BENCHMARK(BM_EditorOpenFloor60)->Unit(benchmark::kMillisecond)->Apply([](benchmark::internal::Benchmark* b) {
    bench::fixIterationsUnderValgrind(b, 10);
});

void BM_EditorPaste200Lines(benchmark::State& state)
{
    const QString text = pastedText();
    SystemClock clock;
    IdStamps ids(clock);
    // What a window shows of the list: the page scrolls, so only a screenful is painted.
    QImage canvas(820, 860, QImage::Format_ARGB32_Premultiplied);
    // The list the text is pasted into is there before the paste: making it is set-up, not the
    // paste, so each pass builds it with the clock paused.
    auto once = [&](bench::CallgrindSection* counted) {
        if (counted) {
            state.PauseTiming();
            counted->pause();
        }
        IngredientLinesModel model(ids);
        model.setLines({EditorLine(QStringLiteral("first"), QString())});
        IngredientLinesView view(model);
        view.resize(820, 400);
        if (counted) {
            counted->resume();
            state.ResumeTiming();
        }
        model.pasteLines(0, text);
        view.resize(820, view.height());
        view.render(&canvas, QPoint(), QRegion(canvas.rect()));
        if (model.rowCount() != k_pasted)
            state.SkipWithError("the paste lost lines");
    };
    // Untimed first, as above.
    once(nullptr);
    bench::CallgrindSection counted(state, QStringLiteral("EditorPaste200Lines"));
    for (auto _ : state)
        once(&counted);
}
BENCHMARK(BM_EditorPaste200Lines)->Unit(benchmark::kMillisecond)->Apply([](benchmark::internal::Benchmark* b) {
    bench::fixIterationsUnderValgrind(b, 10);
});

// The floor: the same text split, each line through the editor's parser.
void BM_ParseLinesFloor200(benchmark::State& state)
{
    const QString text = pastedText();
    auto once = [&] {
        int names = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            names += parseEditorIngredientLine(line).name.isEmpty() ? 0 : 1;
        benchmark::DoNotOptimize(names);
        if (names != k_pasted)
            state.SkipWithError("the floor lost lines");
    };
    // Untimed first, as above.
    once();
    const bench::CallgrindSection counted(state, QStringLiteral("ParseLinesFloor200"));
    for (auto _ : state)
        once();
}
BENCHMARK(BM_ParseLinesFloor200)->Unit(benchmark::kMillisecond)->Apply([](benchmark::internal::Benchmark* b) {
    bench::fixIterationsUnderValgrind(b, 10);
});

} // namespace
