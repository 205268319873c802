/*
 * Classifies the pixels of an icon's box into background and ink, then reports how the ink stands
 * out. The colour counts give the background first, because every later distance is measured from
 * it. One pass over the counts gathers the ink and its farthest colour, and only then can the ink
 * be tested against the line between those two.
 */
#include "support/icon_ink.h"

#include "support/ink_span.h"
#include "theme/color_math.h"

#include <QVector3D>

#include <algorithm>

namespace quillmere::test {

namespace {

QVector3D rgbOf(QRgb pixel)
{
    return QVector3D(float(qRed(pixel)), float(qGreen(pixel)), float(qBlue(pixel)));
}

// Distance of `point` from the segment from `from` to `to`, in 8-bit steps.
float offSegment(const QVector3D& point, const QVector3D& from, const QVector3D& to)
{
    const QVector3D span = to - from;
    const float length = span.lengthSquared();
    // A segment of no length leaves `along` at 0, so the result is the plain distance to `from`.
    const float along = length > 0 ? std::clamp(QVector3D::dotProduct(point - from, span) / length, 0.0f, 1.0f) : 0.0f;
    return (point - (from + span * along)).length();
}

} // namespace

IconInk iconInk(const QImage& source, const QRect& box)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const QRect area = box.intersected(image.rect());
    const QHash<QRgb, int> counts = colourCounts(image, area);
    const QRgb background = mostCommonColour(counts);
    IconInk ink;
    ink.background = QColor::fromRgb(background);
    const QVector3D back = rgbOf(background);
    QList<QVector3D> inked;
    QVector3D farthest = back;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QVector3D colour = rgbOf(it.key());
        // Colours this close to the background count as background, not ink.
        if ((colour - back).length() < 12)
            continue;
        // Each colour goes in once per pixel, so the share below is one of pixels, not of distinct
        // colours.
        for (int i = 0; i < it.value(); ++i)
            inked.append(colour);
        if ((colour - back).length() > (farthest - back).length())
            farthest = colour;
    }
    ink.pixels = int(inked.size());
    if (inked.isEmpty())
        return ink;
    ink.farthest = QColor(int(farthest.x()), int(farthest.y()), int(farthest.z()));
    const qsizetype onLine = std::count_if(inked.cbegin(), inked.cend(),
        [&](const QVector3D& colour) { return offSegment(colour, back, farthest) < 6; });
    // Of 200 ink pixels, at least 194 must lie near the line.
    ink.oneColour = onLine * 100 >= inked.size() * 97;
    ink.contrast = color::contrastRatio(ink.farthest, ink.background);
    return ink;
}

} // namespace quillmere::test
