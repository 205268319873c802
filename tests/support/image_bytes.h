#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRectF>

namespace quillmere::test {

// A picture as the bytes of a file of `format`; quality -1 is the writer's default.
QByteArray encodedImage(const QImage& image, const char* format = "PNG", int quality = -1);

// A PNG of one colour, for tests that only need a readable picture of a known size.
QByteArray filledPng(int width, int height, const QColor& colour);

// The mean colour of a part of a picture, the part given as fractions of its width and height
// (QRectF(0, 0, 0.5, 0.5) is the top-left quarter).
QColor regionMean(const QImage& image, const QRectF& part);

// The mean absolute difference per channel (0 to 255) of two pictures of the same size; -1 when
// their sizes differ.
double meanDifference(const QImage& a, const QImage& b);

} // namespace quillmere::test
