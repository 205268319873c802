/*
 * Makes encoded test pictures in memory and measures pictures by their average colour or their
 * difference. Both measurements convert to 32-bit RGB first, so that scan lines can be read as
 * QRgb values whatever the source format, and alpha plays no part in the sums.
 */
#include "support/image_bytes.h"

#include <QBuffer>

#include <algorithm>
#include <cstdlib>

namespace quillmere::test {

QByteArray encodedImage(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

QByteArray filledPng(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return encodedImage(image);
}

QColor regionMean(const QImage& image, const QRectF& part)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Rounds outward to whole pixels: the top-left quarter of a 5 by 5 picture is 2.5 pixels wide
    // and becomes 3 by 3. The intersection keeps the scan line reads inside the picture.
    const QRect box = QRectF(part.x() * rgb.width(), part.y() * rgb.height(), part.width() * rgb.width(),
        part.height() * rgb.height()).toAlignedRect() & rgb.rect();
    double r = 0, g = 0, b = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            r += qRed(line[x]);
            g += qGreen(line[x]);
            b += qBlue(line[x]);
        }
    }
    // An empty part divides by 1 and comes out black.
    const double n = std::max<qint64>(1, qint64(box.width()) * box.height());
    // Adding a half rounds to nearest, since int() cuts off: 127.6 becomes 128.
    return QColor(int(r / n + 0.5), int(g / n + 0.5), int(b / n + 0.5));
}

double meanDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col]))
                + std::abs(qBlue(p[col]) - qBlue(q[col]));
    }
    // Three channels per pixel; pictures without pixels give 0.
    return sum / (3.0 * std::max(1, x.width() * x.height()));
}

} // namespace quillmere::test
