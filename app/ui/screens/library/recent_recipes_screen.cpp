/*
 * Hands the recent kind and the provider's recent recipes to the shared stream screen, and adds
 * only its own object name.
 */
#include "ui/screens/library/recent_recipes_screen.h"

#include "providers/app_context.h"
#include "providers/cookbook_providers.h"

namespace quillmere {

RecentRecipesScreen::RecentRecipesScreen(AppContext& context, QWidget* parent)
    : RecipeStreamScreen(context, RecipeStreamKind::recent, context.cookbooks().allRecentRecipes(), parent)
{
    setObjectName(QStringLiteral("recentRecipesScreen"));
}

} // namespace quillmere

#include "moc_recent_recipes_screen.cpp"
