#pragma once

#include "ui/screens/library/recipe_stream_screen.h"

namespace quillmere {

// "/recipes/recent": the current cookbook's recently viewed recipes, latest first, at most 100;
// it follows a change of the selected cookbook. Owned by the router view; UI thread.
class RecentRecipesScreen final : public RecipeStreamScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecentRecipesScreen)

public:
    explicit RecentRecipesScreen(AppContext& context, QWidget* parent = nullptr);
};

} // namespace quillmere
