/*
 * Picks the list face from the window width alone; a width exactly at the threshold is wide.
 */
#include "ui/screens/recipe/recipe_view_face.h"

#include "utils/responsive.h"

namespace quillmere {

RecipeViewFace recipeViewFaceFor(double windowWidth)
{
    return windowWidth >= Responsive::kExpandedSidebarWidth ? RecipeViewFace::wide : RecipeViewFace::narrow;
}

} // namespace quillmere
