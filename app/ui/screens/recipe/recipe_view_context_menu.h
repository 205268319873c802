#pragma once

#include <QPoint>

#include <functional>

class QWidget;

namespace quillmere {

class RecipeTextSurface;

// The context menu of the painted recipe lists: Copy (the selection, or every line shown when
// nothing is selected) and Select all. The lines are copied as shown: scaled, converted and
// localised. changed runs after Select all so the view repaints.
void showRecipeViewContextMenu(QWidget* view, const QPoint& globalPos, RecipeTextSurface& text, std::function<void()> changed);

} // namespace quillmere
