#pragma once

namespace quillmere {

// Every page the router knows, one per entry of the route table. Code that navigates to or
// registers a page names it by this enum, so a misspelt route fails to compile instead of
// opening the not-found page.
enum class Route {
    // Pages above the shell.
    Splash, ShareViewer, FamilyJoin, Transfer, KrogerCallback, Notifications,
    // Pages inside the shell.
    RecipeEdit, NewRecipe, Home, Shopping, Cookbooks, Planner, More,
    RecipeList, AllRecipes, UncategorizedRecipes, RecentRecipes, QuickAccess, RecipesListExtra, FavoriteRecipes,
    Categories, Courses, Recipe, Search, Help, ImportGuides, Substitutions,
    CookbookAddBook, CookbookEdit,
    Community, CommunityPublish, CommunityMyPublications, CreatorProfile, CommunityDetail, CommunityRecipe,
    Settings, Account, ManageTags, Appearance, AllergySettings, RecipeLayout, IngredientLayout, NutritionSettings,
    QuickAccessSettings, Placeholders, ManageCourses, ManageCategories, ManageShoppingCategories, Trash, Family,
    NotificationSettings, About, // stays last: kRouteCount counts up to it
};

inline constexpr int kRouteCount = int(Route::About) + 1;

} // namespace quillmere
