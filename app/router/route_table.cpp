/*
 * Holds the ordered route table and translates both ways: matchLocation() parses text and returns
 * the first row whose pattern fits, and routeLocation() fills a pattern with parameters to make
 * such text. Both rest on one static table built on first use. Each RouteMatch made here and the
 * index in routeDefinition() point into that table, so its rows must not move or change once it is
 * built.
 */
#include "router/route_table.h"

#include <algorithm>
#include <array>

namespace quillmere {

namespace {

RouteDefinition root(const char* pattern, Route id)
{
    return {QString::fromLatin1(pattern), id, false, PageTransition::Default};
}

RouteDefinition shell(const char* pattern, Route id, PageTransition transition = PageTransition::Default)
{
    return {QString::fromLatin1(pattern), id, true, transition};
}

QList<RouteDefinition> buildTable()
{
    constexpr auto none = PageTransition::None;
    // Order matters where a fixed segment competes with a parameter: "/community/publish" must
    // stand before "/community/:id", which would otherwise take "publish" as an id. Patterns with
    // different segment counts do not compete, so "/recipe/:id/edit" and "/recipe/:id" could stand
    // in either order.
    return {
        root("/splash", Route::Splash),
        root("/s/:code", Route::ShareViewer),
        root("/family/join/:code", Route::FamilyJoin),
        root("/transfer", Route::Transfer),
        root("/kroger-callback", Route::KrogerCallback),
        root("/notifications", Route::Notifications),

        shell("/recipe/:id/edit", Route::RecipeEdit),
        shell("/cookbook/:cookbookId/new-recipe", Route::NewRecipe),
        shell("/", Route::Home, none),
        shell("/shopping", Route::Shopping, none),
        shell("/cookbooks", Route::Cookbooks, none),
        shell("/planner", Route::Planner, none),
        shell("/more", Route::More, none),
        shell("/recipes", Route::RecipeList),
        shell("/recipes/all", Route::AllRecipes),
        shell("/recipes/uncategorized", Route::UncategorizedRecipes),
        shell("/recipes/recent", Route::RecentRecipes),
        shell("/recipes/quick-access", Route::QuickAccess),
        shell("/recipes/list", Route::RecipesListExtra),
        shell("/recipes/favorites", Route::FavoriteRecipes),
        shell("/categories", Route::Categories),
        shell("/courses", Route::Courses),
        shell("/recipe/:id", Route::Recipe),
        shell("/search", Route::Search),
        shell("/help", Route::Help),
        shell("/import-guides", Route::ImportGuides),
        shell("/substitutions", Route::Substitutions),
        shell("/cookbooks/add-book", Route::CookbookAddBook),
        shell("/cookbook/:cookbookId/edit", Route::CookbookEdit),
        shell("/community", Route::Community, none),
        shell("/community/publish", Route::CommunityPublish),
        shell("/community/my-publications", Route::CommunityMyPublications),
        shell("/community/creator/:userId", Route::CreatorProfile),
        shell("/community/:id", Route::CommunityDetail),
        shell("/community/:id/recipe/:index", Route::CommunityRecipe),
        shell("/settings", Route::Settings),
        shell("/settings/account", Route::Account),
        shell("/settings/tags", Route::ManageTags),
        shell("/settings/appearance", Route::Appearance),
        shell("/settings/allergies", Route::AllergySettings),
        shell("/settings/recipe-layout", Route::RecipeLayout),
        shell("/settings/ingredient-layout", Route::IngredientLayout),
        shell("/settings/nutrition", Route::NutritionSettings),
        shell("/settings/quick-access", Route::QuickAccessSettings),
        shell("/settings/placeholders", Route::Placeholders),
        shell("/settings/courses", Route::ManageCourses),
        shell("/settings/categories", Route::ManageCategories),
        shell("/settings/shopping-categories", Route::ManageShoppingCategories),
        shell("/settings/trash", Route::Trash),
        shell("/settings/family", Route::Family),
        shell("/settings/notifications", Route::NotificationSettings),
        shell("/about", Route::About),
    };
}

// A pattern fits when the segment counts are equal and each fixed part equals its segment, case
// included; a ':' part takes whatever segment stands in its place. "/recipe/:id" against
// {"recipe", "42"} gives id = "42".
bool matchPattern(const RouteDefinition& route, const QStringList& segments,
    QHash<QString, QString>& params)
{
    // SkipEmptyParts turns "/" into an empty list, which equals the empty segment list that
    // parse() gives for "/". Without it the split would yield one empty part and home would not
    // match.
    const QStringList parts = route.pattern.mid(1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() != segments.size())
        return false;
    // Collected apart and handed over only on success, so a row that fails halfway leaves params
    // untouched.
    QHash<QString, QString> found;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (parts[i].startsWith(QLatin1Char(':')))
            found.insert(parts[i].mid(1), segments[i]);
        else if (parts[i] != segments[i])
            return false;
    }
    params = std::move(found);
    return true;
}

} // namespace

const QList<RouteDefinition>& routeTable()
{
    static const QList<RouteDefinition> table = buildTable();
    return table;
}

const RouteDefinition& routeDefinition(Route route)
{
    // Indexed once; a route missing from the table would be a build mistake caught by the tests.
    static const auto byRoute = [] {
        // The enum value is the index, so kRouteCount must cover all enumerators. A route without
        // a row keeps a null slot.
        std::array<const RouteDefinition*, kRouteCount> index{};
        for (const RouteDefinition& definition : routeTable())
            index[std::size_t(definition.id)] = &definition;
        return index;
    }();
    const RouteDefinition* definition = byRoute[std::size_t(route)];
    Q_ASSERT(definition);
    return *definition;
}

QString routeLocation(Route route, const QStringList& params, const QList<QPair<QString, QString>>& query)
{
    // Works on the split pattern, so a '/' inside a param cannot add a segment: CommunityRecipe
    // with {"a/b", "2"} gives "/community/a%2Fb/recipe/2".
    QStringList segments = routeDefinition(route).pattern.mid(1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    qsizetype next = 0;
    for (QString& segment : segments) {
        if (!segment.startsWith(QLatin1Char(':')))
            continue;
        // Out of params: the remaining ':' segments stay in place for the check below to find.
        if (next == params.size())
            break;
        segment = params[next++];
    }
    // Too many params leave next short of the size, and too few leave a ':' segment behind. A
    // param must not begin with ':' itself, as it would look like an unfilled one.
    const bool fits = next == params.size()
        && std::none_of(segments.cbegin(), segments.cend(), [](const QString& s) { return s.startsWith(u':'); });
    Q_ASSERT_X(fits, "routeLocation", "the params do not fit the route's pattern");
    // Reached when asserts are compiled out; parse() rejects the empty text, so matchLocation()
    // gives none for it.
    if (!fits)
        return {};
    return RouterLocation::build(segments, query);
}

std::optional<RouteMatch> matchLocation(const QString& text)
{
    const auto location = RouterLocation::parse(text);
    if (!location)
        return std::nullopt;
    for (const RouteDefinition& route : routeTable()) {
        QHash<QString, QString> params;
        // The segments are already decoded here, so patterns are compared with plain text and
        // params need no further decoding.
        if (matchPattern(route, location->segments(), params))
            return RouteMatch{&route, *location, std::move(params)};
    }
    return std::nullopt;
}

} // namespace quillmere
