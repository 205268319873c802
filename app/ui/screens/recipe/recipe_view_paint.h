#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace quillmere {

// The colours the painted ingredient and step lists use, read once per layout from the widget's
// theme (the colour roles for the desktop face, the app's semantic colours for the touch face).
struct RecipeViewPalette {
    QColor primary, onPrimary, tertiary, onTertiary;
    QColor surfaceLow, surfaceHighest, outline, outlineVariant, onSurface, error;
    QColor accent, onAccent, ink, inkMuted, hairline, selectedFill;
    QColor highlight, highlightedText;

    static RecipeViewPalette of(const QWidget* widget);
};

// The widget's font at a pixel size (times the recipe text size) and weight.
QFont recipeViewFont(const QWidget* widget, double pixels, double fontScale, QFont::Weight weight = QFont::Normal,
    const QString& family = {});

// Small painted marks of the recipe lists; each fits its box.
namespace recipe_marks {
void icon(QPainter& painter, const QRectF& box, const QString& path, const QColor& color);
// An emoji centred in the box from the colour emoji font, drawn once per size and ink into the
// pixmap cache: colour emoji glyphs are rasterised anew by every drawText, which costs more than
// the rest of a list. A glyph the colour font lacks is drawn in the ink.
void emoji(QPainter& painter, const QRectF& box, const QString& emoji, const QFont& font, const QColor& ink);
// A tick circle: filled with a check mark at ticked 1, a ring at 0, the two faded into each other
// between (while it animates). The resting faces are drawn once per look into the pixmap cache,
// since a list paints dozens of them.
void tickCircle(QPainter& painter, const QRectF& box, double ticked, const QColor& fill, const QColor& check,
    const QColor& ring, double ringWidth, double checkSize);
// The section arrow: pointing down at folded 0, a quarter turn back at 1.
void foldArrow(QPainter& painter, const QRectF& box, double folded, const QColor& color);
void returnArrow(QPainter& painter, const QRectF& box, const QColor& color);
void openInNew(QPainter& painter, const QRectF& box, const QColor& color);
// A count pill as beside list headings (RowCount), never emphasised.
QRectF countPill(QPainter* painter, const QPointF& leftCentre, int count, const QFont& font, const QColor& ink);
} // namespace recipe_marks

} // namespace quillmere
