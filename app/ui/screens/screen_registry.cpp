/*
 * Fills the page table that maps each route to a function building its screen. Nothing is built
 * here: a builder runs when its page is asked for, receiving the matched location, an optional
 * extra value and the parent widget. Most screens need just the application context; others also
 * draw identifiers or search values from the match, and a few take an object from the extra value.
 * The builders keep references to the context, and the settings builder also to the table itself,
 * so both must outlive every use of the registered pages.
 */
#include "ui/screens/screen_registry.h"

#include "l10n/app_localizations.h"
#include "providers/app_context.h"
#include "router/page_factory.h"
#include "router/route_arguments.h"
#include "ui/screens/account/account_screen.h"
#include "ui/screens/community/community_detail_screen.h"
#include "ui/screens/community/community_entries.h"
#include "ui/screens/community/community_recipe_full_screen.h"
#include "ui/screens/community/community_recipe_loader_screen.h"
#include "ui/screens/community/community_screen.h"
#include "ui/screens/community/creator_profile_screen.h"
#include "ui/screens/community/my_publications/community_my_publications_screen.h"
#include "ui/screens/community/publish/community_publish_screen.h"
#include "ui/screens/cookbooks/cookbook_edit_screen.h"
#include "ui/screens/cookbooks/cookbook_isbn_screen.h"
#include "ui/screens/cookbooks/cookbooks_screen.h"
#include "ui/screens/editor/recipe_edit_screen.h"
#include "ui/screens/family/family_join_screen.h"
#include "ui/screens/family/family_screen.h"
#include "ui/screens/help/help_support_screen.h"
#include "ui/screens/help/import_guides_screen.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/import/transfer_screen.h"
#include "ui/screens/library/categories_browse_screen.h"
#include "ui/screens/library/favorite_recipes_screen.h"
#include "ui/screens/library/quick_access_screen.h"
#include "ui/screens/library/recent_recipes_screen.h"
#include "ui/screens/library/recipe_list_screen.h"
#include "ui/screens/library/uncategorized_recipes_screen.h"
#include "ui/screens/more/more_screen.h"
#include "ui/screens/planner/planner_screen.h"
#include "ui/screens/notifications/notifications_screen.h"
#include "ui/screens/recipe/recipe_screen.h"
#include "ui/screens/search/search_screen.h"
#include "ui/screens/settings/about_screen.h"
#include "ui/screens/settings/allergy_settings_screen.h"
#include "ui/screens/settings/appearance_screen.h"
#include "ui/screens/settings/custom_theme_screen.h"
#include "ui/screens/settings/data_reset_flow.h"
#include "ui/screens/settings/export_data_flow.h"
#include "ui/screens/settings/import_data_flow.h"
#include "ui/screens/settings/ingredient_layout_settings_screen.h"
#include "ui/screens/settings/manage_shopping_categories_screen.h"
#include "ui/screens/settings/manage_tags_screen.h"
#include "ui/screens/settings/manage_taxonomy_screen.h"
#include "ui/screens/settings/notification_settings_screen.h"
#include "ui/screens/settings/nutrition_settings_screen.h"
#include "ui/screens/settings/pantry_screen.h"
#include "ui/screens/settings/placeholder_settings_screen.h"
#include "ui/screens/settings/quick_access_settings_screen.h"
#include "ui/screens/settings/recipe_layout_settings_screen.h"
#include "ui/screens/settings/settings_screen.h"
#include "ui/screens/settings/trash_screen.h"
#include "ui/screens/share/share_viewer_screen.h"
#include "ui/screens/shopping/kroger_callback_screen.h"
#include "ui/screens/shopping/shopping_screen.h"
#include "ui/screens/substitutions/ingredient_substitutions_screen.h"

namespace quillmere {

// Builders capture the context by reference, so calling this with a short-lived context would
// leave dangling references in the table. A new builder should capture in the same way but never
// take a reference to a local of this function.
void registerScreens(PageFactory& pages, AppContext& context)
{
    // One registerPage(Route::..., builder) call per built screen, the screen coming from its
    // ui/screens/<area> folder.
    pages.registerPage(Route::Home, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        // The new screen is given the parent it will live under, so Qt's parent ownership deletes
        // it with that parent. The other builders follow the same pattern.
        return new HomeScreen(context, parent);
    });
    pages.registerPage(Route::More, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new MoreScreen(context, parent);
    });
    pages.registerPage(Route::Help, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new HelpSupportScreen(context, parent);
    });
    pages.registerPage(Route::ImportGuides, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new ImportGuidesScreen(context, parent);
    });
    pages.registerPage(Route::Transfer, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new TransferScreen(context, parent);
    });
    pages.registerPage(Route::Notifications, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new NotificationsScreen(context, parent);
    });
    pages.registerPage(Route::CommunityPublish, [&context](const RouteMatch& match, const QVariant&, QWidget* parent) {
        // The three query values are matched by position, not by name: recipe, republish,
        // cookbook. Swapping two of them would still compile, as they have the same type.
        return new CommunityPublishScreen(context,
            {match.query(QStringLiteral("recipe")), match.query(QStringLiteral("republish")), match.query(QStringLiteral("cookbook"))},
            parent);
    });
    pages.registerPage(Route::CommunityMyPublications, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new CommunityMyPublicationsScreen(context, parent);
    });
    pages.registerPage(Route::Shopping, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new ShoppingScreen(context, parent);
    });
    pages.registerPage(Route::KrogerCallback, [&context](const RouteMatch& match, const QVariant&, QWidget* parent) {
        // This screen receives the grocery service instead of the whole context, and the service
        // is fetched when the page is built, not at registration. The values an authorization
        // redirect carries follow by position: code, error, state.
        return new KrogerCallbackScreen(context.grocery(),
            {match.query(QStringLiteral("code")), match.query(QStringLiteral("error")), match.query(QStringLiteral("state"))},
            {}, parent);
    });
    pages.registerPage(Route::Cookbooks, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new CookbooksScreen(context, parent);
    });
    pages.registerPage(Route::CookbookEdit, [&context](const RouteMatch& match, const QVariant&, QWidget* parent) {
        // The cookbook is named by a route parameter, read with param, unlike the query values
        // that other builders read with query.
        return new CookbookEditScreen(context, match.param(QStringLiteral("cookbookId")), parent);
    });
    pages.registerPage(Route::CookbookAddBook, [&context](const RouteMatch& match, const QVariant&, QWidget* parent) {
        // The services are gathered from the context for each page built. A location without an
        // isbn gives an empty string here, so the screen does not have to tell a missing value
        // from an empty one.
        return new CookbookIsbnScreen(context, CookbookIsbnServices::from(context),
            match.query(QStringLiteral("isbn")).value_or(QString()), parent);
    });
    pages.registerPage(Route::Account, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new AccountScreen(context, parent);
    });
    pages.registerPage(Route::Community, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        auto* feed = new CommunityScreen(context, parent);
        // The feed's entries are connected before the page is handed back, so they work from the
        // moment it can be shown. A feed built elsewhere would need the same call.
        connectCommunityFeedEntries(*feed, context);
        return feed;
    });
    pages.registerPage(Route::Family, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new FamilyScreen(context, parent);
    });
    pages.registerPage(Route::FamilyJoin, [&context](const RouteMatch& match, const QVariant&, QWidget* parent) {
        // The join code comes from the route itself, so opening such a link is enough to bring it
        // to the screen.
        return new FamilyJoinScreen(context, match.param(QStringLiteral("code")), parent);
    });
    // A community recipe handed along by a preview shows at once; a bare link loads its publication.
    pages.registerPage(Route::CommunityRecipe, [&context](const RouteMatch& match, const QVariant& extra, QWidget* parent) -> QWidget* {
        // Read before the branch because both screens need it, even when the recipe itself is
        // already at hand.
        const QString publicationId = match.param(QStringLiteral("id"));
        // The type must match exactly: an empty extra value, or one holding any other type, falls
        // through to the loader. The two branches return different classes, which is why this
        // builder spells out its QWidget* return type; it could not be deduced.
        if (extra.metaType() == QMetaType::fromType<CommunityRecipe>())
            return new CommunityRecipeFullScreen(context, extra.value<CommunityRecipe>(), publicationId, parent);
        // Besides the publication's id, the loader needs to know which of its recipes is meant,
        // and that index is worked out from the location.
        return new CommunityRecipeLoaderScreen(context, publicationId, communityRecipeIndex(match), parent);
    });
    pages.registerPage(Route::Recipe, [&context](const RouteMatch& match, const QVariant&, QWidget* parent) {
        // The empty braces leave the third argument at its default value; only the id ties the
        // page to a recipe.
        return new RecipeScreen(context, match.param(QStringLiteral("id")), {}, parent);
    });
    pages.registerPage(Route::CommunityDetail, [&context](const RouteMatch& match, const QVariant&, QWidget* parent) {
        auto* page = new CommunityDetailScreen(context, match.param(QStringLiteral("id")), parent);
        // As with the community feed, the connections are made on the finished page before it is
        // returned.
        connectCommunityDetailEntries(*page, context);
        return page;
    });
    pages.registerPage(Route::ShareViewer, [&context](const RouteMatch& match, const QVariant&, QWidget* parent) {
        // The share code is the only thing taken from the location; any extra value is ignored.
        return new ShareViewerScreen(context, match.param(QStringLiteral("code")), parent);
    });
    pages.registerPage(Route::RecipeEdit, [&context](const RouteMatch& match, const QVariant&, QWidget* parent) {
        // Editing and creating share one screen, told apart by which field is filled. Here the
        // recipe id is set, the cookbook is nullopt and there is no prefill.
        return new RecipeEditScreen(context, {match.param(QStringLiteral("id")), std::nullopt, {}}, parent);
    });
    // The extra value of a new recipe is the import's prefill map.
    pages.registerPage(Route::NewRecipe, [&context](const RouteMatch& match, const QVariant& extra, QWidget* parent) {
        // The reverse of the edit page: no recipe id, the cookbook the recipe will belong to, and
        // the extra value passed on untouched as the third field.
        return new RecipeEditScreen(context, {std::nullopt, match.param(QStringLiteral("cookbookId")), extra}, parent);
    });
    // Three routes open the same list screen with one builder body. The builder does not capture
    // the route, because what sets the lists apart is read from the match and the extra value on
    // each call.
    for (const Route route : {Route::RecipeList, Route::AllRecipes, Route::RecipesListExtra}) {
        pages.registerPage(route, [&context](const RouteMatch& match, const QVariant& extra, QWidget* parent) {
            const auto args = recipeListArguments(match, extra);
            // The catalogue is looked up through the parent, since the screen that will use the
            // texts does not exist yet. This happens per page, so a list opened later uses the
            // catalogue in force at that time.
            return new RecipeListScreen(context, recipeListParams(*args, *AppLocalizations::of(parent)), parent);
        });
    }
    pages.registerPage(Route::FavoriteRecipes, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new FavoriteRecipesScreen(context, parent);
    });
    pages.registerPage(Route::RecentRecipes, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new RecentRecipesScreen(context, parent);
    });
    pages.registerPage(Route::Courses, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        // Courses and categories share one browsing screen; the mode passed here is the only
        // difference between this builder and the next.
        return new CategoriesBrowseScreen(context, BrowseMode::courses, parent);
    });
    pages.registerPage(Route::Categories, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new CategoriesBrowseScreen(context, BrowseMode::categories, parent);
    });
    // Only "type" is read; the list is always of the selected cookbook.
    pages.registerPage(Route::UncategorizedRecipes, [&context](const RouteMatch& match, const QVariant&, QWidget* parent) {
        // The query value is handed on as it was found, so a location without it still opens the
        // screen and leaves that case to it.
        return new UncategorizedRecipesScreen(context, match.query(QStringLiteral("type")), parent);
    });
    pages.registerPage(Route::QuickAccess, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new QuickAccessScreen(context, parent);
    });
    pages.registerPage(Route::Search, [&context](const RouteMatch& match, const QVariant&, QWidget* parent) {
        // The search text goes along as an initial value from the location; without "q" the screen
        // opens all the same.
        return new SearchScreen(context, match.query(QStringLiteral("q")), parent);
    });
    pages.registerPage(Route::Planner, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new PlannerScreen(context, parent);
    });
    // From here to the tag page the builders take nothing from the location. Their match and extra
    // parameters are unnamed and stand there only to fit the signature the table expects.
    pages.registerPage(Route::AllergySettings, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new AllergySettingsScreen(context, parent);
    });
    pages.registerPage(Route::NutritionSettings, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new NutritionSettingsScreen(context, parent);
    });
    pages.registerPage(Route::Appearance, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new AppearanceScreen(context, parent);
    });
    pages.registerPage(Route::Trash, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new TrashScreen(context, parent);
    });
    pages.registerPage(Route::ManageShoppingCategories, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new ManageShoppingCategoriesScreen(context, parent);
    });
    pages.registerPage(Route::QuickAccessSettings, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new QuickAccessSettingsScreen(context, parent);
    });
    pages.registerPage(Route::NotificationSettings, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new NotificationSettingsScreen(context, parent);
    });
    pages.registerPage(Route::IngredientLayout, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new IngredientLayoutSettingsScreen(context, parent);
    });
    pages.registerPage(Route::About, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new AboutScreen(context, parent);
    });
    // These two are reached by their locations only: the settings list has no entry for them.
    pages.registerPage(Route::RecipeLayout, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new RecipeLayoutSettingsScreen(context, parent);
    });
    pages.registerPage(Route::Placeholders, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new PlaceholderSettingsScreen(context, parent);
    });
    pages.registerPage(Route::ManageCategories, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        // One management screen serves both taxonomies. The kind passed here must agree with the
        // route, as nothing else tells the screen whether it edits categories or courses.
        return new ManageTaxonomyScreen(context, TaxonomyKind::Category, parent);
    });
    pages.registerPage(Route::ManageCourses, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new ManageTaxonomyScreen(context, TaxonomyKind::Course, parent);
    });
    pages.registerPage(Route::ManageTags, [&context](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new ManageTagsScreen(context, parent);
    });
    pages.registerPage(Route::Substitutions, [](const RouteMatch& match, const QVariant&, QWidget* parent) {
        // The one builder that captures nothing: this screen works without the application context
        // and gets only the query text and its parent.
        return new IngredientSubstitutionsScreen(match.query(QStringLiteral("q")), parent);
    });
    pages.registerPage(Route::CreatorProfile, [&context](const RouteMatch& match, const QVariant&, QWidget* parent) {
        // The profile is chosen by the userId parameter alone, so the same page serves any
        // creator.
        return new CreatorProfileScreen(context, match.param(QStringLiteral("userId")), parent);
    });
    // The settings hub asks this same table which of its pages exist. Of its flows the export,
    // the import, the starter recipes' restore and the reset are part of the app yet, and of its
    // pages without a route the custom theme editor and the pantry.
    pages.registerPage(Route::Settings, [&context, &pages](const RouteMatch&, const QVariant&, QWidget* parent) {
        // Filled anew for each settings page, so one page's flows are never shared with another.
        // An entry not assigned below keeps its default value.
        SettingsFlows flows;
        // The flow runs when the user picks it, long after this builder has returned. It therefore
        // captures only the context and receives the widget it starts from as an argument.
        flows.exportData = [&context](QWidget* from) { ExportDataFlow::open(context, from); };
        flows.importData = [&context](QWidget* from) { ImportDataFlow::open(context, from); };
        // Unlike the flows around it, which act and return nothing, this entry returns a new page,
        // and its argument is the parent that will own it.
        flows.customThemePage = [&context](QWidget* page) { return new CustomThemeScreen(context, page); };
        // Restoring the starter recipes and deleting data are separate entries of the same flow
        // class, so a change to that class can affect both.
        flows.restoreDefaultRecipes = [&context](QWidget* from) { DataResetFlow::restoreDefaultRecipes(context, from); };
        flows.deleteData = [&context](QWidget* from) { DataResetFlow::deleteData(context, from); };
        // The inner parameter hides the builder's own parent on purpose of scope: the pantry page
        // belongs to the widget given at the time of the call, not to the parent of the settings
        // page.
        flows.pantryPage = [&context](QWidget* parent) { return new PantryScreen(context, parent); };
        // The table is passed by reference and consulted after registration, so the hub also sees
        // pages registered later than this one. The flows are moved because this local copy is not
        // used again.
        return new SettingsScreen(context, pages, std::move(flows), parent);
    });
}

} // namespace quillmere
