// Every icon the code names is a bundled glyph, drawn sharp at the screen's pixel ratio.
#include <gtest/gtest.h>

#include "services/recipe_view/recipe_tag_icons.h"
#include "support/data_paths.h"
#include "theme/app_icons.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

using namespace quillmere;

namespace {

// Every ":/icons/NAME.svg" written in the app's sources, with the file that names it.
QMultiHash<QString, QString> iconPathsInSources()
{
    QMultiHash<QString, QString> found;
    // Finds only paths written out in full, with lower-case letters, digits and underscores in the
    // name. A path joined from pieces at run time is not seen.
    const QRegularExpression path(QStringLiteral(R"(:/icons/[a-z0-9_]+\.svg)"));
    QDirIterator files(test::sourceDir() + QStringLiteral("/app"), {"*.cpp", "*.h"}, QDir::Files,
        QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // A file that cannot be opened is left out without failing the test.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& match : path.globalMatch(text))
            found.insert(match.captured(), file.fileName());
    }
    return found;
}

} // namespace

TEST(AppIcons, EveryIconPathInTheSourcesHasAGlyph)
{
    const QMultiHash<QString, QString> paths = iconPathsInSources();
    // Counts every mention, so an icon named in three places counts three times. Without this
    // check an empty scan would pass, as the loop below would have nothing to test.
    ASSERT_GT(paths.size(), 20) << "the scan found too few icon paths to be looking in the right place";
    // The set reduces the mentions to one check per path; the trace names one of the files that
    // use it.
    for (const QString& path : QSet<QString>(paths.keyBegin(), paths.keyEnd())) {
        SCOPED_TRACE(path.toStdString() + " named in " + paths.value(path).toStdString());
        EXPECT_TRUE(AppIcons::exists(path));
        // A glyph that exists must also draw, so a file that gives no picture fails here.
        EXPECT_FALSE(AppIcons::pixmap(path, 18, Qt::black, 1.0).isNull());
    }
}

TEST(AppIcons, RendersAtThePixelRatioInTheColourAsked)
{
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const QPixmap pixmap = AppIcons::pixmap(QStringLiteral(":/icons/home.svg"), 20, QColor(0x12, 0x34, 0x56), ratio);
        ASSERT_FALSE(pixmap.isNull());
        // The size asked for is in logical pixels and the pixmap's in device pixels: 20 at a ratio
        // of 1.5 gives 30.
        EXPECT_EQ(pixmap.width(), qRound(20 * ratio));
        EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), ratio);
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Smoothed edges are partly transparent and their colour can be off by rounding,
                // so only fully opaque pixels are compared exactly.
                if (pixel.alpha() == 255) {
                    ++opaque;
                    EXPECT_EQ(pixel.rgb(), QColor(0x12, 0x34, 0x56).rgb());
                }
            }
        }
        // An empty picture would pass the colour check, because no pixel would reach it.
        EXPECT_GT(opaque, 10);
    }
}

TEST(AppIcons, AnUnknownOrForeignPathGivesNothing)
{
    EXPECT_FALSE(AppIcons::exists(QStringLiteral(":/icons/no_such_glyph.svg")));
    EXPECT_TRUE(AppIcons::pixmap(QStringLiteral(":/icons/no_such_glyph.svg"), 18, Qt::black, 1.0).isNull());
    // A text glyph is no icon: nothing is drawn in its place.
    EXPECT_FALSE(AppIcons::exists(QStringLiteral("⌂")));
    EXPECT_FALSE(AppIcons::exists(QStringLiteral(":/assets/images/icon.png")));
}

// Tag icons are named by the tag's stored text, so no source spells their paths.
TEST(AppIcons, EveryTagIconHasAGlyph)
{
    const QStringList glyphs = recipeTagIconGlyphs();
    // A fixed count keeps a shortened list from passing unnoticed. It has to change whenever a tag
    // icon is added or removed.
    EXPECT_EQ(glyphs.size(), 47);
    for (const QString& glyph : glyphs) {
        SCOPED_TRACE(glyph.toStdString());
        EXPECT_TRUE(AppIcons::exists(QStringLiteral(":/icons/") + glyph + QStringLiteral(".svg")));
    }
}
