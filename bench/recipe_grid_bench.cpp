// The library's card grid: one paint of a 1280 x 800 viewport of the medium grid (cards at
// most 250 wide, spacing 16) over 600 recipes with pictures, the thumbnails already decoded,
// beside a floor that draws the same pixmaps, rounded rectangles and texts with plain QPainter
// calls from geometry worked out beforehand. Counter: decodes that ran on the UI thread while
// a cold cache filled (must stay 0).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/memory_secure_store.h"
#include "platform/preference_store.h"
#include "providers/app_context.h"
#include "providers/settings_notifier.h"
#include "theme/app_icons.h"
#include "theme/app_theme.h"
#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/recipe_cards/clamped_title.h"
#include "ui/widgets/recipe_cards/recipe_card_grid.h"
#include "ui/widgets/recipe_cards/recipe_card_text.h"
#include "ui/widgets/recipe_cards/recipe_list_model.h"
#include "ui/widgets/recipe_cards/recipe_picture_paint.h"
#include "ui/widgets/recipe_cards/recipe_thumbnail_cache.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

constexpr int kRecipes = 600;
// Recipes share the pictures in turn: recipe_0, recipe_40 and recipe_80 show the same file, so
// each picture serves 15 recipes.
constexpr int kPictures = 40;
const QSize kViewport(1280, 800);

// Draws a 4:3 picture and encodes it as JPEG in memory. The hue moves on by 37 degrees per picture
// and wraps at 360, so picture 10 has hue 10, and the 40 backgrounds all differ. The ellipse sits
// 120 degrees further round the wheel.
QByteArray jpegOf(int i)
{
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor::fromHsv((i * 37) % 360, 140, 210));
    painter.setBrush(QColor::fromHsv((i * 37 + 120) % 360, 160, 160));
    painter.drawEllipse(QRect(200, 120, 400, 360));
    // Painting must be finished before the image is encoded.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

// Holds what both benchmarks paint from: the picture files, the app context, a thumbnail cache,
// the model and a shown grid. The directory is the first member because the paths of the others
// lie in it. The context is made before the cache, which takes its image services from it, and the
// cache before the grid, which is given a reference to it.
struct GridFixture {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<RecipeThumbnailCache> thumbnails;
    QWidget window;
    RecipeListModel model;
    // Owned by the window, its parent widget.
    RecipeCardGrid* grid = nullptr;

    GridFixture()
    {
        // Preferences and database live in the temporary directory and secrets in memory, so a run
        // leaves the user's own data alone.
        context = std::make_unique<AppContext>(AppContext::Platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), dir.filePath(QStringLiteral("quillmere.sqlite"))});
        QStringList files;
        for (int i = 0; i < kPictures; ++i) {
            files.append(dir.filePath(QStringLiteral("dish_%1.jpg").arg(i)));
            QFile file(files.last());
            file.open(QIODevice::WriteOnly);
            file.write(jpegOf(i));
        }
        QList<RecipeSummary> recipes;
        const QStringList words{QStringLiteral("Roasted"), QStringLiteral("tomato"), QStringLiteral("and"),
            QStringLiteral("fennel"), QStringLiteral("soup"), QStringLiteral("with"), QStringLiteral("crispy"),
            QStringLiteral("chickpeas"), QStringLiteral("lemon"), QStringLiteral("garlic")};
        // Titles run from 2 to 10 words, to cover both short ones and ones that need clamping.
        // Stepping by 3 through ten words repeats none within a title: recipe 0 is "Roasted
        // fennel", and recipe 8 uses all ten.
        for (int i = 0; i < kRecipes; ++i) {
            RecipeSummary recipe;
            recipe.id = QStringLiteral("recipe_%1").arg(i);
            QStringList title;
            for (int w = 0; w < 2 + i % 9; ++w)
                title.append(words[(i + w * 3) % words.size()]);
            recipe.title = title.join(u' ');
            recipe.imagePath = files[i % kPictures];
            // Preparation cycles through 0, 10, 20 and 30 minutes and cooking through 0, 25 and
            // 50, so every twelfth recipe has neither. With servings on even rows only, the meta
            // lines vary in length.
            recipe.prepTimeMinutes = (i % 4) * 10;
            recipe.cookTimeMinutes = (i % 3) * 25;
            if (i % 2 == 0)
                recipe.servings = QString::number(2 + i % 5);
            recipe.isFavorite = i % 5 == 0;
            recipes.append(recipe);
        }
        model.setRecipes(recipes);
        attachTheme(&window, AppTheme::lightTheme(AppColorTheme::quillmere));
        window.resize(kViewport);
        thumbnails = makeCache();
        grid = new RecipeCardGrid(*thumbnails, context->settings().state(), &window);
        grid->setGeometry(QRect(QPoint(0, 0), kViewport));
        grid->setMaxTileWidth(250);
        grid->setSpacing(16);
        grid->setGridPadding({24, 16, 24, 104});
        grid->setRecipeModel(&model);
        window.show();
    }

    // Builds a new, empty cache over the same context and picture directory. The fixture keeps one
    // that gets warmed, and coldUiThreadDecodes takes another that has decoded nothing yet.
    std::unique_ptr<RecipeThumbnailCache> makeCache() const
    {
        return std::make_unique<RecipeThumbnailCache>(RecipeImageServices::of(*context), QStringList{dir.path()});
    }

    // Renders the viewport into an image, so no window system work is timed. A new QImage has
    // undefined contents and has to be filled first. The floor allocates and fills its image in
    // the same way inside its loop, so that cost is on both sides.
    QImage paint() const
    {
        QImage image(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        grid->viewport()->render(&image);
        return image;
    }

    // Each round paints, which asks for the thumbnails in view, waits for their decodes, and then
    // runs the event loop so that anything queued for this thread arrives. The next round paints
    // with the results.
    void warm()
    {
        for (int round = 0; round < 3; ++round) {
            (void)paint();
            thumbnails->waitForDecodes();
            QCoreApplication::processEvents();
        }
    }
};

// Kept to the end of the process: widgets must not outlive the application object.
GridFixture& fixture()
{
    // Made on the first call, which must come once the application object exists, since it creates
    // widgets. Both benchmarks share it, so the files are written once.
    static GridFixture* made = new GridFixture;
    return *made;
}

// A cold cache fills from one paint; every decode must have run on a worker.
int coldUiThreadDecodes()
{
    GridFixture& f = fixture();
    auto cold = f.makeCache();
    // A second grid on the same window and model, fed by the cold cache. It is declared after the
    // cache and therefore destroyed first, while the cache it refers to is still there.
    RecipeCardGrid grid(*cold, f.context->settings().state(), &f.window);
    grid.setGeometry(QRect(QPoint(0, 0), kViewport));
    grid.setRecipeModel(&f.model);
    grid.show();
    QImage image(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    grid.viewport()->render(&image);
    cold->waitForDecodes();
    // The second paint runs with the decodes finished, so a decode that it started on this thread
    // would be counted as well.
    grid.viewport()->render(&image);
    return cold->uiThreadDecodes();
}

void BM_RecipeGridPaint(benchmark::State& state)
{
    GridFixture& f = fixture();
    // Counted once, before warming and outside the timed loop, so the cold fill does not show in
    // the paint time.
    const int uiDecodes = coldUiThreadDecodes();
    f.warm();
    for (auto _ : state) {
        const QImage painted = f.paint();
        benchmark::DoNotOptimize(painted.constBits());
    }
    state.counters["ui_thread_decodes"] = uiDecodes;
    // The floor reports the same counter. The two times can be compared only when both drew the
    // same number of tiles.
    state.counters["tiles"] = double(f.grid->paintedIds().size());
}
BENCHMARK(BM_RecipeGridPaint)->Unit(benchmark::kMicrosecond);

// What one card costs at the least: its pixmap, frame, heart and texts, placed beforehand.
struct PlainTile {
    QRectF frame;
    QPixmap picture;
    QPointF pictureAt;
    bool favorite = false;
    QRectF heart;
    QString first;
    QString second;
    QString meta;
};

// Works out every tile before the loop from the grid's own layout and look, so the timed part has
// no layout, model access, cache lookup or text clamping left in it, only painter calls.
void BM_PlainTilesFloor(benchmark::State& state)
{
    GridFixture& f = fixture();
    // The lookups below need thumbnails that are already decoded.
    f.warm();
    const RecipeGridLayout& layout = f.grid->gridLayout();
    const RecipeCardLook look = RecipeCardLook::of(f.grid, f.context->settings().value());
    ClampedTitle titles;
    QList<PlainTile> tiles;
    // A half-open range of rows that fall within the viewport's height, so end itself is not
    // drawn.
    const auto [first, end] = layout.indexesBetween(0, kViewport.height(), f.model.rowCount());
    for (int row = first; row < end; ++row) {
        const RecipeSummary& recipe = *f.model.recipeAt(row);
        PlainTile tile;
        tile.frame = layout.tileRect(row);
        // The picture sits one unit inside the frame and is 4:3: a tile 242 wide gets a picture of
        // 240 by 180.
        const QRectF picture(tile.frame.left() + 1, tile.frame.top() + 1, tile.frame.width() - 2,
            (tile.frame.width() - 2) * 3 / 4);
        RecipeImageSource source;
        source.imagePath = recipe.pictureReference();
        source.recipeId = recipe.id;
        source.title = recipe.title;
        source.cacheHeight = RecipeThumbnailCache::kCardHeight;
        const QPixmap decoded = f.thumbnails->lookup(source, nullptr).pixmap;
        tile.picture = QPixmap((picture.size() * look.pixelRatio).toSize());
        tile.picture.fill(Qt::transparent);
        {
            // Scaling and rounding the top corners happen here once, so the timed loop only has to
            // copy the finished pixmap.
            QPainter painter(&tile.picture);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setClipPath(topRoundedRect(QRectF(QPointF(0, 0), picture.size()), 11));
            painter.drawPixmap(QRectF(QPointF(0, 0), picture.size()), decoded, QRectF(decoded.rect()));
        }
        tile.pictureAt = picture.topLeft();
        tile.favorite = recipe.isFavorite;
        // A circle 30 across, 8 from the top and right edges of the picture: 38 is 30 plus 8.
        tile.heart = QRectF(picture.right() - 38, picture.top() + 8, 30, 30);
        // Clamped to the picture's width less 12 on each side. For a tile 242 wide that is 216,
        // the same width as the text rectangle in the loop.
        const ClampedTitle::Lines& lines = titles.lay(recipe.title, look.titleFont, int(picture.width() - 24));
        tile.first = lines.first;
        tile.second = lines.second;
        tile.meta = recipeMetaLine(*look.l10n, recipe);
        tiles.append(tile);
    }
    const QPixmap heart = AppIcons::pixmap(QStringLiteral(":/icons/favorite.svg"), 16, look.colors.danger, look.pixelRatio);
    const QFontMetricsF metaMetrics(look.metaFont);
    for (auto _ : state) {
        QImage image(f.grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const PlainTile& tile : std::as_const(tiles)) {
            // Set again for each tile, because the heart and the texts of the one before have
            // changed brush and pen.
            painter.setBrush(look.colors.surface);
            painter.setPen(QPen(look.tones.hairline, 1));
            // Moving in by half a unit centres the one-unit pen on the pixels, so the hairline
            // stays sharp under antialiasing. The radius of 11.5 runs along the middle of that
            // line, whose inner edge then has the 11 the picture is clipped to.
            painter.drawRoundedRect(tile.frame.adjusted(0.5, 0.5, -0.5, -0.5), 11.5, 11.5);
            painter.drawPixmap(tile.pictureAt, tile.picture);
            if (tile.favorite) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(look.colors.surface);
                painter.drawEllipse(tile.heart);
                // Half of the 16-unit icon, which centres it in the circle.
                painter.drawPixmap(tile.heart.center() - QPointF(8, 8), heart);
            }
            const QRectF text(tile.frame.left() + 13, tile.pictureAt.y() + tile.picture.height() / look.pixelRatio + 10,
                tile.frame.width() - 26, 18);
            painter.setPen(look.colors.ink);
            painter.setFont(look.titleFont);
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, tile.first);
            if (!tile.second.isEmpty())
                painter.drawText(text.translated(0, 18), Qt::AlignLeft | Qt::AlignVCenter, tile.second);
            if (!tile.meta.isEmpty()) {
                painter.setFont(look.metaFont);
                painter.setPen(look.colors.inkMuted);
                // The meta line keeps its place 40 below the first title line whether or not there
                // is a second one.
                painter.drawText(text.translated(0, 40), Qt::AlignLeft | Qt::AlignVCenter, tile.meta);
            }
        }
        // Ends painting before the pixels are handed on.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["tiles"] = double(tiles.size());
}
BENCHMARK(BM_PlainTilesFloor)->Unit(benchmark::kMicrosecond);

} // namespace
