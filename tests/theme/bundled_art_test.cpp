// The theme banners and the placeholder artwork ship with the app and are painted in the
// theme's own colours.
#include <gtest/gtest.h>

#include "support/color_testing.h"
#include "theme/app_color_theme.h"
#include "theme/bundled_assets.h"
#include "theme/placeholder_art.h"

#include <QDir>
#include <QImage>

using namespace quillmere;

TEST(BundledArt, EveryThemeBannerLoadsAndStartsFromItsBackground)
{
    // The search paths are registered first because the banner below is looked up through them;
    // every test in this file repeats the call so that it can run alone.
    BundledAssets::registerSearchPaths();
    for (const AppColorTheme theme : allAppColorThemes()) {
        SCOPED_TRACE(appColorThemeName(theme).toStdString());
        const QImage banner = BundledAssets::loadImage(appColorThemeBannerAsset(theme));
        ASSERT_FALSE(banner.isNull());
        EXPECT_EQ(banner.size(), QSize(480, 270));
        // The pixel is taken just inside the corner, and a distance of up to 6 is accepted, so
        // slight differences in the image pass while a changed palette background without a new
        // banner fails.
        EXPECT_LE(test::channelDistance(banner.pixelColor(2, 2), appColorThemeLightPalette(theme).background), 6);

        const PlaceholderArt art = PlaceholderArt::choose(PlaceholderImageMode::theme, theme, false, Brightness::light);
        EXPECT_EQ(art.kind, PlaceholderArt::Kind::picture);
    }
}

TEST(BundledArt, RecipeAndCookbookArtworkAreShownInCustomMode)
{
    BundledAssets::registerSearchPaths();
    for (const bool recipe : {true, false}) {
        SCOPED_TRACE(recipe ? "recipe" : "cookbook");
        const QImage picture = BundledAssets::loadImage(defaultPlaceholderAsset(recipe));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(400, 400));
        const PlaceholderArt art = PlaceholderArt::choose(PlaceholderImageMode::custom, AppColorTheme::ocean, recipe,
            Brightness::light);
        ASSERT_EQ(art.kind, PlaceholderArt::Kind::picture);
        // The kind alone proves little, since the banner is a picture too. The square 400 x 400
        // size tells the artwork from a 480 x 270 banner.
        EXPECT_EQ(art.picture.size(), QSize(400, 400)) << "its own artwork, not the banner";
    }
}
