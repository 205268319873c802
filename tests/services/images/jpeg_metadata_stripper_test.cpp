/*
 * Checks that private metadata is removed from JPEG files, first on the stripper alone and then on
 * a whole community upload. A sample photo is tagged with the exiftool program, passed through the
 * code under test and read back with the same program, so the result is judged by an independent
 * reader. The tests that need exiftool fail when it is not installed; they are not skipped.
 */
#include "services/images/jpeg_metadata_stripper.h"

#include "services/images/image_service.h"
#include "support/await_task.h"
#include "support/image_bytes.h"
#include "support/share_harness.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace quillmere {

using test::await;

namespace jpeg_metadata_test {

bool exiftoolAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("exiftool")).isEmpty();
}

// A program that fails to start or runs over 30 seconds marks the test as failed, but the function
// still returns whatever output there is, possibly none.
QString runExiftool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("exiftool"), arguments);
    EXPECT_TRUE(process.waitForFinished(30'000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The tags exiftool reads from the bytes, "Group:Tag" to value.
QJsonObject tagsOf(const test::TempDir& dir, const QByteArray& jpeg)
{
    const QString path = dir.write(QStringLiteral("probe.jpg"), jpeg);
    // With -j exiftool prints a JSON array with one object per file, -G puts the group before each
    // tag name, and -n gives plain numbers instead of readable text.
    const QJsonArray all = QJsonDocument::fromJson(runExiftool({QStringLiteral("-j"), QStringLiteral("-G"), QStringLiteral("-n"), path}).toUtf8()).array();
    return all.isEmpty() ? QJsonObject() : all.first().toObject();
}

// A 40 x 20 photo as a phone leaves it: GPS position, camera, IPTC keywords and the orientation
// "turn 90° clockwise to show".
QByteArray phonePhoto(const test::TempDir& dir)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0)); // a red left band
    }
    const QString path = dir.write(QStringLiteral("phone.jpg"), test::encodedImage(image, "JPEG", 95));
    // The option -overwrite_original changes the file in place without leaving a backup copy
    // beside it, and -n lets the orientation be given as the number 6. The file is read only after
    // this step, so the returned bytes carry the tags.
    runExiftool({QStringLiteral("-overwrite_original"), QStringLiteral("-n"), QStringLiteral("-GPSLatitude=52.52"),
        QStringLiteral("-GPSLatitudeRef=N"), QStringLiteral("-GPSLongitude=13.40"), QStringLiteral("-GPSLongitudeRef=E"),
        QStringLiteral("-Make=PhoneMaker"), QStringLiteral("-IPTC:Keywords=home"), QStringLiteral("-Orientation=6"), path});
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Tags that exiftool reports about the file itself may stay, so only the private groups are
// refused. The check for "GPS" anywhere in the key also catches positions that exiftool lists
// under another group, such as Composite.
void expectNoMetadata(const QJsonObject& tags)
{
    for (auto it = tags.begin(); it != tags.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_FALSE(it.key().startsWith(u"EXIF:"));
        EXPECT_FALSE(it.key().startsWith(u"IPTC:"));
        EXPECT_FALSE(it.key().startsWith(u"XMP"));
        EXPECT_FALSE(it.key().contains(u"GPS"));
    }
}


TEST(JpegMetadataStripper, TakesOutExifAndIptcAndKeepsThePictureByteForByte)
{
    ASSERT_TRUE(exiftoolAvailable()) << "exiftool (libimage-exiftool-perl) is needed to read the metadata";
    test::TempDir dir;
    const QByteArray photo = phonePhoto(dir);
    const QJsonObject before = tagsOf(dir, photo);
    // Without these checks a photo that was never tagged would pass the test below for no reason.
    ASSERT_EQ(before.value(u"EXIF:Make").toString(), "PhoneMaker");
    ASSERT_TRUE(before.contains(u"EXIF:GPSLatitude"));
    ASSERT_TRUE(before.contains(u"IPTC:Keywords"));

    const std::optional<QByteArray> stripped = JpegMetadataStripper::strip(photo);
    ASSERT_TRUE(stripped);
    expectNoMetadata(tagsOf(dir, *stripped));
    // FF DA marks the start of the scan, where the compressed picture begins. Equal bytes from
    // there on show that nothing was encoded again.
    const QByteArray scan = "\xFF\xDA";
    EXPECT_EQ(stripped->mid(stripped->indexOf(scan)), photo.mid(photo.indexOf(scan)));
    // Stripping removes the orientation tag but leaves the pixels as stored, so the question must
    // be put to the original bytes; afterwards the answer is lost.
    EXPECT_TRUE(JpegMetadataStripper::needsOrientation(photo));
    EXPECT_FALSE(JpegMetadataStripper::needsOrientation(*stripped));
}

TEST(JpegMetadataStripper, RefusesBytesThatAreNoWalkableJpeg)
{
    // In turn: no JPEG start marker, a segment whose two-byte length is cut after one byte, and a
    // byte other than FF where the next marker should begin.
    for (const QByteArray& bytes : {QByteArray("GIF89a"), QByteArray("\xFF\xD8\xFF\xE1\x00", 5), QByteArray("\xFF\xD8\x00\x10", 4)}) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_FALSE(JpegMetadataStripper::strip(bytes));
    }
}

TEST(JpegMetadataStripper, EveryCommunityUploadGoesOutWithoutMetadataAndTurnedUpright)
{
    // Regression: share and community photos are open to anyone with the link, and a JPEG under
    // the re-encode size went out with its GPS position and camera.
    ASSERT_TRUE(exiftoolAvailable()) << "exiftool (libimage-exiftool-perl) is needed to read the metadata";
    test::ShareHarness h;
    h.signIn();
    const QByteArray photo = phonePhoto(h.documents);
    // Keeps the photo on the path for small JPEG files; a larger one would be encoded again for
    // its size alone.
    ASSERT_LT(photo.size(), ImageService::kCommunityReencodeAbove);
    const QString path = h.documents.write(QStringLiteral("upload.jpg"), photo);

    const ImageUploadResult uploaded = await(h.images.communityUploadLocalPath(path));
    ASSERT_TRUE(uploaded.isUploaded()) << uploaded.errorText.toStdString();
    const QByteArray sent = h.account.fake.shares().communityUploads().constLast();
    expectNoMetadata(tagsOf(h.documents, sent));
    const QImage shown = QImage::fromData(sent);
    // QImage::fromData does not apply an orientation tag, so 40 x 20 turning into 20 x 40 proves
    // that the pixels themselves were turned.
    ASSERT_EQ(shown.size(), QSize(20, 40));
    // A clockwise quarter turn moves the eight red columns on the left to rows 0 to 7. Row 2 lies
    // inside that band and row 37 in the white part. White is also high in red, so only the low
    // green value tells the two apart, and the wide limits allow for JPEG loss.
    EXPECT_GT(qRed(shown.pixel(10, 2)), 200); // the red band is now on top
    EXPECT_LT(qGreen(shown.pixel(10, 2)), 80);
    EXPECT_GT(qGreen(shown.pixel(10, 37)), 200);
}

} // namespace jpeg_metadata_test

} // namespace quillmere
