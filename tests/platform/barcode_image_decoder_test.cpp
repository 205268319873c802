/*
 * Tests two ways of getting a barcode: decoding a still picture, and listening to a camera plugin
 * over a method channel. Both deliver a capture holding a list of codes. The picture tests draw
 * their own codes and place them in larger images or files, then compare the text read with the
 * text drawn. The camera tests play the plugin's part: a handler records the calls and picks the
 * reply, and events sent on the channel stand for detections. Replies arrive later, so those tests
 * wait for a status before going on.
 */
#include "platform/barcode_image_decoder.h"
#include "platform/camera_barcode_source.h"
#include "platform/plugin_registry.h"
#include "support/await_task.h"
#include "support/barcode_pictures.h"
#include "support/temp_dir.h"
#include "support/test_database.h"

#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTransform>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace quillmere {

using test::await;

namespace barcode_image_decoder_test {

// A picture the way a phone would take it: the code small on a grey desk, a little turned.
QImage onADesk(const QImage& code, int degrees)
{
    // Leaves room for turning. A 300 by 100 code gets a desk of 800 by 400, so a quarter turn,
    // which makes the code 300 tall, still fits.
    QImage desk(code.width() * 2 + 200, code.height() * 2 + 200, QImage::Format_RGB32);
    desk.fill(QColor(0xb0, 0xa8, 0x9c));
    QPainter painter(&desk);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The origin moves to the middle before the rotation, and the code is drawn from minus half
    // its size, so it turns about its own centre and stays centred at every angle.
    painter.translate(desk.width() / 2.0, desk.height() / 2.0);
    painter.rotate(degrees);
    painter.drawImage(-code.width() / 2, -code.height() / 2, code);
    return desk;
}


TEST(BarcodeImageDecoder, ReadsTheIsbnOfABooksEan13)
{
    // The last digit is the check digit and must fit the others: weighted 1, 3, 1, 3 and so on,
    // the first twelve add up to 93, and 7 brings that to 100. A changed digit would make the
    // number invalid.
    const QString isbn = QStringLiteral("9780306406157");
    for (const int degrees : {0, 3, 90, 180}) {
        SCOPED_TRACE(degrees);
        const BarcodeImageResult result = BarcodeImageDecoder::decode(onADesk(test::drawEan13(isbn), degrees));
        // The capture is dereferenced next, so the test has to stop here when nothing was found.
        ASSERT_TRUE(result.found()) << result.error.toStdString();
        ASSERT_EQ(result.capture->codes.size(), 1);
        EXPECT_EQ(result.capture->codes.first().rawValue, isbn);
        EXPECT_EQ(result.capture->codes.first().format, QStringLiteral("EAN-13"));
    }
}

TEST(BarcodeImageDecoder, ReadsALinkOutOfAQrCodeWithItsTextUnchanged)
{
    // The accented letters test the text encoding, and the query shows that nothing is escaped or
    // cut.
    const QString link = QStringLiteral("https://example.org/recipes/Ünïcode-soup?id=42&x=1");
    const BarcodeImageResult result = BarcodeImageDecoder::decode(onADesk(test::drawQrCode(link), 0));
    ASSERT_TRUE(result.found()) << result.error.toStdString();
    EXPECT_EQ(result.capture->codes.first().rawValue, link);
    EXPECT_EQ(result.capture->codes.first().format, QStringLiteral("QRCode"));
}

TEST(BarcodeImageDecoder, AHugePhotoIsScaledDownAndStillRead)
{
    // At 24 megapixels, with the code away from the middle, the bars must stay readable after
    // scaling.
    QImage photo(6000, 4000, QImage::Format_RGB32);
    photo.fill(Qt::lightGray);
    QPainter painter(&photo);
    const QImage code = test::drawEan13(QStringLiteral("4006381333931"), 12, 500);
    painter.drawImage(1000, 1000, code);
    // Ends painting before the image is handed to the decoder.
    painter.end();
    const BarcodeImageResult result = BarcodeImageDecoder::decode(photo);
    ASSERT_TRUE(result.found()) << result.error.toStdString();
    EXPECT_EQ(result.capture->codes.first().rawValue, QStringLiteral("4006381333931"));
}

TEST(BarcodeImageDecoder, APictureWithoutACodeOrAFileThatIsNoPictureSaysSo)
{
    // Every pixel is fully transparent, so the decoder also has to cope with an image that has no
    // solid background.
    QImage blank(400, 300, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    const BarcodeImageResult none = BarcodeImageDecoder::decode(blank);
    EXPECT_FALSE(none.found());
    EXPECT_EQ(none.error, BarcodeImageDecoder::noCodeText());

    const test::TempDir dir;
    // The name promises a PNG while the content is text, so the error has to come from reading the
    // data and not from the file extension.
    const QString notAPicture = dir.filePath(QStringLiteral("label.png"));
    QFile file(notAPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is text, not a picture");
    // Closing writes out the buffered text before the decoder opens the file.
    file.close();
    const BarcodeImageResult bad = await(BarcodeImageDecoder::decodeFile(notAPicture));
    EXPECT_FALSE(bad.found());
    EXPECT_EQ(bad.error, BarcodeImageDecoder::notAPictureText());
    // A missing file gives the same message as an unreadable one, so callers can't tell the two
    // apart by the text.
    const BarcodeImageResult missing = await(BarcodeImageDecoder::decodeFile(dir.filePath(QStringLiteral("gone.png"))));
    EXPECT_EQ(missing.error, BarcodeImageDecoder::notAPictureText());
}

TEST(BarcodeImageDecoder, ReadsAPictureFileOnAWorker)
{
    const test::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("qr.png"));
    ASSERT_TRUE(test::drawQrCode(QStringLiteral("https://example.org/a")).save(path));
    // Waits for the task to finish, so the temporary directory is still there while the file is
    // read.
    const BarcodeImageResult result = await(BarcodeImageDecoder::decodeFile(path));
    ASSERT_TRUE(result.found());
    EXPECT_EQ(result.capture->codes.first().rawValue, QStringLiteral("https://example.org/a"));
}

TEST(CameraBarcodeSource, WithoutACameraPluginOrWithTheDesktopsUnavailableOneThereIsNoCamera)
{
    // With no registry there is nothing to ask, so the status is settled as soon as start()
    // returns.
    CameraBarcodeSource noRegistry(nullptr);
    noRegistry.start();
    EXPECT_EQ(noRegistry.status(), BarcodeSource::Status::unavailable);
    EXPECT_EQ(noRegistry.unavailableReason(), QStringLiteral("No camera on this computer"));

    PluginRegistry plugins;
    QStringList asked;
    // The handler answers as a desktop without a camera would, and notes each method so that later
    // calls can be counted.
    plugins.ensureChannel(QStringLiteral("quillmere/barcode_scan")).setHandler([&](const QString& method, const QVariant&) {
        asked << method;
        return ChannelReply::unavailable(QStringLiteral("not available on this desktop"));
    });
    CameraBarcodeSource desktop(&plugins);
    QSignalSpy detections(&desktop, &BarcodeSource::detected);
    desktop.start();
    ASSERT_TRUE(test::waitUntil([&] { return desktop.status() == BarcodeSource::Status::unavailable; }));
    EXPECT_EQ(desktop.unavailableReason(), CameraBarcodeSource::noCameraText());
    // Once the source is unavailable, an event must not become a detection and the torch must not
    // be passed on. Settling first gives a stray call or signal time to show up before the counts
    // are checked.
    plugins.channel(QStringLiteral("quillmere/barcode_scan"))->sendEvent(QVariantMap{{"barcodes", QVariantList{}}});
    desktop.toggleTorch();
    test::settle();
    EXPECT_EQ(asked, QStringList{"start"});
    EXPECT_EQ(detections.count(), 0);
}

TEST(CameraBarcodeSource, APluginWithACameraReportsEveryDetectionUntilStopped)
{
    PluginRegistry plugins;
    QList<QPair<QString, QVariant>> asked;
    // The reference is kept because the test later sends events through the same channel the
    // source listens to.
    MethodChannel& channel = plugins.ensureChannel(QStringLiteral("quillmere/barcode_scan"));
    channel.setHandler([&](const QString& method, const QVariant& arguments) {
        asked.append({method, arguments});
        return ChannelReply::success();
    });
    CameraBarcodeSource camera(&plugins);
    QSignalSpy detections(&camera, &BarcodeSource::detected);
    camera.start();
    ASSERT_TRUE(test::waitUntil([&] { return camera.status() == BarcodeSource::Status::running; }));
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.first().second.toMap().value("detectionSpeed"), QVariant("normal"));

    // One event with two codes gives one signal with both in it. The second has only raw bytes, so
    // it stays in the list with its text absent.
    channel.sendEvent(QVariantMap{{"barcodes", QVariantList{QVariantMap{{"rawValue", "4006381333931"}, {"format", "ean13"}},
                                                   QVariantMap{{"rawBytes", QByteArray("\x01")}}}}});
    ASSERT_EQ(detections.count(), 1);
    const auto capture = detections.first().first().value<BarcodeCapture>();
    ASSERT_EQ(capture.codes.size(), 2);
    EXPECT_EQ(capture.codes.at(0).rawValue, QStringLiteral("4006381333931"));
    EXPECT_EQ(capture.codes.at(1).rawValue, std::nullopt);

    camera.toggleTorch();
    camera.stop();
    test::settle();
    EXPECT_EQ(camera.status(), BarcodeSource::Status::idle);
    // After stop() the channel still works, but the source must ignore what comes in, so the count
    // stays at one.
    channel.sendEvent(QVariantMap{{"barcodes", QVariantList{QVariantMap{{"rawValue", "1"}}}}});
    EXPECT_EQ(detections.count(), 1);
    QStringList methods;
    for (const auto& call : asked)
        methods << call.first;
    // The exact list also proves that no call was repeated and that the torch request went out
    // before the stop.
    EXPECT_EQ(methods, (QStringList{"start", "toggleTorch", "stop"}));
}

} // namespace barcode_image_decoder_test
} // namespace quillmere
