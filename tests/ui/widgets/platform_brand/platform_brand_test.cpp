// The platform marks of the import screens: classification of links and texts, the drawn
// logos (sampled for their fills), the badge's text, tint and sizes, and the tilted strip.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "support/param_name.h"
#include "support/screenshot.h"
#include "support/themed_window.h"
#include "ui/widgets/platform_brand/platform_badge.h"
#include "ui/widgets/platform_brand/platform_logo.h"
#include "ui/widgets/platform_brand/platform_logo_strip.h"
#include "ui/widgets/platform_brand/recipe_platform.h"

using namespace quillmere;

namespace platform_brand_test {

// An expected nullopt means the text is no link at all. That differs from website, which is the
// answer for a link to a host without a mark of its own.
struct DetectCase {
    const char* name;
    const char* text;
    std::optional<RecipePlatform> expected;
};

class PlatformBrandDetect : public testing::TestWithParam<DetectCase> {};

// Both sides are optionals, so a result of nullopt equals only an expected nullopt and can never
// pass for website.
TEST_P(PlatformBrandDetect, ClassifiesTheText)
{
    EXPECT_EQ(detectPlatform(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

using P = RecipePlatform;
INSTANTIATE_TEST_SUITE_P(Cases, PlatformBrandDetect, testing::Values(
    DetectCase{"InstagramReel", "https://www.instagram.com/reel/abc/", P::instagram},
    DetectCase{"InstagramShortDomain", "instagr.am/p/xyz", P::instagram},
    DetectCase{"TikTokVideo", "https://www.tiktok.com/@chef/video/1", P::tiktok},
    DetectCase{"TikTokShareHost", "https://vm.tiktok.com/ZMabc/", P::tiktok},
    DetectCase{"YouTube", "https://youtube.com/watch?v=1", P::youtube},
    DetectCase{"YouTubeShort", "youtu.be/abc", P::youtube},
    DetectCase{"PinterestCountryDomain", "https://www.pinterest.co.uk/pin/123/", P::pinterest},
    DetectCase{"PinterestShort", "https://pin.it/abc", P::pinterest},
    DetectCase{"Facebook", "https://m.facebook.com/story", P::facebook},
    DetectCase{"FacebookVideoShare", "fb.watch/abc", P::facebook},
    DetectCase{"FacebookShortBeatsTheScheme", "see https://fb.me/abc for it", P::facebook},
    DetectCase{"AnyPageWithScheme", "http://example", P::website},
    DetectCase{"WwwPrefix", "www.example", P::website},
    DetectCase{"BareHostName", "seriouseats.com/recipe", P::website},
    DetectCase{"UpperCase", "  HTTPS://WWW.TIKTOK.COM/@A  ", P::tiktok},
    DetectCase{"OneLetterTopLevel", "example.c", std::nullopt},
    DetectCase{"NoDotNoScheme", "just some words", std::nullopt},
    DetectCase{"Blank", " \n\t ", std::nullopt},
    DetectCase{"Empty", "", std::nullopt}),
    test::ParamName());

// QColor takes a plain RGB number as opaque, so these colours are written without alpha digits.
TEST(PlatformBrand, NamesAndAccentColoursFollowTheTable)
{
    EXPECT_EQ(platformInfo(P::website).name, u"the web");
    EXPECT_EQ(platformInfo(P::instagram).accent(), QColor(0xFEDA77));
    EXPECT_EQ(platformInfo(P::tiktok).colors.size(), 3);
    EXPECT_EQ(platformInfo(P::youtube).accent(), QColor(0xFF4E45));
    EXPECT_EQ(platformInfo(P::pinterest).name, u"Pinterest");
    EXPECT_EQ(platformInfo(P::facebook).accent(), QColor(0x1877F2));
}

// Paints one logo centred on a transparent square, so a pixel with alpha 0 is one the logo never
// touched. The centre is kept in doubles: size 100 gives (50, 50), and an odd size such as 25
// gives (12.5, 12.5).
QImage logoImage(RecipePlatform platform, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintPlatformLogo(painter, nullptr, QPointF(size / 2.0, size / 2.0), size, platform);
    return image;
}

TEST(PlatformBrand, LogosFillTheirShapes)
{
    // At 100 px each sample coordinate reads as a percentage of the logo's size.
    const int s = 100;
    struct Case {
        RecipePlatform platform;
        QPoint inside;
        QColor fill;
        QPoint outside; // transparent
    };
    // The inside points must lie on the plain fill, away from the glyph and the antialiased edge,
    // because the colour is compared exactly. For YouTube the mark is centred, so (100 - 72) / 2 =
    // 14 px stay free at the top and y = 10 falls there.
    const QList<Case> cases{
        {P::pinterest, {15, 50}, QColor(0xE60023), {3, 3}},
        {P::facebook, {10, 50}, QColor(0x1877F2), {1, 1}},
        {P::tiktok, {10, 50}, QColor(Qt::black), {1, 1}},
        // 0.72 s high: nothing above 14 px.
        {P::youtube, {10, 50}, QColor(0xFF0000), {50, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platformInfo(c.platform).name.toStdString());
        const QImage image = logoImage(c.platform, s);
        // rgb() leaves the alpha out, so this line judges the colour alone and the next one the
        // transparency.
        EXPECT_EQ(image.pixelColor(c.inside).rgb(), c.fill.rgb());
        EXPECT_EQ(image.pixelColor(c.outside).alpha(), 0);
    }
    // The two points mirror each other through the centre (12 + 88 = 100), so the direction of the
    // gradient decides which one is greener.
    const QImage web = logoImage(P::website, s);
    EXPECT_GT(web.pixelColor(12, 12).green(), web.pixelColor(88, 88).green()) << "top-left light green to bottom-right dark";
    const QImage insta = logoImage(P::instagram, s);
    // The Instagram fill is checked for being opaque in the middle, without naming a colour.
    EXPECT_EQ(insta.pixelColor(50, 50).alpha(), 255);
    // The glyph's ring is white at its stroke.
    EXPECT_GT(insta.pixelColor(24, 50).lightness(), 200);
}

// The platform's name completes the sentence, which is why the website entry is called "the web",
// article included. A label passed by the owner replaces the whole sentence, not just the name.
TEST(PlatformBrand, BadgeReadsImportedFromTheName)
{
    auto window = test::themedWindow({400, 120});
    PlatformBadge web(P::website, std::nullopt, false, window.get());
    EXPECT_EQ(web.text(), u"Imported from the web");
    EXPECT_EQ(web.accessibleName(), u"Imported from the web");
    PlatformBadge labelled(P::tiktok, QStringLiteral("From a video"), true, window.get());
    EXPECT_EQ(labelled.text(), u"From a video");
}

TEST(PlatformBrand, BadgeTintsTheSurfaceWithTheAccent)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        auto window = test::themedWindow({400, 120}, brightness);
        PlatformBadge badge(P::pinterest, std::nullopt, false, window.get());
        const QColor fill = badge.fillColor();
        // The tolerance leaves room for alpha kept in 8-bit steps: 0.35 would be stored as 89 /
        // 255 = 0.349.
        EXPECT_NEAR(badge.borderColor().alphaF(), 0.35, 0.005);
        EXPECT_EQ(badge.borderColor().rgb(), QColor(0xE60023).rgb());
        // 12 % red over the surface moves red up and green down from the surface.
        EXPECT_GT(fill.redF(), fill.greenF());
    }
}

TEST(PlatformBrand, CompactBadgeIsSmaller)
{
    auto window = test::themedWindow({400, 120});
    PlatformBadge normal(P::youtube, std::nullopt, false, window.get());
    PlatformBadge compact(P::youtube, std::nullopt, true, window.get());
    // The logo is looked up by its type among the badge's children, so it has to stay a child
    // object of the badge.
    EXPECT_EQ(normal.findChild<PlatformLogo*>()->width(), 26);
    EXPECT_EQ(compact.findChild<PlatformLogo*>()->width(), 20);
    EXPECT_LT(compact.sizeHint().height(), normal.sizeHint().height());
}

// The tilt alternates with the index: 0 and 4 lean one way, 1 the other. Facebook has a badge and
// a logo but no place in the strip.
TEST(PlatformBrand, StripTiltsFiveLogosInTurn)
{
    EXPECT_EQ(PlatformLogoStrip::platforms(),
        (QList<RecipePlatform>{P::instagram, P::tiktok, P::youtube, P::pinterest, P::website}));
    EXPECT_DOUBLE_EQ(PlatformLogoStrip::tiltOf(0), -7.2);
    EXPECT_DOUBLE_EQ(PlatformLogoStrip::tiltOf(1), 7.2);
    EXPECT_DOUBLE_EQ(PlatformLogoStrip::tiltOf(4), -7.2);
    PlatformLogoStrip strip(38);
    // 5.32 is 38 × 0.14, so the expected number has to change along with the size passed above.
    EXPECT_NEAR(strip.sideSpace(), 5.32, 1e-9);
    EXPECT_EQ(strip.accessibleName(), u"Works with Instagram, TikTok, YouTube, Pinterest and any recipe website");
}

// Only the saving is asserted; the pictures are not compared with stored ones. The widgets made
// with new belong to their window and go with it at the end of each turn of the loop.
TEST(PlatformBrand, Screenshots)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const QString theme = brightness == Brightness::light ? QStringLiteral("light") : QStringLiteral("dark");
        auto window = test::themedWindow({520, 520}, brightness);
        auto* strip = new PlatformLogoStrip(38, window.get());
        strip->setGeometry(0, 10, 520, strip->sizeHint().height());
        // Six rows of 70 px starting at 70 put the last badge at y = 420, inside the 520 px
        // window.
        int y = 70;
        for (const RecipePlatform platform : {P::instagram, P::tiktok, P::youtube, P::pinterest, P::facebook, P::website}) {
            auto* badge = new PlatformBadge(platform, std::nullopt, false, window.get());
            badge->move(16, y);
            auto* compact = new PlatformBadge(platform, std::nullopt, true, window.get());
            compact->move(290, y + 6);
            badge->show();
            compact->show();
            y += 70;
        }
        // A child added to a window that is already visible stays hidden until it is shown itself,
        // hence the explicit calls.
        strip->show();
        EXPECT_FALSE(test::saveScreenshot(window.get(), QStringLiteral("platform_badges_") + theme).isEmpty());
        auto stripWindow = test::themedWindow({360, 70}, brightness);
        auto* alone = new PlatformLogoStrip(38, stripWindow.get());
        alone->setGeometry(0, 0, 360, 70);
        alone->show();
        EXPECT_FALSE(test::saveScreenshot(stripWindow.get(), QStringLiteral("platform_logo_strip_") + theme).isEmpty());
    }
}

} // namespace platform_brand_test
