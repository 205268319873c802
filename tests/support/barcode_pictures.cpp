/*
 * Draws an EAN-13 or a QR code as black modules on a white image. The EAN-13 is first put together
 * as a string of ones and zeros from the pattern tables, while the QR matrix comes from
 * libqrencode.
 */
#include "support/barcode_pictures.h"

#include <QPainter>

#include <qrencode.h>

namespace quillmere::test {

namespace {

// Each table is indexed by the digit. An R pattern is the L pattern with its bits inverted, and a
// G pattern is the R pattern reversed: for 0 they are 0001101, 1110010 and 0100111.
const char* const kL[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                          "0110001", "0101111", "0111011", "0110111", "0001011"};
const char* const kG[] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                          "0111001", "0000101", "0010001", "0001001", "0010111"};
const char* const kR[] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                          "1001110", "1010000", "1000100", "1001000", "1110100"};
// Which of the left six digits take G patterns, by the first digit.
const char* const kParity[] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                               "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

} // namespace

// The text must be thirteen decimal digits, because each one is used as a table index. The check
// digit is drawn as given and not verified.
QImage drawEan13(const QString& digits, int module, int height)
{
    Q_ASSERT(digits.size() == 13);
    const auto digit = [&](int i) { return digits.at(i).digitValue(); };
    QString bits = QStringLiteral("101");
    // The first digit gets no bars of its own. With a 5 the parity is LGGLLG, so digits 2, 3 and 6
    // of the left half use G patterns.
    const char* parity = kParity[digit(0)];
    for (int i = 1; i <= 6; ++i)
        bits += QString::fromLatin1(parity[i - 1] == 'G' ? kG[digit(i)] : kL[digit(i)]);
    bits += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i)
        bits += QString::fromLatin1(kR[digit(i)]);
    bits += QStringLiteral("101");

    const int quiet = 11 * module;
    // The bits number 3 + 42 + 5 + 42 + 3 = 95. With a module of 3 and a height of 120, the image
    // is 285 + 66 = 351 wide and 120 + 24 = 144 high.
    QImage image(int(bits.size()) * module + 2 * quiet, height + 2 * module * 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (qsizetype i = 0; i < bits.size(); ++i) {
        if (bits.at(i) == u'1')
            painter.fillRect(quiet + int(i) * module, module * 4, module, height, Qt::black);
    }
    return image;
}

QImage drawQrCode(const QString& text, int module)
{
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library pick the smallest size that fits. The text is read as a C string,
    // so it ends at the first zero byte.
    QRcode* code = QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M);
    Q_ASSERT(code);
    const int quiet = 4;
    const int side = (code->width + 2 * quiet) * module;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // Only the lowest bit of a cell tells black from white; the others carry information
            // about the cell's role.
            if (code->data[y * code->width + x] & 1)
                painter.fillRect((x + quiet) * module, (y + quiet) * module, module, module, Qt::black);
        }
    }
    QRcode_free(code);
    return image;
}

} // namespace quillmere::test
