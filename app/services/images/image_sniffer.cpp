/*
 * Tells picture formats apart by fixed signature bytes near the start of the data, and words the
 * refusal when none fits.
 */
#include "services/images/image_sniffer.h"

#include <array>

namespace quillmere {

std::optional<QString> sniffImageMime(QByteArrayView bytes)
{
    // Twelve bytes cover the furthest read, WebP's second tag at offsets 8 to 11, so the checks
    // below need no bounds tests of their own.
    if (bytes.size() < 12)
        return std::nullopt;
    const auto at = [bytes](qsizetype i) { return quint8(bytes[i]); };
    if (at(0) == 0xFF && at(1) == 0xD8 && at(2) == 0xFF)
        return QStringLiteral("image/jpeg");
    if (at(0) == 0x89 && bytes.sliced(1, 3) == "PNG")
        return QStringLiteral("image/png");
    if (bytes.first(4) == "GIF8")
        return QStringLiteral("image/gif");
    // Bytes 4 to 7 hold the RIFF size, which differs from file to file and is skipped.
    if (bytes.first(4) == "RIFF" && bytes.sliced(8, 4) == "WEBP")
        return QStringLiteral("image/webp");
    return std::nullopt;
}

bool looksLikeHeic(QByteArrayView bytes)
{
    if (bytes.size() < 12 || bytes.sliced(4, 4) != "ftyp")
        return false;
    static constexpr std::array<const char*, 6> kBrands = {"heic", "heix", "hevc", "heim", "heis", "mif1"};
    // Only the major brand is compared; the compatible brands that follow it are not looked at.
    const QByteArrayView brand = bytes.sliced(8, 4);
    for (const char* known : kBrands) {
        if (brand == known)
            return true;
    }
    return false;
}

QString notAPictureText(QByteArrayView bytes)
{
    if (looksLikeHeic(bytes))
        return QStringLiteral("HEIC pictures cannot be read; use a JPEG, PNG, GIF or WebP picture.");
    return QStringLiteral("The download is not a picture.");
}

} // namespace quillmere
