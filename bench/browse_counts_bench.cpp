// The course and category browser over the rich library with the page open, beside a floor in
// plain sqlite3 calls in the same run: one recipe's course edited (set, then cleared, in turn)
// until the course counts and both unfiled tiles show it, against the same UPDATE, the same
// cookbook rows read into Recipe and a plain counting loop over them.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "library_file.h"
#include "plain_sqlite_rows.h"
#include "data/category_data.h"
#include "data/course_data.h"
#include "database/recipe_dao.h"
#include "l10n/app_locale.h"
#include "l10n/localization_scope.h"
#include "platform/memory_secure_store.h"
#include "platform/preference_store.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "theme/app_theme.h"
#include "theme/theme_context.h"
#include "ui/screens/library/categories_browse_screen.h"
#include "ui/widgets/touch_row.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

// Both benchmarks switch this one recipe between no course and main, each in its own copy of the
// library. The page's benchmark writes through the DAO and turns the event loop until the screen
// holds the expected counts; the floor writes, reads and counts in one thread on its own
// connection. Both clear the course first, and their expected numbers hold only while every other
// recipe is filed under main.
const QString kEdited = QStringLiteral("recipe_0");

struct BrowseContext {
    // Declared before context so that the folder outlives the AppContext that uses the library in
    // it.
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;

    explicit BrowseContext(int recipes)
    {
        const QString path = dir.filePath(QStringLiteral("quillmere.sqlite"));
        // The edits go to this copy, so the file from libraryFile stays unchanged. It must be in
        // place before the AppContext is given its path.
        QFile::copy(bench::libraryFile({.recipes = recipes, .ingredients = 2, .steps = 2, .rich = true, .pictures = 0}),
            path);
        context = std::make_unique<AppContext>(AppContext::Platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), path});
    }
};

// Tests the condition before processing events, so one already met returns at once. There is no
// time limit: the condition must be one that handling events will bring about.
void spin(const std::function<bool()>& until)
{
    while (!until())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The id and course are taken by value because the coroutine can outlive the caller's temporaries
// once it suspends; the DAO is a reference and must outlive the task.
QCoro::Task<void> setCourse(RecipeDao& dao, QString id, std::optional<QString> course)
{
    RecipesCompanion edit;
    edit.courseId = std::move(course);
    co_await dao.updateRecipeFields(id, edit);
}

void BM_BrowseCountsAfterEdit(benchmark::State& state)
{
    const int recipes = int(state.range(0));
    BrowseContext browse(recipes);
    auto window = std::make_unique<QWidget>();
    attachTheme(window.get(), AppTheme::lightTheme(AppColorTheme::quillmere));
    auto* scope = new LocalizationScope(window.get());
    scope->setLocale(AppLocale(QStringLiteral("en")));
    window->resize(1280, 860);
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen = new CategoriesBrowseScreen(*browse.context, BrowseMode::courses, window.get());
    layout->addWidget(screen);
    window->show();
    // Waits out the first load, so the first timed pass starts from a complete page.
    spin([&] { return screen->hasList() && screen->hasCustomEntries() && screen->sections().total == recipes; });
    RecipeDao& dao = browse.context->database().recipeDao();
    bool cleared = false;
    for (auto _ : state) {
        cleared = !cleared;
        // With 100,000 recipes, pass 1 clears and expects 99,999 mains and 1 unfiled; pass 2 sets
        // the course again and expects 100,000 and 0.
        const int mains = cleared ? recipes - 1 : recipes;
        const int unfiled = cleared ? 1 : 0;
        // A QCoro task starts at once and is not awaited here; the events processed by spin carry
        // it on, and the pass ends when the page shows the result.
        auto edit = setCourse(dao, kEdited, cleared ? std::nullopt : std::optional(QStringLiteral("main")));
        // The counts and both tiles as the page shows them.
        spin([&] {
            const BrowseSections& sections = screen->sections();
            return sections.tally.course(QStringLiteral("main")) == mains && sections.withoutCourse == unfiled
                && sections.uncategorized == unfiled
                && (screen->unfiledRow(TaxonomyKind::Course) != nullptr) == (unfiled > 0);
        });
        // Widgets dropped with deleteLater are not deleted by processEvents at this level, so they
        // are cleared by hand, untimed, before they pile up.
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["recipes"] = double(recipes);
}
// Wall time, because waiting for work on another thread does not show in this thread's CPU time.
BENCHMARK(BM_BrowseCountsAfterEdit)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The known keys of the triage, built once, for the floor's unfiled count.
QSet<QString> knownKeys(bool courses)
{
    // Ids go in as they stand, names in lower case. The floor lower-cases a recipe's value before
    // the lookup, so an id must itself be lower case to be found.
    QSet<QString> keys;
    if (courses) {
        for (const Course& c : CourseData::courses())
            keys << c.id << c.name.toLower();
    } else {
        for (const CategoryData::Category& c : CategoryData::categories())
            keys << c.id << c.name.toLower();
    }
    return keys;
}

void BM_BrowseCountsAfterEditFloor(benchmark::State& state)
{
    const int recipes = int(state.range(0));
    BrowseContext browse(recipes);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(browse.context->databasePath()).constData(), &db);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE recipes SET course_id = ?, updated_at = ? WHERE id = ?", -1, &update, nullptr);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM recipes WHERE cookbook_id = ? AND deleted_at IS NULL ORDER BY title ASC", -1,
        &read, nullptr);
    // Bound once: sqlite3_reset keeps bindings, so it serves every pass.
    bench::bindText(read, 1, QStringLiteral("starter"));
    const QSet<QString> courseKeys = knownKeys(true);
    const QSet<QString> categoryKeys = knownKeys(false);
    // SQLITE_STATIC makes sqlite3 keep the pointer without copying, so these bytes must live
    // through the whole loop.
    const QByteArray id = kEdited.toUtf8();
    bool cleared = false;
    qint64 stamp = 2'000'000'000;
    for (auto _ : state) {
        cleared = !cleared;
        // A statement that has been stepped must be reset before it takes new bindings.
        sqlite3_reset(update);
        if (cleared)
            sqlite3_bind_null(update, 1);
        else
            sqlite3_bind_text(update, 1, "main", -1, SQLITE_STATIC);
        sqlite3_bind_int64(update, 2, ++stamp);
        sqlite3_bind_text(update, 3, id.constData(), int(id.size()), SQLITE_STATIC);
        // With no BEGIN around it, the UPDATE commits by itself in this step.
        sqlite3_step(update);

        const QList<Recipe> rows = bench::plainRows(read, &bench::plainRecipe);
        QHash<QString, int> courses;
        QHash<QString, int> categories;
        int withoutCourse = 0;
        int uncategorized = 0;
        for (const Recipe& r : rows) {
            const bool hasCourse = r.courseId && !r.courseId->isEmpty();
            if (hasCourse)
                ++courses[*r.courseId];
            bool knownCategory = false;
            if (r.categoryId) {
                // A recipe can name several categories: "a,,b" counts once for a and once for b,
                // and one known part is enough.
                for (QStringView part : QStringView(*r.categoryId).split(u',', Qt::SkipEmptyParts)) {
                    const QString key = part.toString();
                    ++categories[key];
                    knownCategory = knownCategory || categoryKeys.contains(key.toLower());
                }
            }
            // A course outside the known keys is still counted under its own name above, yet also
            // adds to withoutCourse.
            const bool knownCourse = hasCourse && courseKeys.contains(r.courseId->toLower());
            withoutCourse += knownCourse ? 0 : 1;
            uncategorized += knownCourse || knownCategory ? 0 : 1;
        }
        if (courses.value(QStringLiteral("main")) != (cleared ? recipes - 1 : recipes) || withoutCourse != (cleared ? 1 : 0))
            state.SkipWithError("the floor read the wrong library");
        benchmark::DoNotOptimize(uncategorized);
    }
    // Statements go first: sqlite3_close refuses a connection that still has open ones.
    sqlite3_finalize(update);
    sqlite3_finalize(read);
    sqlite3_close(db);
    state.counters["recipes"] = double(recipes);
}
BENCHMARK(BM_BrowseCountsAfterEditFloor)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
