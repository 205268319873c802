// Built from the layers below the providers only, with no Qt Widgets on its include or link
// paths: if it compiles, links and runs, the core of the app stands on its own.
#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "models/imported_recipe.h"
#include "services/import/web/course_category_detector.h"
#include "utils/clock.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <cstdio>

using namespace quillmere;

namespace {

int failed(const char* what)
{
    std::fprintf(stderr, "core alone: %s\n", what);
    return 1;
}

// Nothing may pull the widget library in behind our back, through a plugin or a dependency.
bool widgetsLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Widgets");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return failed("no temporary folder");

    SystemClock clock;
    AppDatabase database(dir.filePath(QStringLiteral("core.sqlite")), clock);
    RecipeDao recipes(database);
    try {
        if (!QCoro::waitFor(recipes.getAllRecipes()).isEmpty())
            return failed("a new library has recipes");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "core alone: %s\n", error.what());
        return 1;
    }

    ImportedRecipe imported(QStringLiteral("Chocolate cake"), {QStringLiteral("200 g chocolate")}, {});
    CourseCategoryDetector::detectCourseAndCategory(imported);
    if (!imported.suggestedCourse)
        return failed("no course suggested");

    if (widgetsLoaded())
        return failed("Qt Widgets is loaded");
    std::puts("the core stands alone");
    return 0;
}
