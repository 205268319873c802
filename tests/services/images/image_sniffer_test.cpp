/*
 * Checks that picture types are recognised from leading bytes alone, and that other or too short
 * input gives no type.
 */
#include <gtest/gtest.h>

#include "services/images/image_sniffer.h"

using namespace quillmere;

namespace image_sniffer_test {

// Fills a short head up to 16 bytes, because input under 12 bytes is refused whatever it starts
// with; "GIF89a" alone has only six.
QByteArray padded(QByteArray head)
{
    return head.leftJustified(16, 'x');
}

TEST(ImageSniffing, NamesTheFourPictureFormatsByTheirLeadingBytes)
{
    const QList<std::pair<QByteArray, const char*>> cases = {
        {padded("\xFF\xD8\xFF\xE0"), "image/jpeg"},
        {padded("\x89PNG\r\n\x1a\n"), "image/png"},
        {padded("GIF89a"), "image/gif"},
        {padded("GIF87a"), "image/gif"},
        {QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16), "image/webp"},
    };
    for (const auto& [bytes, type] : cases) {
        SCOPED_TRACE(type);
        EXPECT_EQ(sniffImageMime(bytes).value_or("<none>"), QString::fromLatin1(type));
    }
}

TEST(ImageSniffing, RefusesOtherBytesAndAnythingShorterThanTwelveBytes)
{
    // The WAVE entry shares its first eight bytes with the WebP sample above, so it shows that
    // "RIFF" alone is not enough.
    const QList<QByteArray> refused = {
        QByteArray("\xFF\xD8\xFF\xE0" "0123456", 11), // a JPEG head, but only 11 bytes
        padded("<!doctype html>"),
        QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16),
        padded("\x89PNX"),
        {},
    };
    for (const QByteArray& bytes : refused) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_FALSE(sniffImageMime(bytes).has_value());
    }
}

TEST(ImageSniffing, RecognisesHeicOnlyToRefuseIt)
{
    // Both samples have the "ftyp" box; only the brand after it, "heic" or "isom", tells them
    // apart.
    const QByteArray heic("\0\0\0\x18" "ftypheic\0\0\0\0", 16);
    EXPECT_TRUE(looksLikeHeic(heic));
    EXPECT_FALSE(sniffImageMime(heic).has_value());
    EXPECT_FALSE(looksLikeHeic(QByteArray("\0\0\0\x18" "ftypisom\0\0\0\0", 16)));
}

} // namespace image_sniffer_test
