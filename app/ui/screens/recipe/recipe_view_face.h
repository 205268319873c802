#pragma once

namespace quillmere {

// The two looks of the recipe screen's ingredient and step lists: wide is the desktop face
// (windows of at least 900 logical pixels, Responsive::useExpandedSidebar), narrow the touch face
// with larger text and round badges. The screen picks it on every resize.
enum class RecipeViewFace { wide, narrow };

RecipeViewFace recipeViewFaceFor(double windowWidth);

} // namespace quillmere
