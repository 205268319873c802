// The painted placeholder and tile views, and how they follow a theme change.
#include <gtest/gtest.h>

#include "support/color_testing.h"
#include "support/screenshot.h"
#include "theme/color_math.h"
#include "ui/theme_fixture.h"
#include "ui/widgets/cookbook_placeholder_image.h"
#include "ui/widgets/recipe_tile_view.h"

using namespace quillmere;
using quillmere::color::fromArgb;

class PlaceholderViews : public test::ThemedTest {};

TEST_F(PlaceholderViews, GradientPlaceholderRepaintsForTheNewBrightness)
{
    CookbookPlaceholderImage view(200, 120);
    view.setColorTheme(AppColorTheme::ocean);
    view.setMode(PlaceholderImageMode::gradient);
    view.show();

    apply(AppColorTheme::ocean, ThemeMode::dark);
    test::saveScreenshot(&view, QStringLiteral("cookbook_placeholder_ocean_dark"));
    QImage image = view.grab().toImage();
    EXPECT_EQ(view.size(), QSize(200, 120));
    // The two sampled pixels are opposite corners of the 200 x 120 view, so they read the start
    // and the end of the gradient; the distance of 3 leaves room for rounding in the painting.
    EXPECT_LE(test::channelDistance(image.pixelColor(0, 0), fromArgb(0xFF4ABCC8)), 3);
    EXPECT_LE(test::channelDistance(image.pixelColor(199, 119), fromArgb(0xFF68D0DA)), 3);
    // The open-book icon sits in the middle in near-white.
    EXPECT_GT(color::luminance(image.pixelColor(100, 60)), color::luminance(fromArgb(0xFF68D0DA)));

    // Nothing is set on the view after this, so the new start colour can only come from its own
    // reaction to the theme change.
    apply(AppColorTheme::ocean, ThemeMode::light);
    image = view.grab().toImage();
    EXPECT_LE(test::channelDistance(image.pixelColor(0, 0), fromArgb(0xFF1A6E7A)), 3);
}

// The artwork is scaled once per size and kept: a view resized, or moved to a dark theme, must
// show what a view made at that size and in that theme shows.
TEST_F(PlaceholderViews, KeptArtworkFollowsTheSizeAndTheBrightness)
{
    // No width or height is given here, which leaves the size to the resize calls below.
    CookbookPlaceholderImage view(std::nullopt, std::nullopt, true);
    view.setMode(PlaceholderImageMode::custom);
    view.resize(300, 120);
    view.show();
    // Grabbing paints the view once at 300 x 120, so there is artwork of the wrong size to replace
    // after the resize.
    const QImage wide = view.grab().toImage();

    view.resize(120, 300);
    CookbookPlaceholderImage tall(120, 300, true);
    tall.setMode(PlaceholderImageMode::custom);
    tall.show();
    EXPECT_EQ(view.grab().toImage(), tall.grab().toImage());
    // The top left 120 x 120 square lies inside both sizes. If it stayed the same, the old picture
    // would merely have been clipped, not scaled again.
    EXPECT_NE(view.grab().toImage().copy(0, 0, 120, 120), wide.copy(0, 0, 120, 120));

    const QImage light = tall.grab().toImage();
    apply(AppColorTheme::quillmere, ThemeMode::dark);
    const QImage dark = tall.grab().toImage();
    EXPECT_LT(color::luminance(dark.pixelColor(60, 150)), color::luminance(light.pixelColor(60, 150)));
}

TEST_F(PlaceholderViews, TileShowsItsLetterWhenNoIconMatches)
{
    RecipeTileView view;
    view.resize(80, 80);
    const RecipeTile tile = generateRecipeTile(QStringLiteral("Zuppa"), QStringLiteral("Brunch"));
    // With a matching icon the letter would not be what the tile shows, and the pixel count below
    // would prove nothing.
    ASSERT_FALSE(tile.icon.has_value());
    view.setTile(tile);
    const QImage image = view.grab().toImage();
    test::saveScreenshot(&view, QStringLiteral("recipe_tile_letter"));
    EXPECT_LE(test::channelDistance(image.pixelColor(0, 0), tile.colors[0]), 3);
    EXPECT_LE(test::channelDistance(image.pixelColor(79, 79), tile.colors[1]), 3);
    int light = 0;
    // Only the middle 40 x 40 pixels of the 80 x 80 tile are counted, 1600 in all, so more than 40
    // light ones means over 2.5 percent of that square.
    for (int y = 20; y < 60; ++y)
        for (int x = 20; x < 60; ++x)
            light += color::luminance(image.pixelColor(x, y)) > 0.5 ? 1 : 0;
    EXPECT_GT(light, 40) << "the white letter is drawn in the middle";
}
