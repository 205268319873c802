#include <gtest/gtest.h>

#include "router/route_table.h"

#include <QSet>

using namespace quillmere;

namespace {

struct RouteCase {
    const char* location;
    const char* name; // empty: no route matches
    QList<QPair<QString, QString>> params = {};
    bool inShell = true;
};

class RouteTableMatch : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteTableMatch, MatchesLocationToRouteAndParameters)
{
    const RouteCase& c = GetParam();
    const auto match = matchLocation(QString::fromUtf8(c.location));
    if (QByteArray(c.name).isEmpty()) {
        EXPECT_FALSE(match.has_value());
        return;
    }
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->name(), QString::fromUtf8(c.name));
    EXPECT_EQ(match->route->inShell, c.inShell);
    EXPECT_EQ(match->params.size(), c.params.size());
    for (const auto& [key, value] : c.params)
        EXPECT_EQ(match->param(key), value) << key.toStdString();
}

const RouteCase kRouteCases[] = {
    {"/splash", "splash", {}, false},
    {"/s/abc123", "share-viewer", {{"code", "abc123"}}, false},
    {"/family/join/XYZ", "family-join", {{"code", "XYZ"}}, false},
    {"/transfer", "transfer", {}, false},
    {"/kroger-callback?code=1&error=x", "kroger-callback", {}, false},
    {"/notifications", "notifications", {}, false},
    {"/recipe/recipe_1/edit", "recipe-edit", {{"id", "recipe_1"}}},
    {"/cookbook/cb_9/new-recipe", "new-recipe", {{"cookbookId", "cb_9"}}},
    {"/", "home"},
    {"/shopping", "shopping"},
    {"/cookbooks", "cookbooks"},
    {"/planner", "planner"},
    {"/more", "more"},
    {"/recipes", "recipe-list"},
    {"/recipes/all", "all-recipes"},
    {"/recipes/uncategorized", "uncategorized-recipes"},
    {"/recipes/recent", "recent-recipes"},
    {"/recipes/quick-access", "quick-access"},
    {"/recipes/list", "recipes-list-extra"},
    {"/recipes/favorites", "favorite-recipes"},
    {"/categories", "categories"},
    {"/courses", "courses"},
    {"/recipe/recipe_42", "recipe", {{"id", "recipe_42"}}},
    {"/search?q=soup", "search"},
    {"/help", "help"},
    {"/import-guides", "import-guides"},
    {"/substitutions", "substitutions"},
    {"/cookbooks/add-book?isbn=978", "cookbook-add-book"},
    {"/cookbook/starter/edit", "cookbook-edit", {{"cookbookId", "starter"}}},
    {"/community", "community"},
    {"/community/publish", "community-publish"},
    {"/community/my-publications", "community-my-publications"},
    {"/community/creator/u7", "creator-profile", {{"userId", "u7"}}},
    {"/community/pub1", "community-detail", {{"id", "pub1"}}},
    {"/community/pub1/recipe/2", "community-recipe", {{"id", "pub1"}, {"index", "2"}}},
    {"/settings", "settings"},
    {"/settings/account", "account"},
    {"/settings/tags", "manage-tags"},
    {"/settings/appearance", "appearance"},
    {"/settings/allergies", "allergy-settings"},
    {"/settings/recipe-layout", "recipe-layout"},
    {"/settings/ingredient-layout", "ingredient-layout"},
    {"/settings/nutrition", "nutrition-settings"},
    {"/settings/quick-access", "quick-access-settings"},
    {"/settings/placeholders", "placeholders"},
    {"/settings/courses", "manage-courses"},
    {"/settings/categories", "manage-categories"},
    {"/settings/shopping-categories", "manage-shopping-categories"},
    {"/settings/trash", "trash"},
    {"/settings/family", "family"},
    {"/settings/notifications", "notification-settings"},
    {"/about", "about"},
    // Encoded ids come back decoded, as one segment.
    {"/recipe/a%2Fb%20c", "recipe", {{"id", "a/b c"}}},
    {"/recipe/%E2%9C%93", "recipe", {{"id", QString::fromUtf8("\u2713")}}},
    {"/settings/", "settings"},
    // No route, or no usable location: the not-found page.
    {"/nowhere", ""},
    {"/recipe", ""},
    {"/recipe/1/edit/more", ""},
    {"", ""},
    {"recipes", ""},
    {"//evil.example/recipes", ""},
    {"/recipe/%zz", ""},
    {"/recipe/%E2%9C", ""},
    {"/recipe//edit", ""},
    {"/recipe/%", ""},
};

std::string caseName(const ::testing::TestParamInfo<RouteCase>& info)
{
    std::string name = std::to_string(info.index) + "_";
    for (const char* p = info.param.location; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(AllRoutes, RouteTableMatch, ::testing::ValuesIn(kRouteCases), caseName);

} // namespace

TEST(RouteTable, HasSixRootAndFortySixShellRoutesWithUniqueNames)
{
    int rootCount = 0;
    int shellCount = 0;
    QSet<QString> names;
    for (const RouteDefinition& route : routeTable()) {
        (route.inShell ? shellCount : rootCount)++;
        names.insert(route.name);
    }
    EXPECT_EQ(rootCount, 6);
    EXPECT_EQ(shellCount, 46);
    EXPECT_EQ(names.size(), 52);
}

TEST(RouteTable, OnlyTheSixMainPagesHaveNoTransition)
{
    QStringList instant;
    for (const RouteDefinition& route : routeTable()) {
        if (route.transition == PageTransition::None)
            instant.append(route.name);
    }
    EXPECT_EQ(instant, (QStringList{"home", "shopping", "cookbooks", "planner", "more", "community"}));
}

TEST(RouteTable, QueryIsReadDecodedAndOptional)
{
    const auto match = matchLocation(QStringLiteral("/search?q=tomato+soup%21&x"));
    ASSERT_TRUE(match);
    EXPECT_EQ(match->query(QStringLiteral("q")), QStringLiteral("tomato soup!"));
    EXPECT_EQ(match->query(QStringLiteral("x")), QString());
    EXPECT_FALSE(match->query(QStringLiteral("missing")).has_value());
}

TEST(RouteTable, HugeOrBinaryLocationsDoNotCrash)
{
    EXPECT_FALSE(matchLocation(QStringLiteral("/") + QString(100000, QLatin1Char('a'))));
    QString junk = QStringLiteral("/recipe/");
    for (int i = 0; i < 512; ++i)
        junk += QChar(char16_t(0xD800 + (i % 3)));
    const auto match = matchLocation(junk);
    EXPECT_TRUE(!match || match->name() == QLatin1String("recipe"));
}
