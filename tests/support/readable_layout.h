#pragma once

#include <QSizeF>
#include <QStringList>

class QWidget;

namespace quillmere::test {

// What a user would find wrong in a laid-out widget tree, read from the widgets as shown. Each
// answer is one line per fault naming the widget and the rects, in device-independent pixels;
// empty when all is well. Hidden widgets and what lies outside a scroll area's view are skipped.

// Labels and buttons whose text does not fit: a label shorter or narrower than its text needs at
// its width (wrapped text included, every line with its descent), a button narrower or shorter
// than its text and icon, or any of them cut off by an ancestor.
QStringList clippedTexts(const QWidget* root);

// Widgets a layout placed over one another: visible siblings managed by the same layout tree
// whose drawn parts intersect (a text taller than its label runs into its neighbour).
QStringList overlappingSiblings(const QWidget* root);

// The ink a widget paints, in device-independent pixels: the extent of the pixels far from its
// most common colour, grabbed at the window's pixel ratio.
QSizeF inkSize(QWidget* widget);

} // namespace quillmere::test
