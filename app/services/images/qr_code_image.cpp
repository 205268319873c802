/*
 * Draws text as a QR symbol in an 8-bit grayscale image, white with black modules. Both overloads
 * encode through encodeQr and read modules through darkModule; one paints a pixel per module, the
 * other stretches the symbol over a square of given size. The symbol is freed by its smart pointer
 * on every return path.
 */
#include "services/images/qr_code_image.h"

#include <qrencode.h>

#include <memory>

namespace quillmere {

namespace {

using QrSymbol = std::unique_ptr<QRcode, decltype(&QRcode_free)>;

QrSymbol encodeQr(const QString& text, QrCorrection correction)
{
    const QByteArray utf8 = text.toUtf8();
    const QRecLevel level = correction == QrCorrection::Low ? QR_ECLEVEL_L : QR_ECLEVEL_M;
    // Version 0 lets the library choose the symbol size from the length of the text. A failed
    // encode gives a null pointer, which both callers test.
    return QrSymbol(QRcode_encodeString8bit(utf8.constData(), 0, level), &QRcode_free);
}

// The lowest bit of each module says dark.
bool darkModule(const QRcode& code, int x, int y)
{
    return code.data[y * code.width + x] & 1;
}

} // namespace

QImage qrCodeImage(const QString& text, QrCorrection correction)
{
    constexpr int kQuietModules = 4;
    const QrSymbol code = encodeQr(text, correction);
    if (!code)
        return {};
    const int width = code->width;
    // The margin is added on both sides: a symbol 21 modules wide gives a 29x29 image.
    QImage image(width + 2 * kQuietModules, width + 2 * kQuietModules, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int y = 0; y < width; ++y) {
        uchar* line = image.scanLine(y + kQuietModules);
        for (int x = 0; x < width; ++x) {
            if (darkModule(*code, x, y))
                line[x + kQuietModules] = 0;
        }
    }
    return image;
}

QImage qrCodeImage(const QString& text, QrCorrection correction, int side, int quietZone)
{
    const QrSymbol code = encodeQr(text, correction);
    const int inner = side - 2 * quietZone;
    // With fewer inner pixels than modules some modules would get no pixel and the symbol would be
    // unreadable, so no image is given.
    if (!code || inner < code->width)
        return {};
    const int width = code->width;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    // Pixel p of the inner square shows module p * width / inner: every module gets the same
    // number of pixels give or take one.
    for (int py = 0; py < inner; ++py) {
        uchar* line = image.scanLine(py + quietZone);
        // Integer division rounds down. With 21 modules over 50 pixels, pixels 0 to 2 show module
        // 0 and pixels 3 and 4 show module 1.
        const int y = py * width / inner;
        for (int px = 0; px < inner; ++px) {
            if (darkModule(*code, px * width / inner, y))
                line[px + quietZone] = 0;
        }
    }
    return image;
}

} // namespace quillmere
