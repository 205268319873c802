/*
 * Sets up the shared stream screen for favourites: it hands RecipeStreamScreen the kind and the
 * database's favourite recipes, and adds only an object name.
 */
#include "ui/screens/library/favorite_recipes_screen.h"

#include "providers/app_context.h"
#include "providers/database_providers.h"

namespace quillmere {

FavoriteRecipesScreen::FavoriteRecipesScreen(AppContext& context, QWidget* parent)
    : RecipeStreamScreen(context, RecipeStreamKind::favorites, context.database().favoriteRecipes(), parent)
{
    setObjectName(QStringLiteral("favoriteRecipesScreen"));
}

} // namespace quillmere

#include "moc_favorite_recipes_screen.cpp"
