/*
 * Works out what a page is opened with from its matched route: query values, the extra map passed
 * along with the navigation, or a path parameter. Absent or ill-typed input gives a default or an
 * empty optional instead of an error.
 */
#include "router/route_arguments.h"

#include <QVariantMap>

namespace quillmere {

namespace {

std::optional<QString> mapText(const QVariantMap& map, const char* key)
{
    const auto it = map.constFind(QString::fromLatin1(key));
    if (it == map.constEnd() || !it->isValid() || it->isNull())
        return std::nullopt;
    // Only a stored QString counts: a number under the key is treated as absent, not converted.
    if (it->metaType().id() != QMetaType::QString)
        return std::nullopt;
    return it->toString();
}

} // namespace

std::optional<RecipeListArguments> recipeListArguments(const RouteMatch& match, const QVariant& extra)
{
    const std::optional<Route> route = match.id();
    RecipeListArguments args;
    if (route == Route::RecipeList) {
        // An absent cookbook gives an empty id here, while the two other list routes fall back to
        // "starter".
        args.cookbookId = match.query(QStringLiteral("cookbook")).value_or(QString());
        args.courseId = match.query(QStringLiteral("course"));
        args.categoryId = match.query(QStringLiteral("category"));
        // A title in the query wins, even the empty one of "?title=".
        if (const auto title = match.query(QStringLiteral("title")))
            args.title.literal = *title;
        else if (args.courseId)
            args.title.key = QStringLiteral("recipesTitle");
        else if (!args.categoryId)
            args.title.key = QStringLiteral("sidebarAllRecipes");
        else
            args.title.key = QStringLiteral("recipesTitle");
        return args;
    }
    if (route == Route::AllRecipes) {
        args.cookbookId = match.query(QStringLiteral("cookbook")).value_or(QStringLiteral("starter"));
        args.title.key = QStringLiteral("browseViewAll");
        return args;
    }
    if (route == Route::RecipesListExtra) {
        // An extra of another type acts as an empty map, so the defaults below apply.
        const QVariantMap map = extra.metaType().id() == QMetaType::QVariantMap ? extra.toMap() : QVariantMap();
        args.cookbookId = mapText(map, "cookbookId").value_or(QStringLiteral("starter"));
        args.courseId = mapText(map, "courseId");
        args.categoryId = mapText(map, "categoryId");
        args.title.literal = mapText(map, "title");
        if (!args.title.literal)
            args.title.key = QStringLiteral("recipesTitle");
        return args;
    }
    return std::nullopt;
}

int communityRecipeIndex(const RouteMatch& match)
{
    bool ok = false;
    // A signed number passes, so "-1" gives -1 and the caller must check the range; "abc" or a
    // number too large for int gives 0.
    const int index = match.param(QStringLiteral("index")).trimmed().toInt(&ok);
    return ok ? index : 0;
}

} // namespace quillmere
