// Opening the Disabled tab of the allergy page with 500 dismissed recipes, each with a picture
// file: from the record to the painted tab (one query through the database layer, the model,
// the list and its painting, offscreen), beside a floor that reads the same recipes with plain
// sqlite3 and paints 500 plain rows with their pictures from the same cache onto a canvas of
// the same size.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "database/app_database.h"
#include "platform/memory_secure_store.h"
#include "plain_sqlite_rows.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "ui/screens/settings/disabled_recipe_delegate.h"
#include "ui/screens/settings/disabled_recipes_model.h"
#include "ui/screens/settings/disabled_warnings_tab.h"
#include "ui/widgets/recipe_image.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

constexpr int k_allergyRecipes = 500;
constexpr int k_width = 820;
// Tall enough that every one of the 500 rows is painted, not only the first screenful.
constexpr int k_height = 200 + k_allergyRecipes * DisabledRecipeDelegate::kRowHeight;

// One library of 500 recipes sharing one picture file, every one of them dismissed.
struct Library {
    QTemporaryDir dir;
    QString picture;
    QString database;
    QStringList ids;
    std::unique_ptr<AppContext> context;

    Library()
    {
        picture = dir.filePath(QStringLiteral("dish.png"));
        QImage image(640, 480, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 640, 480);
        gradient.setColorAt(0, QColor(0xE0, 0x7A, 0x5F));
        gradient.setColorAt(1, QColor(0x3D, 0x40, 0x5B));
        painter.fillRect(image.rect(), gradient);
        painter.end();
        image.save(picture, "PNG");

        database = dir.filePath(QStringLiteral("quillmere.sqlite"));
        context = std::make_unique<AppContext>(AppContext::Platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), database});
        QCoro::waitFor(context->database().database().customSelect(QStringLiteral("SELECT 1")));

        sqlite3* raw = nullptr;
        sqlite3_open(QFile::encodeName(database).constData(), &raw);
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(raw,
            "INSERT INTO recipes (id, cookbook_id, title, course_id, image_path, updated_at) VALUES (?, 'starter', ?, 'main', ?, 1000)",
            -1, &insert, nullptr);
        for (int i = 0; i < k_allergyRecipes; ++i) {
            ids.append(QStringLiteral("recipe_%1").arg(i));
            bench::bindText(insert, 1, ids.last());
            bench::bindText(insert, 2, QStringLiteral("Dismissed recipe number %1").arg(i));
            bench::bindText(insert, 3, picture);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(raw);

        for (const QString& id : ids)
            context->dismissedAllergyWarnings().dismissForRecipe(id, {Allergen::peanuts, Allergen::milk, Allergen::soy});
    }
};

Library& library()
{
    static Library made;
    return made;
}

void BM_DisabledTabOpen500(benchmark::State& state)
{
    Library& lib = library();
    QImage canvas(k_width, k_height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QWidget host;
        host.resize(k_width, k_height);
        auto* column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        auto* tab = new DisabledWarningsTab(*lib.context, &host);
        column->addWidget(tab);
        QEventLoop loop;
        QObject::connect(tab, &DisabledWarningsTab::recipesReady, &loop, &QEventLoop::quit);
        if (!tab->recipesRead())
            loop.exec();
        canvas.fill(Qt::transparent);
        host.render(&canvas);
        if (tab->model()->rowCount() != k_allergyRecipes || !tab->model()->recipe(k_allergyRecipes - 1))
            state.SkipWithError("the tab lost recipes");
    }
}
BENCHMARK(BM_DisabledTabOpen500)->Unit(benchmark::kMillisecond);

// The floor: the same recipes by the same statement in plain sqlite3, then one paint of 500
// plain rows, each its picture from the same cache and its title.
void BM_DisabledTabFloor500(benchmark::State& state)
{
    Library& lib = library();
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(lib.database).constData(), &db);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db,
        "SELECT recipes.* FROM json_each(?) AS wanted JOIN recipes ON recipes.id = wanted.value "
        "WHERE recipes.deleted_at IS NULL ORDER BY wanted.key",
        -1, &select, nullptr);
    const QString idArray = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(lib.ids)).toJson(QJsonDocument::Compact));
    QImage canvas(k_width, k_height, QImage::Format_ARGB32_Premultiplied);
    const int rowHeight = DisabledRecipeDelegate::kRowHeight;
    const int side = DisabledRecipeDelegate::kPicture;
    for (auto _ : state) {
        bench::bindText(select, 1, idArray);
        const QList<Recipe> recipes = bench::plainRows(select, &bench::plainRecipe);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        int y = 200;
        for (const Recipe& recipe : recipes) {
            const QPixmap picture = RecipeImage::picture(recipe.imagePath.value_or(QString()), 320);
            painter.drawPixmap(QRect(16, y + (rowHeight - side) / 2, side, side), picture);
            painter.drawText(QRect(16 + side + 14, y, k_width - side - 60, rowHeight), Qt::AlignVCenter, recipe.title);
            y += rowHeight;
        }
        painter.end();
        if (recipes.size() != k_allergyRecipes)
            state.SkipWithError("the floor lost recipes");
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
}
BENCHMARK(BM_DisabledTabFloor500)->Unit(benchmark::kMillisecond);

} // namespace
