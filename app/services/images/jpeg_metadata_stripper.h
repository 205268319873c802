#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace quillmere {

// Takes the metadata out of a JPEG before it leaves the device: the APP1 segments (EXIF with
// its GPS position and camera serials, XMP) and APP13 (IPTC). Every other segment and the image
// data stay byte for byte. Pure functions; any thread.
class JpegMetadataStripper {
public:
    // The JPEG without those segments; none when the bytes are not a JPEG whose segments can be
    // walked up to the image data.
    static std::optional<QByteArray> strip(QByteArrayView jpeg);
    // True when the picture's EXIF orientation asks for a turn or flip (any value but 1), which
    // must be applied to the pixels before the EXIF goes.
    static bool needsOrientation(QByteArrayView jpeg);
    // What a public upload sends: the orientation applied (re-encoded) when it asks for one,
    // then stripped; a JPEG that cannot be walked is re-encoded. None when neither works.
    static std::optional<QByteArray> forPublicUpload(QByteArrayView jpeg);
};

} // namespace quillmere
