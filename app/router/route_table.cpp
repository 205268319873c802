#include "router/route_table.h"

namespace quillmere {

namespace {

RouteDefinition root(const char* pattern, const char* name)
{
    return {QString::fromLatin1(pattern), QString::fromLatin1(name), false, PageTransition::Default};
}

RouteDefinition shell(const char* pattern, const char* name,
    PageTransition transition = PageTransition::Default)
{
    return {QString::fromLatin1(pattern), QString::fromLatin1(name), true, transition};
}

QList<RouteDefinition> buildTable()
{
    constexpr auto none = PageTransition::None;
    return {
        root("/splash", "splash"),
        root("/s/:code", "share-viewer"),
        root("/family/join/:code", "family-join"),
        root("/transfer", "transfer"),
        root("/kroger-callback", "kroger-callback"),
        root("/notifications", "notifications"),

        shell("/recipe/:id/edit", "recipe-edit"),
        shell("/cookbook/:cookbookId/new-recipe", "new-recipe"),
        shell("/", "home", none),
        shell("/shopping", "shopping", none),
        shell("/cookbooks", "cookbooks", none),
        shell("/planner", "planner", none),
        shell("/more", "more", none),
        shell("/recipes", "recipe-list"),
        shell("/recipes/all", "all-recipes"),
        shell("/recipes/uncategorized", "uncategorized-recipes"),
        shell("/recipes/recent", "recent-recipes"),
        shell("/recipes/quick-access", "quick-access"),
        shell("/recipes/list", "recipes-list-extra"),
        shell("/recipes/favorites", "favorite-recipes"),
        shell("/categories", "categories"),
        shell("/courses", "courses"),
        shell("/recipe/:id", "recipe"),
        shell("/search", "search"),
        shell("/help", "help"),
        shell("/import-guides", "import-guides"),
        shell("/substitutions", "substitutions"),
        shell("/cookbooks/add-book", "cookbook-add-book"),
        shell("/cookbook/:cookbookId/edit", "cookbook-edit"),
        shell("/community", "community", none),
        shell("/community/publish", "community-publish"),
        shell("/community/my-publications", "community-my-publications"),
        shell("/community/creator/:userId", "creator-profile"),
        shell("/community/:id", "community-detail"),
        shell("/community/:id/recipe/:index", "community-recipe"),
        shell("/settings", "settings"),
        shell("/settings/account", "account"),
        shell("/settings/tags", "manage-tags"),
        shell("/settings/appearance", "appearance"),
        shell("/settings/allergies", "allergy-settings"),
        shell("/settings/recipe-layout", "recipe-layout"),
        shell("/settings/ingredient-layout", "ingredient-layout"),
        shell("/settings/nutrition", "nutrition-settings"),
        shell("/settings/quick-access", "quick-access-settings"),
        shell("/settings/placeholders", "placeholders"),
        shell("/settings/courses", "manage-courses"),
        shell("/settings/categories", "manage-categories"),
        shell("/settings/shopping-categories", "manage-shopping-categories"),
        shell("/settings/trash", "trash"),
        shell("/settings/family", "family"),
        shell("/settings/notifications", "notification-settings"),
        shell("/about", "about"),
    };
}

bool matchPattern(const RouteDefinition& route, const QStringList& segments,
    QHash<QString, QString>& params)
{
    const QStringList parts = route.pattern.mid(1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() != segments.size())
        return false;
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

std::optional<RouteMatch> matchLocation(const QString& text)
{
    const auto location = RouterLocation::parse(text);
    if (!location)
        return std::nullopt;
    for (const RouteDefinition& route : routeTable()) {
        QHash<QString, QString> params;
        if (matchPattern(route, location->segments(), params))
            return RouteMatch{&route, *location, std::move(params)};
    }
    return std::nullopt;
}

} // namespace quillmere
