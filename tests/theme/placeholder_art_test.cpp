// Which picture stands in for a recipe or cookbook without a photo, and its fallbacks.
#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "theme/color_math.h"
#include "theme/placeholder_art.h"

#include <QDir>
#include <QImage>

using namespace quillmere;
using quillmere::color::fromArgb;

namespace {

// Puts a small picture at an asset path inside a private folder on the asset search path.
class PlaceholderPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Search paths are shared by the whole process, so the old list is saved before it is
        // replaced and put back in TearDown. Replacing the list, rather than adding to it, hides
        // the real artwork, which the tests for missing pictures rely on.
        m_saved = QDir::searchPaths(QStringLiteral("asset"));
        QDir::setSearchPaths(QStringLiteral("asset"), {m_dir.path()});
    }
    void TearDown() override { QDir::setSearchPaths(QStringLiteral("asset"), m_saved); }

    void addPicture(const QString& assetPath, const QColor& fill)
    {
        // Drops the leading "assets/" (seven characters) because the search path already stands
        // for that folder: "assets/a/b.png" is written to a/b.png in the private folder. The
        // prefix is cut without a check, so the path must start with it.
        const QString relative = assetPath.mid(QStringLiteral("assets/").size());
        const QString file = m_dir.filePath(relative);
        // Saving an image does not create folders, so the parents of the file are made first.
        QDir().mkpath(QFileInfo(file).path());
        QImage image(8, 4, QImage::Format_ARGB32);
        image.fill(fill);
        // PNG is named outright, so the file's extension does not decide the format. It is
        // lossless, which lets the tests compare single pixels exactly.
        ASSERT_TRUE(image.save(file, "PNG"));
    }

    test::TempDir m_dir;
    QStringList m_saved;
};

} // namespace

TEST_F(PlaceholderPictures, GradientRunsFromPrimaryToSecondaryOfTheBrightnessPalette)
{
    const PlaceholderArt dark = PlaceholderArt::choose(
        PlaceholderImageMode::gradient, AppColorTheme::ocean, false, Brightness::dark);
    EXPECT_EQ(dark.kind, PlaceholderArt::Kind::gradient);
    EXPECT_EQ(dark.gradient[0], fromArgb(0xFF4ABCC8));
    EXPECT_EQ(dark.gradient[1], fromArgb(0xFF68D0DA));
    // The third argument tells a recipe (true) from a cookbook (false). It chooses the icon here,
    // while the two colours depend on theme and brightness.
    EXPECT_EQ(dark.iconAsset, QStringLiteral(":/icons/menu_book.svg"));

    const PlaceholderArt light = PlaceholderArt::choose(
        PlaceholderImageMode::gradient, AppColorTheme::ocean, true, Brightness::light);
    EXPECT_EQ(light.gradient[0], fromArgb(0xFF1A6E7A));
    EXPECT_EQ(light.gradient[1], fromArgb(0xFF2E8E9E));
    EXPECT_EQ(light.iconAsset, QStringLiteral(":/icons/restaurant.svg"));
}

TEST_F(PlaceholderPictures, CustomThemeGradientUsesTheFixedCustomRows)
{
    // The call takes no user settings, so colours a user has stored for the custom theme cannot
    // reach this gradient; fixed values are expected instead.
    const PlaceholderArt art = PlaceholderArt::choose(
        PlaceholderImageMode::gradient, AppColorTheme::custom, true, Brightness::light);
    EXPECT_EQ(art.gradient[0], fromArgb(0xFF6750A4));
    EXPECT_EQ(art.gradient[1], fromArgb(0xFF625B71));
}

TEST_F(PlaceholderPictures, MissingPicturesFallBackAlongBannerThenGradient)
{
    // The folder is empty, so theme mode misses the banner, and custom mode misses first the
    // artwork and then the banner. Both must end at the gradient and not at an empty picture.
    for (const auto mode : {PlaceholderImageMode::theme, PlaceholderImageMode::custom}) {
        SCOPED_TRACE(placeholderImageModeName(mode).toStdString());
        // Made afresh: another suite may have shared the real banner of this combination already.
        const PlaceholderArt art = PlaceholderArt::make(mode, AppColorTheme::forest, false, Brightness::light);
        EXPECT_EQ(art.kind, PlaceholderArt::Kind::gradient);
        EXPECT_EQ(art.gradient[0], fromArgb(0xFF2E6B38));
    }
}

TEST_F(PlaceholderPictures, ThemeModeShowsTheThemesBanner)
{
    // The picture has to be in place before choose is asked, because a result for the same
    // combination may be shared from an earlier call.
    addPicture(appColorThemeBannerAsset(AppColorTheme::forest), Qt::green);
    const PlaceholderArt art = PlaceholderArt::choose(
        PlaceholderImageMode::theme, AppColorTheme::forest, true, Brightness::light);
    ASSERT_EQ(art.kind, PlaceholderArt::Kind::picture);
    EXPECT_EQ(art.picture.pixelColor(0, 0), QColor(Qt::green));
}

TEST_F(PlaceholderPictures, CustomModeShowsTheArtworkOfTheKindOrElseTheBanner)
{
    addPicture(defaultPlaceholderAsset(true), Qt::red);
    // Red marks the artwork and blue the banner, so the pixel tells which file was used. With both
    // present the artwork has to win.
    addPicture(appColorThemeBannerAsset(AppColorTheme::rose), Qt::blue);
    const PlaceholderArt recipe = PlaceholderArt::choose(
        PlaceholderImageMode::custom, AppColorTheme::rose, true, Brightness::light);
    ASSERT_EQ(recipe.kind, PlaceholderArt::Kind::picture);
    EXPECT_EQ(recipe.picture.pixelColor(0, 0), QColor(Qt::red));

    // No cookbook artwork was shipped here, so the cookbook shows the theme's banner.
    const PlaceholderArt cookbook = PlaceholderArt::choose(
        PlaceholderImageMode::custom, AppColorTheme::rose, false, Brightness::light);
    ASSERT_EQ(cookbook.kind, PlaceholderArt::Kind::picture);
    EXPECT_EQ(cookbook.picture.pixelColor(0, 0), QColor(Qt::blue));
}

TEST(PlaceholderImageModes, StoredNamesRoundTripAndUnknownReadsAsCustom)
{
    for (const auto mode :
        {PlaceholderImageMode::theme, PlaceholderImageMode::custom, PlaceholderImageMode::gradient})
        EXPECT_EQ(placeholderImageModeFromName(placeholderImageModeName(mode)), mode);
    // Names are matched with their case, so "Gradient" counts as unknown. An unknown or empty
    // setting reads as custom instead of failing.
    EXPECT_EQ(placeholderImageModeFromName(QStringLiteral("Gradient")), PlaceholderImageMode::custom);
    EXPECT_EQ(placeholderImageModeFromName(QString()), PlaceholderImageMode::custom);
}

TEST_F(PlaceholderPictures, CustomArtworkIsVeiledUnderADarkTheme)
{
    addPicture(defaultPlaceholderAsset(false), QColor(0xFFF5E6D3));
    // Reads one pixel of the chosen picture. The fill is a single colour, so that pixel stands for
    // the whole image.
    const auto lightness = [](Brightness brightness) {
        return PlaceholderArt::choose(PlaceholderImageMode::custom, AppColorTheme::quillmere, false, brightness)
            .picture.pixelColor(0, 0)
            .lightness();
    };
    EXPECT_EQ(lightness(Brightness::light), QColor(0xFFF5E6D3).lightness());
    // The fill has a lightness of 228 on Qt's scale of 0 to 255, so the dark version must stay
    // below 114. The test fixes only this bound, not the strength of the veil.
    EXPECT_LT(lightness(Brightness::dark), lightness(Brightness::light) / 2);
}
