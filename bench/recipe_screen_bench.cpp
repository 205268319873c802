// The recipe screen, offscreen. One press of the servings stepper on a list of 40 ingredients
// (3 of them linked to sub-recipes): every line scaled, converted and localised again and the
// list repainted, beside a floor that paints the same 40 final lines as plain text into an
// image of the same size.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "platform/memory_secure_store.h"
#include "providers/app_context.h"
#include "ui/screens/recipe/ingredients_view.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

constexpr int k_ingredients = 40;
constexpr int k_width = 640;

const char* const k_units[] = {"cup", "tbsp", "tsp", "g", "oz", "ml", "lb", ""};
const char* const k_names[] = {"flour", "butter", "sugar", "eggs", "milk", "onion", "garlic", "olive oil", "salt",
    "black pepper", "tomatoes", "basil", "parmesan", "cream", "chicken stock", "carrots", "celery", "thyme", "lemon juice",
    "honey"};

struct ScreenRecipe {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    RecipeWithChildren recipe;

    ScreenRecipe()
    {
        context = std::make_unique<AppContext>(AppContext::Platform {std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), dir.filePath(QStringLiteral("quillmere.sqlite"))});
        recipe.recipe.id = QStringLiteral("recipe_bench");
        recipe.recipe.title = QStringLiteral("Sunday roast");
        for (int i = 0; i < k_ingredients; ++i) {
            Ingredient row;
            row.id = QStringLiteral("recipe_bench_ing_%1").arg(i);
            row.recipeId = recipe.recipe.id;
            row.sortOrder = i;
            if (i % 10 == 0) {
                row.name = QStringLiteral("Part %1").arg(i / 10 + 1);
                row.notes = QStringLiteral("__header__");
            } else {
                row.amount = QString::number(1 + i % 4) + (i % 3 == 0 ? QStringLiteral(" 1/2") : QString());
                const QString unit = QString::fromUtf8(k_units[i % 8]);
                if (!unit.isEmpty())
                    row.unit = unit;
                row.name = QString::fromUtf8(k_names[i % 20]);
            }
            recipe.ingredients.append(row);
        }
        for (int i = 0; i < 3; ++i) {
            Recipe linked;
            linked.id = QStringLiteral("recipe_sub_%1").arg(i);
            linked.title = QStringLiteral("Sub-recipe number %1").arg(i + 1);
            recipe.links.append(recipe.ingredients.at(1 + i * 10).id, {linked, 1.0});
        }
    }
};

void BM_RescaleIngredientList(benchmark::State& state)
{
    ScreenRecipe fixture;
    IngredientsViewInputs inputs;
    inputs.recipe = fixture.recipe;
    inputs.conversion = UnitConversion::toMetric;
    IngredientsView view(*fixture.context, inputs);
    view.resize(k_width, view.heightForWidth(k_width));
    QImage canvas(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&canvas);
    double scale = 1.0;
    for (auto _ : state) {
        scale = scale == 1.0 ? 1.5 : 1.0;
        view.setScale(scale);
        view.render(&canvas);
        benchmark::DoNotOptimize(canvas.constBits());
    }
    state.counters["lines"] = static_cast<double>(view.shownLines().size());
}
BENCHMARK(BM_RescaleIngredientList)->Unit(benchmark::kMicrosecond);

void BM_PaintFormattedLinesFloor(benchmark::State& state)
{
    ScreenRecipe fixture;
    IngredientsViewInputs inputs;
    inputs.recipe = fixture.recipe;
    inputs.conversion = UnitConversion::toMetric;
    inputs.scale = 1.5;
    IngredientsView view(*fixture.context, inputs);
    const QSize size(k_width, view.heightForWidth(k_width));
    const QStringList lines = view.shownLines();
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    QFont font = view.font();
    font.setPixelSize(15);
    const double step = static_cast<double>(size.height()) / lines.size();
    for (auto _ : state) {
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (int i = 0; i < lines.size(); ++i)
            painter.drawText(QRectF(64, i * step, k_width - 80, step), Qt::AlignVCenter | Qt::AlignLeft, lines.at(i));
        painter.end();
        benchmark::DoNotOptimize(canvas.constBits());
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_PaintFormattedLinesFloor)->Unit(benchmark::kMicrosecond);

} // namespace
