#pragma once

#include "ui/widgets/recipe_cards/recipe_thumbnail_cache.h"

#include <QPainterPath>
#include <QRectF>

class QObject;
class QPainter;
class QWidget;

namespace quillmere {

struct RecipeCardLook;
struct RecipeSummary;

// What the cache holds for a recipe's picture now, asked as paintRecipePicture asks.
RecipeThumbnailCache::Thumbnail recipeThumbnail(const RecipeSummary& recipe, int decodeHeight,
    RecipeThumbnailCache& thumbnails, const QObject* requester);

// Paints a recipe's picture into box, clipped to shape: the decoded thumbnail cropped to cover
// (made once per size and kept), the shaded surface while it is on its way, or the tile or
// placeholder when the recipe has no picture. Never decodes on the calling thread.
void paintRecipePicture(QPainter& painter, const QRectF& box, const QPainterPath& shape, const RecipeSummary& recipe,
    int decodeHeight, RecipeThumbnailCache& thumbnails, const QObject* requester, const RecipeCardLook& look);

// The selection dot of cards and rows: accent with a check when selected, else a faint ring;
// fill runs from 0 (not selected) to 1 (selected) while it animates, shown in steps of
// 1 / kSelectionDotSteps.
constexpr int kSelectionDotSteps = 16;
void paintRecipeSelectionDot(QPainter& painter, const QRectF& circle, double fill, const RecipeCardLook& look,
    const QWidget* view);

// The rectangle with only its top corners rounded.
QPainterPath topRoundedRect(const QRectF& box, double radius);

} // namespace quillmere
