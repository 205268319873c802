#pragma once

#include <QPainterPath>
#include <QRectF>

#include <optional>

class QColor;
class QPen;

class QObject;
class QPainter;
class QWidget;

namespace quillmere {

class RecipeThumbnailCache;
struct RecipeCardLook;
struct RecipeSummary;

// Paints a recipe's picture into box, clipped to shape: the decoded thumbnail cropped to cover
// (made once per size and kept), the shaded surface while it is on its way, or the tile or
// placeholder when the recipe has no picture. Never decodes on the calling thread.
void paintRecipePicture(QPainter& painter, const QRectF& box, const QPainterPath& shape, const RecipeSummary& recipe,
    int decodeHeight, RecipeThumbnailCache& thumbnails, const QObject* requester, const RecipeCardLook& look);

// The selection dot of cards and rows: accent with a check when selected, else a faint ring;
// fill runs from 0 (not selected) to 1 (selected) while it animates.
void paintRecipeSelectionDot(QPainter& painter, const QRectF& circle, double fill, const RecipeCardLook& look,
    const QWidget* view);

// A filled and outlined rounded rectangle, or an ellipse without a radius, copied from a stamp
// drawn once per size, colours and place within a device pixel: stroking antialiased outlines
// for every card on every repaint cost more than the rest of the card. The stamp starts on a
// whole device pixel, so the copy lands the same pixels as drawing in place.
void paintStampedShape(QPainter& painter, const QRectF& shape, std::optional<double> radius, const QColor& fill,
    const QPen& pen);

// The rectangle with only its top corners rounded.
QPainterPath topRoundedRect(const QRectF& box, double radius);

} // namespace quillmere
