/*
 * Encodes a text with libqrencode and paints its modules into a grayscale image, leaving the
 * border white.
 */
#include "services/family/qr_image.h"

#include <qrencode.h>

#include <memory>

namespace quillmere {

QImage qrImage(const QString& text)
{
    constexpr int kQuietZone = 4;
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library pick the smallest symbol that fits; the deleter frees it on every
    // return.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!code)
        return {};
    const int width = code->width;
    // The smallest symbol, 21 modules wide, gives 21 + 2 * 4 = 29 pixels.
    QImage image(width + 2 * kQuietZone, width + 2 * kQuietZone, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int y = 0; y < width; ++y) {
        uchar* line = image.scanLine(y + kQuietZone);
        for (int x = 0; x < width; ++x) {
            // The lowest bit of each module says dark.
            if (code->data[y * width + x] & 1)
                line[x + kQuietZone] = 0;
        }
    }
    return image;
}

} // namespace quillmere
