#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>

#include <array>
#include <optional>

namespace quillmere {

// Brings pictures down to a size that uploads and stored files can carry: decode, cap the
// longest side at 1920 px, encode as JPEG. Blocking and stateless, so it runs on workers
// (ImageService moves every call off the UI thread); any thread.
class JpegReencoder {
public:
    static constexpr int kMaxSide = 1920;
    static constexpr qsizetype kLadderTargetBytes = 2 * 1024 * 1024;
    static constexpr std::array<int, 4> kLadderQualities = {82, 70, 55, 40};

    struct LadderResult {
        std::optional<QByteArray> jpeg; // none when the bytes are no picture we can decode
        int steps = 0;                  // qualities tried
    };

    // The picture decoded (EXIF orientation applied) and fitted inside `maxSize`, never
    // enlarged; null when the bytes are not a picture Qt can read.
    static QImage decodeFitted(QByteArrayView bytes, QSize maxSize);
    // decodeFitted with the longest side capped at kMaxSide.
    static QImage decodeCapped(QByteArrayView bytes);
    static QByteArray encode(const QImage& image, int quality);
    // decodeCapped then encode; none when it does not decode.
    static std::optional<QByteArray> reencode(QByteArrayView bytes, int quality);
    // The qualities 82, 70, 55, 40 in turn until one gives at most 2 MiB; the last is kept
    // whatever its size. Every step encodes the picture decoded from the original bytes, never
    // a previous step's JPEG; it is decoded once since each decode would give the same pixels.
    static LadderResult compress(QByteArrayView bytes);
};

} // namespace quillmere
