/*
 * Checks the copy made of a picked image: an upright JPEG without EXIF, fitted to the largest
 * size, flattened on white and stored in the picks folder under a name built from a time stamp.
 * The size table goes through the awaited normalize, while the other normalizer tests call
 * normalizeNow directly and read the written file back for its size, colours and raw bytes.
 * Refused input must give a status and a message and leave the folder empty. The last test works
 * on the picks folder alone, covering its writing, its clean-up by age and its refusal to delete
 * files that lie elsewhere.
 */
#include "services/images/picked_image_normalizer.h"

#include "services/images/picks_folder.h"
#include "support/await_task.h"
#include "support/data_paths.h"
#include "support/image_bytes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

using namespace quillmere;
using namespace quillmere::test;

namespace picked_image_normalizer_test {

const QColor kRed(220, 40, 40);
const QColor kGreen(40, 180, 60);
const QColor kBlue(40, 70, 220);
const QColor kYellow(240, 200, 30);

QString pick(const char* name)
{
    return testDataDir() + QStringLiteral("/services/images/data/picks/") + QLatin1String(name);
}

// The default tolerance leaves room for JPEG loss. Each channel is checked by itself, so a failure
// names the one that is off.
void expectNear(const QColor& got, const QColor& want, int tolerance = 12)
{
    EXPECT_NEAR(got.red(), want.red(), tolerance) << "red";
    EXPECT_NEAR(got.green(), want.green(), tolerance) << "green";
    EXPECT_NEAR(got.blue(), want.blue(), tolerance) << "blue";
}

// Hidden files are listed too, so a leftover with a hidden name would also fail the checks for an
// empty folder.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

struct Case {
    const char* name;
    // A path, or the marker ":big" for a picture that the test makes itself.
    QString source;
    QSize expected;
};

class PickedImageNormalizerSizes : public ::testing::TestWithParam<Case> {};

TEST_P(PickedImageNormalizerSizes, WritesAnUprightJpegFittedInsideTheLargestSize)
{
    const Case& c = GetParam();
    TempDir dir;
    QString source = c.source;
    if (source == u":big") { // twice the largest size, made here rather than stored
        // Both sides are halved by the fit, 2400 x 1800 to 1200 x 900, so the proportions must
        // survive.
        QImage big(2400, 1800, QImage::Format_RGB32);
        big.fill(kGreen);
        source = dir.write(QStringLiteral("big.jpg"), encodedImage(big, "JPEG", 90));
    }
    // The picks folder is not made beforehand, so a successful result also shows that normalizing
    // creates it.
    const NormalizedPick result = await(PickedImageNormalizer::normalize(source, dir.filePath("picks"), {}, 1'700'000'000'123));
    ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    EXPECT_EQ(QFileInfo(result.path).fileName(), QStringLiteral("pick_1700000000123.jpg"));
    EXPECT_TRUE(PicksFolder(dir.filePath("picks")).contains(result.path));

    QImageReader reader(result.path);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    EXPECT_EQ(reader.size(), c.expected);
    // Nothing left for a viewer to turn: the copy is stored upright, without EXIF.
    EXPECT_EQ(reader.transformation(), QImageIOHandler::TransformationNone);
    QFile file(result.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The length is given because the marker ends in two zero bytes, at which a plain C string
    // would stop.
    EXPECT_FALSE(file.readAll().contains(QByteArray("Exif\0\0", 6)));
}

// Either side may reach 1200: the 1200 x 900 and the 800 x 1200 picture both keep their size. The
// turned photo is expected with the sides it has once upright, and the 400 x 300 one shows that
// fitting only ever shrinks.
INSTANTIATE_TEST_SUITE_P(PickedImageNormalizer, PickedImageNormalizerSizes,
    ::testing::Values(Case{"landscape_already_fits", pick("quadrants_1200x900.jpg"), {1200, 900}},
        Case{"portrait_already_fits", pick("quadrants_800x1200.png"), {800, 1200}},
        Case{"turned_by_exif", pick("quadrants_rotated_exif6.jpg"), {900, 1200}},
        Case{"large_brought_down", QStringLiteral(":big"), {1200, 900}},
        Case{"small_never_enlarged", pick("half_transparent.png"), {400, 300}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(PickedImageNormalizer, TurnsAnExifRotatedPhotoUprightAndDropsItsGpsBlock)
{
    TempDir dir;
    const NormalizedPick result = PickedImageNormalizer::normalizeNow(pick("quadrants_rotated_exif6.jpg"),
        PicksFolder(dir.path()), {}, 1);
    ASSERT_TRUE(result.ok());
    const QImage image(result.path);
    ASSERT_EQ(image.size(), QSize(900, 1200));
    // Each region runs from 0.05 to 0.45 or from 0.55 to 0.95 of a side, which keeps it clear of
    // the edges where two quadrants meet and blur.
    expectNear(regionMean(image, {0.05, 0.05, 0.4, 0.4}), kRed);
    expectNear(regionMean(image, {0.55, 0.05, 0.4, 0.4}), kGreen);
    expectNear(regionMean(image, {0.05, 0.55, 0.4, 0.4}), kBlue);
    expectNear(regionMean(image, {0.55, 0.55, 0.4, 0.4}), kYellow);
    QFile file(result.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A text from the source's EXIF block is searched for as well, so the data would be noticed
    // even without its marker.
    EXPECT_FALSE(bytes.contains("Fixture camera"));
    EXPECT_FALSE(bytes.contains(QByteArray("Exif\0\0", 6)));
}

TEST(PickedImageNormalizer, FlattensTransparencyOnWhite)
{
    TempDir dir;
    const NormalizedPick result = PickedImageNormalizer::normalizeNow(pick("half_transparent.png"), PicksFolder(dir.path()), {}, 1);
    ASSERT_TRUE(result.ok());
    const QImage image(result.path);
    // The transparent left half must come out white. A plain white area loses little in JPEG,
    // hence the tighter tolerance.
    expectNear(regionMean(image, {0.05, 0.1, 0.4, 0.8}), Qt::white, 4);
    expectNear(regionMean(image, {0.55, 0.1, 0.4, 0.8}), kBlue);
}

TEST(PickedImageNormalizer, RefusesWhatIsNoPictureAndWritesNothing)
{
    TempDir dir;
    // A bare HEIC file header: 4 length bytes, "ftypheic", 4 zero bytes and "mif1heic" make 24,
    // which is 0x18. The literal is split after \x18 because the f that follows would be read as
    // another hex digit.
    const QString heic = dir.write(QStringLiteral("photo.heic"), QByteArray("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24));
    struct Refusal {
        const char* what;
        QString source;
        NormalizeStatus status;
        const char* says;
    } cases[] = {
        {"a text file named .jpg", pick("not_a_picture.jpg"), NormalizeStatus::notAPicture, "not a picture"},
        {"a HEIC photo", heic, NormalizeStatus::notAPicture, "HEIC"},
        {"a file that is gone", dir.filePath(QStringLiteral("gone.jpg")), NormalizeStatus::failed, "could not be opened"},
    };
    // The text file and the HEIC photo share a status, so only the message tells them apart.
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        const NormalizedPick result = PickedImageNormalizer::normalizeNow(c.source, PicksFolder(dir.filePath("picks")), {}, 1);
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE(result.path.isEmpty());
        EXPECT_TRUE(result.errorText.contains(QLatin1String(c.says))) << result.errorText.toStdString();
        EXPECT_TRUE(filesIn(dir.filePath("picks")).isEmpty());
    }
}

TEST(PickedImageNormalizer, ANewCopyNeverReplacesAnEarlierOneOfTheSameMillisecond)
{
    TempDir dir;
    const PicksFolder folder(dir.path());
    // Both calls get the stamp 5, so their names would collide. The sources differ in size, so the
    // size read at the end shows whether the first copy survived.
    const NormalizedPick first = PickedImageNormalizer::normalizeNow(pick("quadrants_1200x900.jpg"), folder, {}, 5);
    const NormalizedPick second = PickedImageNormalizer::normalizeNow(pick("quadrants_800x1200.png"), folder, {}, 5);
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_NE(first.path, second.path);
    EXPECT_EQ(QImageReader(first.path).size(), QSize(1200, 900));
}

TEST(PicksFolder, RemovesOnlyItsOwnFilesAndThoseOlderThanTheCutoff)
{
    TempDir dir;
    const PicksFolder folder(dir.filePath("picks"));
    const PicksWriteResult old = folder.write(u"pick_", 1, "old");
    const PicksWriteResult fresh = folder.write(u"crop_", 2, "fresh");
    ASSERT_TRUE(old.ok() && fresh.ok());
    QFile oldFile(old.path);
    // Setting a file's time needs the file open, and this mode does not truncate it.
    ASSERT_TRUE(oldFile.open(QIODevice::ReadWrite));
    const QDateTime now = QDateTime::currentDateTime();
    // 25 hours back lies one hour beyond the 24 hour cutoff used below, while the fresh file stays
    // well inside it.
    ASSERT_TRUE(oldFile.setFileTime(now.addSecs(-25 * 3600), QFileDevice::FileModificationTime));
    oldFile.close();
    const QString outside = dir.write(QStringLiteral("recipe.jpg"), "keep");

    // The file lies beside the picks folder, not in it, so removal must be refused.
    EXPECT_FALSE(folder.remove(outside));
    EXPECT_TRUE(QFile::exists(outside));
    // The count covers the old file alone, although both files belong to the folder.
    EXPECT_EQ(folder.removeOlderThan(now.addSecs(-24 * 3600)), 1);
    EXPECT_FALSE(QFile::exists(old.path));
    EXPECT_TRUE(QFile::exists(fresh.path));
    EXPECT_TRUE(folder.remove(fresh.path));
    EXPECT_TRUE(filesIn(folder.path()).isEmpty());
}

} // namespace picked_image_normalizer_test
