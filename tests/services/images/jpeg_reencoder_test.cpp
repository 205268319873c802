/*
 * Checks the conversion of pictures to JPEG: the size cap, the white background, the refusal of
 * unreadable bytes and the ladder of falling qualities. Inputs are drawn in code, smooth ones that
 * compress easily and noisy ones that do not, and the output is decoded again or compared byte for
 * byte with a direct call to reencode.
 */
#include <gtest/gtest.h>

#include "support/image_bytes.h"

#include "services/images/jpeg_reencoder.h"
#include "services/images/image_sniffer.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>

using namespace quillmere;

namespace jpeg_reencoder_test {

QByteArray encoded(const QImage& image, const char* format, int quality = -1)
{
    return quillmere::test::encodedImage(image, format, quality);
}

QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb(x * 255 / width, y * 255 / height, 128);
    }
    return image;
}

// Noise defeats JPEG, so even the largest allowed picture stays big at the top qualities.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The fixed seed keeps the encoded sizes, and so the number of ladder steps, the same from run
    // to run.
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = random.generate() | 0xFF000000u;
    }
    return image;
}

// QImageReader takes the size from the header without decoding the pixels. QBuffer wants a pointer
// to a byte array it may change, hence the copy.
QSize decodedSize(const QByteArray& jpeg)
{
    QByteArray copy = jpeg;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

TEST(JpegReencoder, CapsTheLongestSideAt1920AndKeepsTheAspectRatio)
{
    // The longest side sets the scale: 4000 x 1000 shrinks by 1920/4000 = 0.48 to 1920 x 480, and
    // 1000 x 3000 by 0.64 to 640 x 1920. A picture exactly at the cap keeps its size, and a
    // smaller one is not enlarged.
    const QList<std::pair<QSize, QSize>> cases = {
        {{4000, 1000}, {1920, 480}}, {{1000, 3000}, {640, 1920}}, {{3000, 3000}, {1920, 1920}},
        {{1920, 1080}, {1920, 1080}}, {{300, 200}, {300, 200}}};
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(input.width()).arg(input.height()).toStdString());
        const std::optional<QByteArray> jpeg = JpegReencoder::reencode(encoded(gradient(input.width(), input.height()), "png"), 82);
        ASSERT_TRUE(jpeg.has_value());
        EXPECT_EQ(sniffImageMime(*jpeg).value_or(""), "image/jpeg");
        EXPECT_EQ(decodedSize(*jpeg), expected);
    }
}

TEST(JpegReencoder, ReadsWebpAndGifAndTurnsTransparencyWhite)
{
    QImage clear(40, 30, QImage::Format_ARGB32);
    // Transparent pixels hold black as their colour. JPEG has no alpha, so merely dropping it
    // would give a black picture; the grey value above 240 shows that white was laid underneath.
    clear.fill(Qt::transparent);
    // Qt writes no GIF: one transparent pixel, as the format's smallest file.
    const QByteArray gif("GIF89a\x01\0\x01\0\x80\0\0\0\0\0\xff\xff\xff\x21\xf9\x04\x01\0\0\0\0"
                         "\x2c\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0\x3b", 43);
    const QList<std::pair<const char*, QByteArray>> sources = {
        {"webp", encoded(clear, "webp")}, {"png", encoded(clear, "png")}, {"gif", gif}};
    for (const auto& [format, source] : sources) {
        SCOPED_TRACE(format);
        // Qt writes WebP through a plugin, so an empty source points to the setup and not to the
        // code under test.
        ASSERT_FALSE(source.isEmpty());
        const std::optional<QByteArray> jpeg = JpegReencoder::reencode(source, 82);
        ASSERT_TRUE(jpeg.has_value());
        const QImage back = QImage::fromData(*jpeg);
        EXPECT_GT(qGray(back.pixel(0, 0)), 240);
    }
}

TEST(JpegReencoder, GivesNothingForBytesThatAreNoPicture)
{
    EXPECT_FALSE(JpegReencoder::reencode("<html>not a picture</html>", 82).has_value());
    const JpegReencoder::LadderResult ladder = JpegReencoder::compress("<html>not a picture</html>");
    EXPECT_FALSE(ladder.jpeg.has_value());
    const QByteArray jpeg = encoded(gradient(800, 600), "jpeg", 90);
    EXPECT_FALSE(JpegReencoder::compress(jpeg.left(200)).jpeg.has_value())
        << "a JPEG cut short before its first scan is no picture";
}

TEST(JpegReencoder, LadderStopsAtTheFirstQualityThatFitsInTwoMebibytes)
{
    // A large smooth photo fits at once: no lower quality is tried.
    const QByteArray photo = encoded(gradient(4000, 3000), "jpeg", 98);
    const JpegReencoder::LadderResult smooth = JpegReencoder::compress(photo);
    ASSERT_TRUE(smooth.jpeg.has_value());
    // Steps count from one, so 1 means the first quality was enough. The next line shows that this
    // first quality is 82.
    EXPECT_EQ(smooth.steps, 1);
    EXPECT_EQ(*smooth.jpeg, JpegReencoder::reencode(photo, 82).value());

    // At 1920 x 1920 the noise is already at the size cap, so no scaling smooths it before it is
    // encoded.
    const QByteArray grain = encoded(noise(1920, 1920), "png");
    const JpegReencoder::LadderResult noisy = JpegReencoder::compress(grain);
    ASSERT_TRUE(noisy.jpeg.has_value());
    EXPECT_GT(noisy.steps, 1);
    // The step count starts at one and the table at zero: with three steps, index 2 holds the
    // quality that was kept and index 1 the one tried before it.
    const int quality = JpegReencoder::kLadderQualities[std::size_t(noisy.steps - 1)];
    EXPECT_EQ(*noisy.jpeg, JpegReencoder::reencode(grain, quality).value())
        << "each step encodes from the original, never from the step before";
    // Quality 40 is exempt from the size check, because the ladder may return its picture there
    // even when it is over the target.
    if (quality != 40)
        EXPECT_LE(noisy.jpeg->size(), JpegReencoder::kLadderTargetBytes);
    // The quality just before the kept one must be over the target, which shows that the ladder
    // did not go lower than it had to.
    const int previous = JpegReencoder::kLadderQualities[std::size_t(noisy.steps - 2)];
    EXPECT_GT(JpegReencoder::reencode(grain, previous)->size(), JpegReencoder::kLadderTargetBytes);
}

} // namespace jpeg_reencoder_test
