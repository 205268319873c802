/*
 * Finds where text was drawn in an image and judges from its width whether it was kerned. The
 * background is taken to be the commonest colour of the searched band, and the columns with pixels
 * far from it bound the ink. That width is then compared with two widths computed from the font's
 * metrics.
 */
#include "support/ink_span.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QHash>

#include <cmath>
#include <cstdlib>

namespace quillmere::test {

QHash<QRgb, int> colourCounts(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    return counts;
}

QRgb mostCommonColour(const QHash<QRgb, int>& counts)
{
    QRgb background = 0;
    // Starts below any count, so the first colour is always taken. A tie goes to whichever the
    // hash yields first, and an empty hash gives 0.
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    return background;
}

QRect inkSpan(const QImage& image, const QRect& band)
{
    const QRect area = band.intersected(image.rect());
    const QRgb background = mostCommonColour(colourCounts(image, area));
    // Sums the differences of all four channels: 30 on each of red, green and blue makes 90 and is
    // background, 33 on each makes 99 and is ink.
    const auto far = [background](QRgb p) {
        return std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background))
            + std::abs(qBlue(p) - qBlue(background)) + std::abs(qAlpha(p) - qAlpha(background))
            > 96;
    };
    int left = -1;
    int right = -1;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (far(image.pixel(x, y))) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
        }
    }
    // Only the columns are measured; the height is that of the clipped band.
    return left < 0 ? QRect() : QRect(left, area.top(), right - left + 1, area.height());
}

InkWidths inkWidthsOf(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    const double kerned = metrics.tightBoundingRect(text).width();
    double letters = 0;
    for (const QChar c : text)
        letters += metrics.horizontalAdvance(c);
    // Adds back what shaping took from the advances: with a kerned ink width of 44, letters
    // summing to 50 and a shaped advance of 45, the unkerned width is 49.
    return {kerned, kerned + letters - metrics.horizontalAdvance(text)};
}

void expectDrawnKerned(const QRect& ink, const QString& text, const QFont& font)
{
    const InkWidths widths = inkWidthsOf(text, font);
    ASSERT_GT(widths.unkerned - widths.kerned, 3) << "the font kerns too little to tell";
    ASSERT_FALSE(ink.isNull());
    const double drawn = ink.width() / 2.0;
    EXPECT_LT(std::abs(drawn - widths.kerned), std::abs(drawn - widths.unkerned))
        << "drawn " << drawn << ", kerned " << widths.kerned << ", unkerned " << widths.unkerned;
}

} // namespace quillmere::test
