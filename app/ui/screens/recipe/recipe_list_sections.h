#pragma once

#include "ui/screens/recipe/recipe_text_surface.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class QKeyEvent;
class QPainter;

namespace quillmere {

class RecipeMarkMotion;

struct RecipeViewPalette;

// Where a painted recipe list puts its content: a tab page keeps 16 of padding all round and is
// at most 900 wide, centred; a column of the two-column layout fills its width.
struct RecipeListFrame {
    double left = 0;
    double width = 0;
    double top = 0;
    double bottom = 0;

    static RecipeListFrame of(int viewWidth, bool column);
};

// The heading line of a folding section, shared by the ingredient and step lists.
struct RecipeSectionHeading {
    QString id;
    QRectF line;
    QRectF bar;  // desktop face only
    QRectF done; // the check mark of an all-ticked section; empty otherwise
    QRectF arrow;
    QPointF countAt;
    bool folded = false;
    int count = 0;
};

// Lays out a heading line at y across the frame and adds its title as one run on its own line.
// The desktop face has the short bar; a done section gets its check mark before the title.
RecipeSectionHeading layoutSectionHeading(RecipeTextSurface& text, int textLine, const QString& id, const QString& title,
    const RecipeListFrame& frame, double y, bool wide, bool folded, bool done, int count, RecipeTextSurface::Style style);

// The "nothing here" text: centred, with 24 above and below in a column. Returns the list height.
int layoutEmptyListText(RecipeTextSurface& text, const QString& message, const RecipeListFrame& frame, bool column,
    const RecipeTextSurface::Style& style);

void paintSectionBoxes(QPainter& painter, const QList<QRectF>& boxes, const RecipeViewPalette& palette);
// Each arrow turns as its section folds or unfolds, over 150 ms in the desktop face and 120 ms in
// the touch face.
void paintSectionHeadings(QPainter& painter, const QList<RecipeSectionHeading>& headings, const RecipeViewPalette& palette,
    bool wide, const QColor& bar, const QColor& done, const QFont& countFont,
    RecipeMarkMotion& marks);

// Ctrl+A and Ctrl+C of a list; whether the key was one of them.
bool handleRecipeListKey(QKeyEvent* event, RecipeTextSurface& text);

} // namespace quillmere
