// The community recipe page of a recipe of 60 ingredients (every twelfth a heading) and 30
// steps (every tenth a heading, every third with a picture): built and painted offscreen once
// from the recipe it was handed, its pictures still to come (the service address is a closed
// local port, so nothing leaves the machine); and the save of that recipe into a cookbook, its
// pictures already in (none to fetch), until its one transaction has committed.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "database/app_database.h"
#include "platform/memory_secure_store.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "services/community/community_recipe_saver.h"
#include "ui/screens/community/community_recipe_full_screen.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

CommunityRecipe largeRecipe(bool pictures)
{
    CommunityRecipe recipe;
    recipe.title = QStringLiteral("A long family feast with many parts");
    recipe.description = QStringLiteral("Everything for a long table: a starter, two mains, sides and a pudding, cooked over one day.");
    recipe.servings = QStringLiteral("12");
    recipe.prepTimeMinutes = 90;
    recipe.cookTimeMinutes = 240;
    recipe.rating = 4;
    recipe.notes = QStringLiteral("The sauces keep for three days in the fridge.");
    recipe.sourceUrl = QStringLiteral("https://example.org/feast");
    if (pictures)
        recipe.imagePath = QStringLiteral("feast/cover.jpg");
    for (int i = 0; i < 60; ++i) {
        CommunityIngredient row;
        row.sortOrder = i;
        if (i % 12 == 0) {
            row.name = QStringLiteral("Part %1").arg(i / 12 + 1);
            row.notes = QStringLiteral("__header__");
        } else {
            row.amount = QString::number(i % 5 + 1);
            row.unit = i % 3 == 0 ? QStringLiteral("cups") : QStringLiteral("g");
            row.name = QStringLiteral("ingredient number %1").arg(i);
            if (i % 4 == 0)
                row.notes = QStringLiteral("finely chopped");
        }
        recipe.ingredients.append(row);
    }
    for (int i = 0; i < 30; ++i) {
        CommunityStep step;
        step.sortOrder = i;
        if (i % 10 == 0) {
            step.instruction = QStringLiteral("Stage %1").arg(i / 10 + 1);
            step.notes = QStringLiteral("__header__");
        } else {
            step.instruction = QStringLiteral("Do the next thing with care until it is golden, fragrant and ready for what follows.");
            step.durationMinutes = i % 7;
            if (pictures && i % 3 == 0)
                step.imagePath = QStringLiteral("feast/step_%1.jpg").arg(i);
        }
        recipe.steps.append(step);
    }
    return recipe;
}

struct Library {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;

    Library()
    {
        BuildSettings settings;
        settings.apiBaseUrl = QStringLiteral("http://127.0.0.1:9");
        context = std::make_unique<AppContext>(AppContext::Platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), dir.filePath(QStringLiteral("quillmere.sqlite")), {}, settings});
    }
};

Library& library()
{
    static Library lib;
    return lib;
}

void BM_CommunityRecipePageOpen(benchmark::State& state)
{
    Library& lib = library();
    const CommunityRecipe recipe = largeRecipe(true);
    QImage canvas(1280, 860, QImage::Format_ARGB32_Premultiplied);
    auto once = [&] {
        QWidget host;
        host.resize(canvas.size());
        auto* column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new CommunityRecipeFullScreen(*lib.context, recipe, QStringLiteral("p1"), &host));
        host.render(&canvas);
    };
    // Untimed first: the first pass in a process loads the fonts and the icons.
    once();
    for (auto _ : state)
        once();
}
BENCHMARK(BM_CommunityRecipePageOpen)->Unit(benchmark::kMillisecond);

void BM_CommunityRecipeSave(benchmark::State& state)
{
    Library& lib = library();
    const CommunityRecipe recipe = largeRecipe(false);
    const CommunityRecipeSaver saver(lib.context->database().database(), lib.context->images(), lib.context->community());
    for (auto _ : state) {
        const CommunityRecipeSave saved = QCoro::waitFor(saver.saveRecipe(recipe, QStringLiteral("p1"), QStringLiteral("starter")));
        if (!saved.ok())
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_CommunityRecipeSave)->Unit(benchmark::kMillisecond);

} // namespace
