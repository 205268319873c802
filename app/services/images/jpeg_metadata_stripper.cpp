/*
 * Walks a JPEG segment by segment, copying what may stay and skipping APP1 and APP13. A public
 * upload first asks whether the EXIF turns the picture: that turn lives in APP1, so stripping
 * alone would leave the picture lying on its side. When it does, or when the walk fails, the
 * picture is re-encoded with the turn in its pixels and the new JPEG is stripped as well.
 */
#include "services/images/jpeg_metadata_stripper.h"

#include "services/images/jpeg_reencoder.h"

#include <QBuffer>
#include <QImageIOHandler>
#include <QImageReader>

namespace quillmere {

namespace {

constexpr uchar kStartOfScan = 0xDA;
constexpr uchar kEndOfImage = 0xD9;
constexpr uchar kApp1 = 0xE1;
constexpr uchar kApp13 = 0xED;

// These markers carry no length field; reading one after them would send the walk to a wrong
// offset.
bool standalone(uchar marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

} // namespace

std::optional<QByteArray> JpegMetadataStripper::strip(QByteArrayView jpeg)
{
    const auto at = [&](qsizetype i) { return uchar(jpeg[i]); };
    if (jpeg.size() < 4 || at(0) != 0xFF || at(1) != 0xD8)
        return std::nullopt;
    QByteArray out;
    out.reserve(jpeg.size());
    out.append("\xFF\xD8", 2);
    qsizetype i = 2;
    while (i < jpeg.size()) {
        if (at(i) != 0xFF)
            return std::nullopt;
        qsizetype markerAt = i;
        while (markerAt < jpeg.size() && at(markerAt) == 0xFF)
            ++markerAt; // fill bytes
        if (markerAt >= jpeg.size())
            return std::nullopt;
        const uchar marker = at(markerAt);
        if (marker == kEndOfImage) {
            out.append("\xFF\xD9", 2);
            return out;
        }
        if (standalone(marker)) {
            out.append(char(0xFF)).append(char(marker));
            i = markerAt + 1;
            continue;
        }
        if (markerAt + 2 >= jpeg.size())
            return std::nullopt;
        // The big-endian length counts its own two bytes but not the marker: 0x00 0x10 with
        // markerAt 3 gives 16 and end 20, where the next segment's 0xFF must stand. A length below
        // 2 could not cover itself.
        const qsizetype length = (qsizetype(at(markerAt + 1)) << 8) | at(markerAt + 2);
        const qsizetype end = markerAt + 1 + length;
        if (length < 2 || end > jpeg.size())
            return std::nullopt;
        if (marker == kStartOfScan) {
            // The entropy-coded data and everything after it go out as they are.
            out.append(char(0xFF)).append(jpeg.sliced(markerAt));
            return out;
        }
        if (marker != kApp1 && marker != kApp13)
            out.append(char(0xFF)).append(jpeg.sliced(markerAt, end - markerAt));
        i = end;
    }
    // The bytes ran out before a scan or an end marker.
    return std::nullopt;
}

bool JpegMetadataStripper::needsOrientation(QByteArrayView jpeg)
{
    QByteArray bytes = jpeg.toByteArray();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    return reader.canRead() && reader.transformation().toInt() != QImageIOHandler::TransformationNone;
}

std::optional<QByteArray> JpegMetadataStripper::forPublicUpload(QByteArrayView jpeg)
{
    if (!needsOrientation(jpeg)) {
        if (std::optional<QByteArray> stripped = strip(jpeg))
            return stripped;
    }
    const std::optional<QByteArray> upright = JpegReencoder::reencode(jpeg, 90);
    if (!upright)
        return std::nullopt;
    return strip(*upright);
}

} // namespace quillmere
