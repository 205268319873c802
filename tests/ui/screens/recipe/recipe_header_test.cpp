// The recipe header: its two forms, the collapse maths, the picture it chooses and read-only.
#include <gtest/gtest.h>

#include "recipe_screen_fixture.h"
#include "data/default_recipe_images.h"
#include "providers/settings_notifier.h"
#include "services/images/file_exists_cache.h"
#include "support/color_testing.h"
#include "support/icon_ink.h"
#include "support/image_bytes.h"
#include "support/temp_dir.h"
#include "support/test_context.h"
#include "theme/bundled_assets.h"
#include "theme/color_math.h"
#include "theme/recipe_tile.h"
#include "ui/screens/recipe/header_circle_button.h"
#include "ui/screens/recipe/recipe_header.h"
#include "ui/screens/recipe/recipe_screen_metrics.h"
#include "ui/widgets/network_image_view.h"
#include "ui/widgets/recipe_image.h"

#include <QFile>

using namespace quillmere;
using namespace quillmere::test;

namespace recipe_header_test {

// The height is 0.8 times the width, held between 240 and 360. A width of 250 gives 200 and is
// raised to 240, 400 gives 320 unchanged, and 600 gives 480 and is cut to 360. The widths 300 and
// 450 hit the two limits exactly.
TEST(RecipeHeader, TouchHeightIsFourFifthsOfTheWidthWithin240And360)
{
    struct Case {
        double width;
        double height;
    };
    for (const Case& c : {Case{250, 240}, Case{300, 240}, Case{400, 320}, Case{450, 360}, Case{600, 360}}) {
        SCOPED_TRACE(c.width);
        EXPECT_DOUBLE_EQ(RecipeScreenMetrics::touchExpandedHeight(c.width), c.height);
    }
    EXPECT_DOUBLE_EQ(RecipeScreenMetrics::desktopExpandedHeight(true), 220);
    EXPECT_DOUBLE_EQ(RecipeScreenMetrics::desktopExpandedHeight(false), 300);
}

// The collapse is (220 - height) / 164, where 164 is 220 less the collapsed 56. The opacity then
// rises from 0 at 0.5 to 1 at 0.9: a height of 138 gives 82 / 164 = 0.5 and no title yet, while a
// collapse of 0.7 gives 0.2 / 0.4 = 0.5.
TEST(RecipeHeader, TheDesktopTitleShowsFromHalfCollapseAndIsFullAtNinetyPercent)
{
    // H = 220, so the collapse runs over 164 px of height.
    struct Case {
        double height;
        double collapse;
        double opacity;
    };
    for (const Case& c : {Case{220, 0, 0}, Case{138, 0.5, 0}, Case{220 - 0.7 * 164, 0.7, 0.5},
             Case{220 - 0.9 * 164, 0.9, 1}, Case{56, 1, 1}}) {
        SCOPED_TRACE(c.height);
        const double a = RecipeScreenMetrics::desktopCollapse(220, c.height);
        EXPECT_NEAR(a, c.collapse, 1e-9);
        EXPECT_NEAR(RecipeScreenMetrics::desktopTitleOpacity(a), c.opacity, 1e-9);
    }
}

// The inset is added at both ends, 300 + 20 and 56 + 20, which leaves a run of 244. The bar stays
// clear up to a collapse of 0.6; at 0.8 it is (0.8 - 0.6) / 0.4 = 0.5 solid. The height of 40 lies
// below the collapsed 76 and must stay at 1.
TEST(RecipeHeader, TheTouchBarTurnsSolidOverTheLastFortyPercent)
{
    // H = 300 and a top inset of 20: the collapse runs from 320 down to 76.
    struct Case {
        double height;
        double solid;
    };
    for (const Case& c : {Case{320, 0}, Case{320 - 0.6 * 244, 0}, Case{320 - 0.8 * 244, 0.5}, Case{76, 1}, Case{40, 1}}) {
        SCOPED_TRACE(c.height);
        EXPECT_NEAR(RecipeScreenMetrics::touchSolidFraction(RecipeScreenMetrics::touchCollapse(300, c.height, 20)),
            c.solid, 1e-9);
    }
}

class RecipeHeaderWidget : public RecipeScreenTest {
protected:
    // Builds the header alone, without a recipe screen around it, at its expanded height of 300.
    // The window owns it, and it isn't shown, so a test that needs drawn content calls show
    // itself.
    RecipeHeader* make(const Recipe& recipe, RecipeHeader::Form form, bool readOnly = false, bool embedded = false)
    {
        auto* header = new RecipeHeader(*m_context, recipe, form, 300, embedded, readOnly, {}, m_window.get());
        header->resize(600, 300);
        return header;
    }

    // An in-memory row that isn't written to the library. The tag in front of the title is there
    // for the test that expects displayTitle to leave it out.
    Recipe recipe(const QString& id, std::optional<QString> imagePath = {})
    {
        Recipe row;
        row.id = id;
        row.cookbookId = QStringLiteral("starter");
        row.title = QStringLiteral("[Tag] Tomato soup");
        row.imagePath = std::move(imagePath);
        return row;
    }
};

// Pins which source wins for each kind of image path. A relative key counts as a server picture
// without any file behind it, an existing local file is used directly, and a local path whose file
// is gone falls back to the tile. Without a path the id decides: a starter recipe has its built-in
// artwork, another one gets the tile.
TEST_F(RecipeHeaderWidget, ChoosesThePictureInItsOrder)
{
    const QString file = m_dir.filePath(QStringLiteral("soup.png"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(filledPng(8, 8, Qt::red));
    // Closing writes out the buffered bytes, so the file is complete before the cases look for it.
    out.close();
    struct Case {
        const char* name;
        Recipe recipe;
        RecipeHeader::Picture picture;
    };
    const std::vector<Case> cases{
        {"server key", recipe(QStringLiteral("r1"), QStringLiteral("u1/soup.jpg")), RecipeHeader::Picture::server},
        {"local file", recipe(QStringLiteral("r1"), file), RecipeHeader::Picture::file},
        {"file gone", recipe(QStringLiteral("r1"), m_dir.filePath(QStringLiteral("gone.png"))), RecipeHeader::Picture::tile},
        {"starter recipe", recipe(QStringLiteral("default_butter_chicken")), RecipeHeader::Picture::builtIn},
        {"nothing", recipe(QStringLiteral("r1")), RecipeHeader::Picture::tile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecipeHeader::pictureFor(c.recipe, m_context->fileExists()), c.picture);
    }
}

// The button must be missing altogether, not merely hidden or disabled. The second check shows
// that the null comes from read-only and not from the form.
TEST_F(RecipeHeaderWidget, AReadOnlyRecipeHasNoEditButtonInEitherForm)
{
    for (const RecipeHeader::Form form : {RecipeHeader::Form::desktop, RecipeHeader::Form::touch}) {
        SCOPED_TRACE(int(form));
        EXPECT_EQ(make(recipe(QStringLiteral("r1")), form, true)->editButton(), nullptr);
        EXPECT_NE(make(recipe(QStringLiteral("r1")), form, false)->editButton(), nullptr);
    }
}

// Embedded in a pane, the leading button closes; on a page of its own it goes back. The stored
// title is "[Tag] Tomato soup", so the display title has lost its tag.
TEST_F(RecipeHeaderWidget, TheTitleIsTheDisplayTitleAndAPaneGetsAClose)
{
    RecipeHeader* pane = make(recipe(QStringLiteral("r1")), RecipeHeader::Form::desktop, false, true);
    EXPECT_EQ(pane->displayTitle(), QStringLiteral("Tomato soup"));
    EXPECT_EQ(pane->leadingButton()->icon(), QStringLiteral(":/icons/close.svg"));
    RecipeHeader* page = make(recipe(QStringLiteral("r1")), RecipeHeader::Form::desktop);
    EXPECT_EQ(page->leadingButton()->icon(), QStringLiteral(":/icons/arrow_back.svg"));
}

TEST_F(RecipeHeaderWidget, TouchButtonsTurnFromDarkCirclesToPlainGlyphsAsTheBarTurnsSolid)
{
    RecipeHeader* header = make(recipe(QStringLiteral("r1")), RecipeHeader::Form::touch);
    HeaderCircleButton* more = header->moreButton();
    EXPECT_EQ(more->fillColor().alpha(), 82);
    EXPECT_EQ(more->glyphColor(), QColor(Qt::white));
    EXPECT_FALSE(header->showsDivider());
    // 56 is the fully collapsed height, as this header has no top inset. The circle's fill goes
    // from an alpha of 82 to fully clear, and the glyph changes from white to the theme's ink so
    // that it stays readable on the solid bar.
    header->setCurrentHeight(56);
    EXPECT_DOUBLE_EQ(header->solidFraction(), 1.0);
    EXPECT_EQ(more->fillColor().alpha(), 0);
    EXPECT_EQ(more->glyphColor(), appColors(header).ink);
    EXPECT_TRUE(header->showsDivider());
    EXPECT_DOUBLE_EQ(header->titleOpacity(), 1.0);
}

// Checks that the open page follows a change of permission in both directions, without being
// opened again.
TEST_F(RecipeHeaderWidget, AViewOnlyPermissionDropsEditAndAnEditOneBringsItBack)
{
    buildLibrary();
    grant(QStringLiteral("starter"), QStringLiteral("view"));
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isReadOnly());
    EXPECT_EQ(screen->header()->editButton(), nullptr);
    // The collaboration sync changes the permission while the page is open.
    grant(QStringLiteral("starter"), QStringLiteral("edit"));
    settle();
    EXPECT_FALSE(screen->isReadOnly());
    // The header is asked for again rather than kept from before, because the change may have
    // replaced it.
    ASSERT_NE(screen->header(), nullptr);
    EXPECT_NE(screen->header()->editButton(), nullptr);
}

// Two devices with fresh libraries and their own looks hold the same recipe: the header
// without a picture shows the same tile on both.
TEST_F(RecipeHeaderWidget, WithoutAPictureBothDevicesShowTheTileOfTheRecipeId)
{
    // Declared before the context that uses it, so it is destroyed after it and the directory
    // outlives the open library.
    TempDir otherDir;
    std::unique_ptr<AppContext> other = makeTestContext(otherDir, kNowMs);
    ASSERT_TRUE(other->settings().setAppTheme(AppColorTheme::forest).ok);
    ASSERT_TRUE(other->settings().setPlaceholderMode(PlaceholderImageMode::gradient).ok);
    const QString id = QStringLiteral("recipe_1765800000123");
    QList<QColor> corners;
    for (AppContext* device : {m_context.get(), other.get()}) {
        RecipeDao& recipes = device->database().recipeDao();
        // Gives the second library one more recipe, stored first, so the two differ in number and
        // order as well as in theme and placeholder mode. A tile picked by position would then
        // differ.
        if (device == other.get())
            await(recipes.insertRecipe(RecipesCompanion::insert(QStringLiteral("recipe_1"), QStringLiteral("starter"), QStringLiteral("Bread"))));
        await(recipes.insertRecipe(RecipesCompanion::insert(id, QStringLiteral("starter"), QStringLiteral("Tomato soup"))));
        const std::optional<Recipe> stored = await(recipes.getRecipeById(id));
        ASSERT_TRUE(stored.has_value());
        auto* header = new RecipeHeader(*device, *stored, RecipeHeader::Form::desktop, 300, false, false, {}, m_window.get());
        header->resize(900, 300);
        header->show();
        auto* picture = qobject_cast<RecipeImage*>(header->pictureView());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->shownNow(), RecipeImage::Shown::tile);
        // A pixel at the very corner shows the first colour of the tile, which is compared below
        // with a tile generated directly from the title and id.
        corners.append(picture->grab().toImage().pixelColor(1, 1));
        // The header was built on this device's context, and the second context ends with the test
        // while the window lives on, so the header must go first.
        delete header;
    }
    const RecipeTile tile = generateRecipeTile(QStringLiteral("Tomato soup"), {}, {}, id);
    EXPECT_COLOR_NEAR(corners[0], corners[1]);
    EXPECT_LE(channelDistance(corners[0], tile.colors[0]), 4) << argbHex(corners[0]).toStdString();
}

// The starter recipe's artwork is far narrower than a desktop header: it keeps its own size,
// centred, with its edges carried out, rather than being blown up into a blur.
TEST_F(RecipeHeaderWidget, TheStarterArtworkIsNotEnlarged)
{
    const QString id = QStringLiteral("default_butter_chicken");
    const std::optional<QString> asset = defaultRecipeImageAsset(id);
    ASSERT_TRUE(asset.has_value());
    // Both images are brought to the same format so that their pixels can be compared directly.
    const QImage art = BundledAssets::loadImage(*asset).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(art.isNull());
    auto* header = new RecipeHeader(*m_context, recipe(id), RecipeHeader::Form::desktop, 300, false, false, {}, m_window.get());
    header->resize(1200, 300);
    header->show();
    auto* picture = qobject_cast<RecipeImage*>(header->pictureView());
    ASSERT_NE(picture, nullptr);
    auto* artwork = qobject_cast<NetworkImageView*>(picture->fallbackView());
    ASSERT_NE(artwork, nullptr);
    ASSERT_TRUE(waitUntil([&] { return artwork->state() == NetworkImageView::State::Loaded; }));
    const QImage shot = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The coordinates below assume one image pixel per widget pixel; a scaled grab would have
    // another size and stop here.
    ASSERT_EQ(shot.size(), QSize(1200, 300));
    // The middle of the header is the middle of the artwork, pixel for pixel.
    const QPoint offset((shot.width() - art.width()) / 2, (shot.height() - art.height()) / 2);
    int worst = 0;
    // Samples every third pixel of the 240 by 120 block around the centre (600, 150). The worst
    // difference is kept so that one enlarged or shifted area is enough to fail.
    for (int y = 90; y < 210; y += 3) {
        for (int x = 480; x < 720; x += 3)
            worst = std::max(worst, channelDistance(shot.pixelColor(x, y), art.pixelColor(x - offset.x(), y - offset.y())));
    }
    EXPECT_LE(worst, 8);
    // Left of the artwork each row carries on its first column's colour.
    for (const int y : {20, 150, 280})
        EXPECT_LE(channelDistance(shot.pixelColor(40, y), art.pixelColor(0, y - offset.y())), 8) << y;
}

// Collapsed, the desktop header's white title sits on a dark enough scrim even over a white
// picture.
TEST_F(RecipeHeaderWidget, TheCollapsedTitleSitsOnADarkScrimOverAWhitePicture)
{
    const QString file = m_dir.filePath(QStringLiteral("white.png"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(filledPng(400, 300, Qt::white));
    out.close();
    RecipeHeader* header = make(recipe(QStringLiteral("r1"), file), RecipeHeader::Form::desktop);
    header->show();
    auto* picture = qobject_cast<RecipeImage*>(header->pictureView());
    ASSERT_NE(picture, nullptr);
    // The picture view may not exist yet on the first tries, so the pointer is tested before its
    // state. Grabbing before the load ends would measure the header without the white picture.
    ASSERT_TRUE(waitUntil([&] { return picture->pictureView() && picture->pictureView()->state() == NetworkImageView::State::Loaded; }));
    header->setCurrentHeight(RecipeScreenMetrics::kCollapsedHeight);
    ASSERT_DOUBLE_EQ(header->titleOpacity(), 1.0);
    const QImage shot = header->grab().toImage();
    // The title's box, between the back button and the trailing buttons.
    const IconInk title = iconInk(shot, QRect(60, 4, 300, int(RecipeScreenMetrics::kCollapsedHeight) - 8));
    // Proves that the title was really drawn inside the box; without it the contrast check could
    // pass on an empty strip.
    EXPECT_GT(title.pixels, 0);
    // 4.5 to 1 is the contrast that WCAG asks for normal text at level AA.
    EXPECT_GE(color::contrastRatio(Qt::white, title.background), 4.5) << argbHex(title.background).toStdString();
}

} // namespace recipe_header_test
