/*
 * Checks two static functions of the recipe image: one decides from a source whether a picture, a
 * tile or a placeholder is shown, the other renders a rounded thumbnail. The table test writes
 * each case's bytes into a temporary folder and asks for the decision without building a widget.
 * Server keys and web addresses go through the same decision and give the tile, since it does not
 * wait for a download.
 */
#include <gtest/gtest.h>

#include "support/image_bytes.h"
#include "support/param_name.h"
#include "support/temp_dir.h"
#include "ui/widgets/recipe_image.h"

#include <QBuffer>
#include <QImage>

using namespace quillmere;
using namespace quillmere::test;

namespace recipe_image_test {

QByteArray pngBytes()
{
    return filledPng(64, 48, Qt::darkCyan);
}

struct ShownCase {
    const char* name;
    const char* file; // written into the folder; empty: no file is made
    QByteArray bytes;
    bool withTitle;
    RecipeImage::Shown expected;
};

class RecipeImageShows : public ::testing::TestWithParam<ShownCase> {};

TEST_P(RecipeImageShows, ALocalPictureOrItsStandIn)
{
    const ShownCase& c = GetParam();
    TempDir dir;
    RecipeImageSource source;
    source.recipeId = QStringLiteral("r1");
    source.cacheHeight = 320;
    if (c.withTitle)
        source.title = QStringLiteral("Lemon Tart");
    // With no file name the path points at a file that was never written, so a missing file goes
    // through the same call as the others.
    source.imagePath = QString::fromLatin1(c.file).isEmpty() ? dir.filePath(QStringLiteral("missing.png"))
                                                             : dir.write(QString::fromLatin1(c.file), c.bytes);
    EXPECT_EQ(RecipeImage::shown(source), c.expected);
}

INSTANTIATE_TEST_SUITE_P(RecipeImage, RecipeImageShows,
    ::testing::Values(ShownCase{"PictureFile", "dish.png", pngBytes(), true, RecipeImage::Shown::picture},
        ShownCase{"EmptyFileGivesTheTile", "empty.png", QByteArray(), true, RecipeImage::Shown::tile},
        ShownCase{"UndecodableFileGivesTheTile", "junk.png", QByteArray("not a picture"), true, RecipeImage::Shown::tile},
        ShownCase{"MissingFileWithoutTitleGivesThePlaceholder", "", QByteArray(), false, RecipeImage::Shown::placeholder}),
    ParamName());

TEST(RecipeImage, ServerKeysAndWebAddressesShowTheStandInUntilThePictureServiceHandsThemOver)
{
    for (const char* path : {"owner/photo.jpg", "https://example.com/dish.jpg"}) {
        SCOPED_TRACE(path);
        RecipeImageSource source;
        source.imagePath = QString::fromLatin1(path);
        source.title = QStringLiteral("Soup");
        EXPECT_EQ(RecipeImage::shown(source), RecipeImage::Shown::tile);
    }
}

TEST(RecipeImage, AThumbnailCoversItsBoxAtThePixelRatio)
{
    TempDir dir;
    const QString path = dir.write(QStringLiteral("dish.png"), pngBytes());
    // A 56 by 56 box at ratio 2.0 needs 56 * 2 = 112 device pixels a side, so pixel (56, 56) below
    // is the middle.
    const QPixmap made = RecipeImage::thumbnail(path, 320, QSizeF(56, 56), 10, 2.0);
    EXPECT_EQ(made.size(), QSize(112, 112));
    EXPECT_EQ(made.devicePixelRatio(), 2.0);
    // Rounded: the corner is clear, the middle is the picture.
    const QImage pixels = made.toImage();
    EXPECT_EQ(pixels.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(pixels.pixelColor(56, 56), QColor(Qt::darkCyan));
}

} // namespace recipe_image_test
