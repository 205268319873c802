#pragma once

#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>

class QFont;

namespace quillmere::test {

// How many pixels of `area` have each colour, and the colour most of them have: the background
// of what is drawn there.
QHash<QRgb, int> colourCounts(const QImage& image, const QRect& area);
QRgb mostCommonColour(const QHash<QRgb, int>& counts);

// The columns of `band` (device pixels of `image`) holding ink: a pixel far from the band's
// most common colour, its background. Empty when the band holds none.
QRect inkSpan(const QImage& image, const QRect& band);

// What a line of text in the font spans in ink, in logical pixels, as shaped (kerned) and as
// its letters set one after another without kerning.
struct InkWidths {
    double kerned = 0;
    double unkerned = 0;
};
InkWidths inkWidthsOf(const QString& text, const QFont& font);

// Expects `ink`, the span of `text` drawn at twice the scale, to be nearer its kerned width in
// `font` than its unkerned one; the font must kern the text by more than 3 px to tell.
void expectDrawnKerned(const QRect& ink, const QString& text, const QFont& font);

} // namespace quillmere::test
