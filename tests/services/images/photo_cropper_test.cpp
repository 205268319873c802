/*
 * Checks that cropping a picked photo either hands back the picked path with nothing written, or
 * writes a JPEG of the part seen through the view. Each row of the case table becomes a crop job
 * run through the awaited capture. The result's path, its new-file flag and the folder's contents
 * are compared with the row, then the pixels with the quadrant colours and with Pillow's crop of
 * the same rectangle. A separate test calls captureNow directly with a folder path that is taken
 * by a file, and expects the picked path back.
 */
#include "services/images/photo_cropper.h"

#include "support/await_task.h"
#include "support/data_paths.h"
#include "support/image_bytes.h"
#include "support/pillow_oracle.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

using namespace quillmere;
using namespace quillmere::test;

namespace photo_cropper_test {

const QColor kRed(220, 40, 40);
const QColor kGreen(40, 180, 60);
const QColor kBlue(40, 70, 220);
const QColor kYellow(240, 200, 30);

QString pick(const char* name)
{
    return testDataDir() + QStringLiteral("/services/images/data/picks/") + QLatin1String(name);
}

// The point stays in place, since s * p + p * (1 - s) = p. With p.x = 200 and s = 2, x goes to 2x
// - 200, so a view 400 wide shows what lay between 100 and 300.
QTransform zoomAbout(QPointF point, double s)
{
    return QTransform(s, 0, 0, s, point.x() * (1 - s), point.y() * (1 - s));
}

struct Case {
    const char* name;
    const char* file;
    bool moved;
    QTransform view;
    std::optional<QRect> cut; // none: the picked path and no file
};

class PhotoCropperCases : public ::testing::TestWithParam<Case> {};

TEST_P(PhotoCropperCases, KeepsThePickedFileOrWritesTheVisibleCut)
{
    const Case& c = GetParam();
    TempDir dir;
    const QString folder = dir.filePath(QStringLiteral("picks"));
    const CropJob job{pick(c.file), c.moved, QSizeF(400, 300), c.view, folder, 1'700'000'000'042};
    const CropResult result = await(PhotoCropper::capture(job));
    // Listing a folder that does not exist gives an empty list, so this also serves the rows that
    // expect nothing written.
    const QStringList written = QDir(folder).entryList(QDir::Files);
    if (!c.cut) {
        EXPECT_EQ(result.path, pick(c.file));
        EXPECT_FALSE(result.isNewFile);
        EXPECT_TRUE(written.isEmpty());
        return;
    }
    ASSERT_TRUE(result.isNewFile);
    EXPECT_EQ(written, QStringList{QStringLiteral("crop_1700000000042.jpg")});
    const QImage ours(result.path);
    ASSERT_EQ(ours.size(), c.cut->size());
    EXPECT_EQ(QImageReader(result.path).format(), QByteArray("jpeg"));
    // JPEG is lossy, so a channel may be off by up to 13.
    const auto near = [](const QColor& got, const QColor& want) {
        return std::abs(got.red() - want.red()) < 14 && std::abs(got.green() - want.green()) < 14
            && std::abs(got.blue() - want.blue()) < 14;
    };
    // Every cut of the table keeps the centre, so each corner shows its own quadrant.
    EXPECT_TRUE(near(regionMean(ours, {0.05, 0.05, 0.4, 0.4}), kRed));
    EXPECT_TRUE(near(regionMean(ours, {0.55, 0.05, 0.4, 0.4}), kGreen));
    EXPECT_TRUE(near(regionMean(ours, {0.05, 0.55, 0.4, 0.4}), kBlue));
    EXPECT_TRUE(near(regionMean(ours, {0.55, 0.55, 0.4, 0.4}), kYellow));
    // Skipping this late lets the colour checks run on machines without Pillow too.
    if (!pillowAvailable())
        GTEST_SKIP() << "python3-pil is not installed";
    const std::optional<QImage> theirs = pillowCrop(pick(c.file), *c.cut);
    ASSERT_TRUE(theirs.has_value());
    EXPECT_LT(meanDifference(ours, *theirs), 3.0);
}

// In a 400 x 300 view the 1200 x 900 picture is drawn at a third of its size, so showing 100 to
// 300 means pixels 300 to 900. The turned photo is 900 x 1200 upright, drawn at a quarter and
// starting 87.5 from the left: (100 - 87.5) * 4 = 50. Panning by 398 leaves a strip 2 units or 6
// pixels wide, which counts as no cut.
INSTANTIATE_TEST_SUITE_P(PhotoCropper, PhotoCropperCases,
    ::testing::Values(
        Case{"untouched", "quadrants_1200x900.jpg", false, {}, std::nullopt},
        Case{"zoom_two_at_the_centre", "quadrants_1200x900.jpg", true, zoomAbout({200, 150}, 2), QRect(300, 225, 600, 450)},
        Case{"zoomed_back_to_the_start", "quadrants_1200x900.jpg", true, {}, QRect(0, 0, 1200, 900)},
        Case{"zoomed_out", "quadrants_1200x900.jpg", true, zoomAbout({200, 150}, 0.5), QRect(0, 0, 1200, 900)},
        Case{"exif_turned_zoomed_to_fill", "quadrants_rotated_exif6.jpg", true, zoomAbout({200, 150}, 2),
            QRect(50, 300, 800, 600)},
        Case{"panned_off", "quadrants_1200x900.jpg", true, QTransform::fromTranslate(398, 0), std::nullopt},
        Case{"text_file_named_jpg", "not_a_picture.jpg", true, zoomAbout({200, 150}, 2), std::nullopt}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(PhotoCropper, KeepsThePickedFileWhenTheCutCannotBeWritten)
{
    TempDir dir;
    // A file where the folder should be.
    const QString notAFolder = dir.write(QStringLiteral("picks"), "x");
    const CropJob job{pick("quadrants_1200x900.jpg"), true, QSizeF(400, 300), zoomAbout({200, 150}, 2), notAFolder, 1};
    const CropResult result = PhotoCropper::captureNow(job);
    EXPECT_EQ(result.path, pick("quadrants_1200x900.jpg"));
    EXPECT_FALSE(result.isNewFile);
}

} // namespace photo_cropper_test
