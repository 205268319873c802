// The fonts and icons compiled into the app load without any download.
#include <gtest/gtest.h>

#include "theme/bundled_assets.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>

using namespace quillmere;

TEST(BundledFonts, DisplayAndSplashFamiliesLoadFromTheResources)
{
    const QStringList families = BundledAssets::loadFonts();
    for (const char* family : {"Fraunces", "Uncial Antiqua", "Cormorant Garamond"}) {
        SCOPED_TRACE(family);
        // The failure text lists the families that did load, which shows whether a font file is
        // missing or only carries another family name.
        EXPECT_TRUE(families.contains(QString::fromLatin1(family))) << families.join(", ").toStdString();
        QFont font(QString::fromLatin1(family));
        font.setPixelSize(20);
        // QFontInfo reports the font that was matched in the end, so a silent substitution by a
        // system font shows up here as a different family name.
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(family));
    }
    EXPECT_TRUE(QFontDatabase::styles(QStringLiteral("Cormorant Garamond")).join(' ').contains(QStringLiteral("Italic")));
    EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(QStringLiteral("Fraunces")));
}

TEST(BundledIcons, TintedIconTakesTheColourInsideItsShapeOnly)
{
    const QPixmap pixmap = BundledAssets::tintedIcon(QStringLiteral(":/icons/restaurant.svg"), 48, Qt::red);
    ASSERT_FALSE(pixmap.isNull());
    const QImage image = pixmap.toImage();
    int painted = 0;
    int clear = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Pixels with an alpha between 1 and 254 belong to the smoothed edge and are counted
            // in neither group; only fully opaque ones must carry the exact tint.
            if (c.alpha() == 0)
                ++clear;
            else if (c.alpha() == 255) {
                ++painted;
                EXPECT_EQ(c.rgb(), QColor(Qt::red).rgb());
            }
        }
    }
    // Both counts are needed: an empty pixmap would pass the colour check with nothing painted,
    // and a solid red square would pass it with nothing clear.
    EXPECT_GT(painted, 100);
    EXPECT_GT(clear, 100);
}

TEST(BundledIcons, UnknownIconOrNonsensePathGivesNothing)
{
    EXPECT_TRUE(BundledAssets::tintedIcon(QStringLiteral(":/icons/none.svg"), 24, Qt::red).isNull());
    // The loader must give a null image, not an error, both for a path that climbs out of the
    // assets folder and for an absolute path.
    EXPECT_TRUE(BundledAssets::loadImage(QStringLiteral("assets/../../etc/passwd")).isNull());
    EXPECT_TRUE(BundledAssets::loadImage(QStringLiteral("/etc/hostname")).isNull());
}
