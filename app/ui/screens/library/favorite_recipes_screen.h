#pragma once

#include "ui/screens/library/recipe_stream_screen.h"

namespace quillmere {

// "/recipes/favorites": every favourite recipe of every cookbook, most recently updated first.
// On the touch layout a heart removes the favourite with an Undo toast. Owned by the router
// view; UI thread.
class FavoriteRecipesScreen final : public RecipeStreamScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FavoriteRecipesScreen)

public:
    explicit FavoriteRecipesScreen(AppContext& context, QWidget* parent = nullptr);
};

} // namespace quillmere
