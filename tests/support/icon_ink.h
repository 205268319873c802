#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

namespace quillmere::test {

// How an icon reads over its background: the pixels of `box` that differ from the background
// (the box's most common colour) are its ink. A glyph drawn in the pen is one colour blended
// into the background at its edges, so nearly all of its ink lies between the background and
// the ink colour farthest from it; a colour picture does not.
struct IconInk {
    QColor background;
    QColor farthest;       // the ink colour farthest from the background
    int pixels = 0;        // ink pixels
    bool oneColour = false;
    double contrast = 1;   // of the farthest ink colour with the background

    // A picture of its own colours, or one colour at the 3:1 asked of graphics that carry meaning.
    bool readable() const { return pixels > 0 && (!oneColour || contrast >= 3.0); }
};

IconInk iconInk(const QImage& image, const QRect& box);

} // namespace quillmere::test
