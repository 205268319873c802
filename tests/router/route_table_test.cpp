/*
 * Checks the route table in both directions: from a location to a route with decoded parameters,
 * and from a route with parameters back to a location. One parameterised test runs a list of
 * sample locations, including malformed ones that must match nothing. The remaining tests look at
 * the table as a whole, comparing its size, its ids and its transitions, and send each route
 * through routeLocation and matchLocation in turn. Adding or removing a route therefore means
 * updating the counts here as well as the samples.
 */
#include <gtest/gtest.h>

#include "router/route_table.h"

#include <QSet>

using namespace quillmere;

namespace {

// The defaults describe the common case, a shell route without parameters, so a row spells out
// only what differs.
struct RouteCase {
    const char* location;
    std::optional<Route> route; // none: no route matches
    QList<QPair<QString, QString>> params = {};
    bool inShell = true;
};

class RouteTableMatch : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteTableMatch, MatchesLocationToRouteAndParameters)
{
    const RouteCase& c = GetParam();
    const auto match = matchLocation(QString::fromUtf8(c.location));
    // A row without a route ends here, because the checks below dereference the match.
    if (!c.route) {
        EXPECT_FALSE(match.has_value());
        return;
    }
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->id(), c.route);
    EXPECT_EQ(match->route->inShell, c.inShell);
    // The loop looks only at expected parameters; comparing the sizes catches surplus ones.
    EXPECT_EQ(match->params.size(), c.params.size());
    for (const auto& [key, value] : c.params)
        EXPECT_EQ(match->param(key), value) << key.toStdString();
}

// Fixed segments win over parameters: /community/publish is its own route, while /community/pub1
// is a detail page with id "pub1". The path is split before it is decoded, so a%2Fb%20c stays one
// segment and becomes "a/b c". A trailing slash is tolerated, but an empty segment in the middle
// is not. %E2%9C is the start of a three-byte UTF-8 character and is refused like a malformed
// escape.
const RouteCase kRouteCases[] = {
    {"/splash", Route::Splash, {}, false},
    {"/s/abc123", Route::ShareViewer, {{"code", "abc123"}}, false},
    {"/family/join/XYZ", Route::FamilyJoin, {{"code", "XYZ"}}, false},
    {"/transfer", Route::Transfer, {}, false},
    {"/kroger-callback?code=1&error=x", Route::KrogerCallback, {}, false},
    {"/notifications", Route::Notifications, {}, false},
    {"/recipe/recipe_1/edit", Route::RecipeEdit, {{"id", "recipe_1"}}},
    {"/cookbook/cb_9/new-recipe", Route::NewRecipe, {{"cookbookId", "cb_9"}}},
    {"/", Route::Home},
    {"/shopping", Route::Shopping},
    {"/cookbooks", Route::Cookbooks},
    {"/planner", Route::Planner},
    {"/more", Route::More},
    {"/recipes", Route::RecipeList},
    {"/recipes/all", Route::AllRecipes},
    {"/recipes/uncategorized", Route::UncategorizedRecipes},
    {"/recipes/recent", Route::RecentRecipes},
    {"/recipes/quick-access", Route::QuickAccess},
    {"/recipes/list", Route::RecipesListExtra},
    {"/recipes/favorites", Route::FavoriteRecipes},
    {"/categories", Route::Categories},
    {"/courses", Route::Courses},
    {"/recipe/recipe_42", Route::Recipe, {{"id", "recipe_42"}}},
    {"/search?q=soup", Route::Search},
    {"/help", Route::Help},
    {"/import-guides", Route::ImportGuides},
    {"/substitutions", Route::Substitutions},
    {"/cookbooks/add-book?isbn=978", Route::CookbookAddBook},
    {"/cookbook/starter/edit", Route::CookbookEdit, {{"cookbookId", "starter"}}},
    {"/community", Route::Community},
    {"/community/publish", Route::CommunityPublish},
    {"/community/my-publications", Route::CommunityMyPublications},
    {"/community/creator/u7", Route::CreatorProfile, {{"userId", "u7"}}},
    {"/community/pub1", Route::CommunityDetail, {{"id", "pub1"}}},
    {"/community/pub1/recipe/2", Route::CommunityRecipe, {{"id", "pub1"}, {"index", "2"}}},
    {"/settings", Route::Settings},
    {"/settings/account", Route::Account},
    {"/settings/tags", Route::ManageTags},
    {"/settings/appearance", Route::Appearance},
    {"/settings/allergies", Route::AllergySettings},
    {"/settings/recipe-layout", Route::RecipeLayout},
    {"/settings/ingredient-layout", Route::IngredientLayout},
    {"/settings/nutrition", Route::NutritionSettings},
    {"/settings/quick-access", Route::QuickAccessSettings},
    {"/settings/placeholders", Route::Placeholders},
    {"/settings/courses", Route::ManageCourses},
    {"/settings/categories", Route::ManageCategories},
    {"/settings/shopping-categories", Route::ManageShoppingCategories},
    {"/settings/trash", Route::Trash},
    {"/settings/family", Route::Family},
    {"/settings/notifications", Route::NotificationSettings},
    {"/about", Route::About},
    // Encoded ids come back decoded, as one segment.
    {"/recipe/a%2Fb%20c", Route::Recipe, {{"id", "a/b c"}}},
    {"/recipe/%E2%9C%93", Route::Recipe, {{"id", QString::fromUtf8("\u2713")}}},
    {"/settings/", Route::Settings},
    // No route, or no usable location: the not-found page.
    {"/nowhere", std::nullopt},
    {"/recipe", std::nullopt},
    {"/recipe/1/edit/more", std::nullopt},
    {"", std::nullopt},
    {"recipes", std::nullopt},
    {"//evil.example/recipes", std::nullopt},
    {"/recipe/%zz", std::nullopt},
    {"/recipe/%E2%9C", std::nullopt},
    {"/recipe//edit", std::nullopt},
    {"/recipe/%", std::nullopt},
};

// GoogleTest accepts only letters, digits and underscores and wants unique names. The index keeps
// "/settings/" and similar rows apart and gives the empty location a name too; "/splash" at index
// 0 becomes "0__splash".
std::string caseName(const ::testing::TestParamInfo<RouteCase>& info)
{
    std::string name = std::to_string(info.index) + "_";
    // std::isalnum is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes.
    for (const char* p = info.param.location; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(AllRoutes, RouteTableMatch, ::testing::ValuesIn(kRouteCases), caseName);

} // namespace

TEST(RouteTable, HasSixRootAndFortySixShellRoutesOneForEachRoute)
{
    int rootCount = 0;
    int shellCount = 0;
    // A duplicate id would make this set smaller than the table. With 6 root and 46 shell entries,
    // both the set and the table must hold 52.
    QSet<int> routes;
    for (const RouteDefinition& route : routeTable()) {
        (route.inShell ? shellCount : rootCount)++;
        routes.insert(int(route.id));
    }
    EXPECT_EQ(rootCount, 6);
    EXPECT_EQ(shellCount, 46);
    EXPECT_EQ(routes.size(), kRouteCount);
    EXPECT_EQ(routeTable().size(), kRouteCount);
}

// Every route's own location, with sample parameters, comes back to that route and those
// parameters: no entry is shadowed by an earlier one and routeLocation fills patterns right.
TEST(RouteTable, EveryRoutesLocationMatchesBackToIt)
{
    // The cast relies on the Route values running from 0 to kRouteCount - 1 without gaps, and the
    // id check below confirms that each lookup gives the right entry.
    for (int i = 0; i < kRouteCount; ++i) {
        const Route route = Route(i);
        const RouteDefinition& definition = routeDefinition(route);
        SCOPED_TRACE(definition.pattern.toStdString());
        EXPECT_EQ(definition.id, route);
        QStringList params;
        for (const QString& part : definition.pattern.split(QLatin1Char('/'))) {
            // Each sample value contains a space and a slash, so it survives only if it is encoded
            // and decoded properly. For a pattern like /community/:id/recipe/:index the values are
            // "id 0/id" and "id 1/index".
            if (part.startsWith(QLatin1Char(':')))
                params.append(QStringLiteral("id %1/%2").arg(params.size()).arg(part.mid(1)));
        }
        // The ampersand has to be escaped, or the query value would end after "a".
        const QString location = routeLocation(route, params, {{QStringLiteral("q"), QStringLiteral("a&b")}});
        const auto match = matchLocation(location);
        ASSERT_TRUE(match) << location.toStdString();
        EXPECT_EQ(match->id(), route);
        EXPECT_EQ(match->query(QStringLiteral("q")), QStringLiteral("a&b"));
        for (const QString& param : params) {
            // The part after the slash is the parameter's name, so "id 1/index" is looked up under
            // "index".
            const QString key = param.section(QLatin1Char('/'), 1);
            EXPECT_EQ(match->param(key), param) << key.toStdString();
        }
    }
}

TEST(RouteTable, RouteLocationsOfPlainAndParameterisedRoutes)
{
    EXPECT_EQ(routeLocation(Route::Home), QStringLiteral("/"));
    EXPECT_EQ(routeLocation(Route::ImportGuides), QStringLiteral("/import-guides"));
    EXPECT_EQ(routeLocation(Route::CookbookEdit, {QStringLiteral("new")}), QStringLiteral("/cookbook/new/edit"));
    // Left as they are, the slash would start a new segment and the question mark would start the
    // query.
    EXPECT_EQ(routeLocation(Route::Recipe, {QStringLiteral("a/b?c")}), QStringLiteral("/recipe/a%2Fb%3Fc"));
    // Parameters are filled in by position, in the order in which the pattern names them.
    EXPECT_EQ(routeLocation(Route::CommunityRecipe, {QStringLiteral("p1"), QStringLiteral("2")}),
        QStringLiteral("/community/p1/recipe/2"));
}

TEST(RouteTable, OnlyTheSixMainPagesHaveNoTransition)
{
    QList<Route> instant;
    for (const RouteDefinition& route : routeTable()) {
        if (route.transition == PageTransition::None)
            instant.append(route.id);
    }
    // Comparing lists makes the order of these routes in the table part of the check.
    EXPECT_EQ(instant, (QList<Route>{Route::Home, Route::Shopping, Route::Cookbooks, Route::Planner, Route::More,
                           Route::Community}));
}

TEST(RouteTable, QueryIsReadDecodedAndOptional)
{
    const auto match = matchLocation(QStringLiteral("/search?q=tomato+soup%21&x"));
    ASSERT_TRUE(match);
    EXPECT_EQ(match->query(QStringLiteral("q")), QStringLiteral("tomato soup!"));
    // A key without "=" is present with an empty value; a key that is not there gives no value at
    // all. An empty optional would not compare equal to QString().
    EXPECT_EQ(match->query(QStringLiteral("x")), QString());
    EXPECT_FALSE(match->query(QStringLiteral("missing")).has_value());
}

TEST(RouteTable, HugeOrBinaryLocationsDoNotCrash)
{
    EXPECT_FALSE(matchLocation(QStringLiteral("/") + QString(100000, QLatin1Char('a'))));
    QString junk = QStringLiteral("/recipe/");
    // These are high surrogates with no low one after them, so the text is not valid UTF-16 and
    // has no proper UTF-8 form.
    for (int i = 0; i < 512; ++i)
        junk += QChar(char16_t(0xD800 + (i % 3)));
    const auto match = matchLocation(junk);
    // Either outcome is accepted, no match or the recipe route; the point is that matching
    // returns.
    EXPECT_TRUE(!match || match->id() == Route::Recipe);
}
