#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

namespace quillmere::test {

// A picture as the bytes of a file of `format`; quality -1 is the writer's default.
QByteArray encodedImage(const QImage& image, const char* format = "PNG", int quality = -1);

// A PNG of one colour, for tests that only need a readable picture of a known size.
QByteArray filledPng(int width, int height, const QColor& colour);

} // namespace quillmere::test
