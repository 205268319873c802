/*
 * Checks how a location string is matched to a navigation entry, once for ShellDestination and
 * once for MobileTab, by running a table of location and expected result through the two free
 * functions. An expected nullopt means that the location belongs to no entry. The last test reads
 * the info records behind those entries: shortcut labels, tab indexes and one English label.
 * Nothing here needs a window or a fixture.
 */
#include <gtest/gtest.h>

#include "ui/shell/shell_navigation.h"

using namespace quillmere;

TEST(ShellDestinations, LocationsMapByPathAlone)
{
    using D = ShellDestination;
    // The query takes no part, so "/recipes?category=soups" gives the same entry as "/recipes". A
    // longer path can differ from its parent: "/recipes/recent" is Home while "/recipes" is
    // AllRecipes.
    const std::pair<const char*, std::optional<D>> cases[] = {
        {"/", D::Home}, {"/categories", D::Home}, {"/courses?x=1", D::Home}, {"/recipes/recent", D::Home},
        {"/recipes/quick-access", D::Home}, {"/recipes/uncategorized", D::Home},
        {"/recipes/favorites", D::Favorites}, {"/recipes", D::AllRecipes},
        {"/recipes?category=soups", D::AllRecipes}, {"/recipes/all", D::AllRecipes}, {"/recipes/list", D::AllRecipes},
        {"/cookbooks", D::Cookbooks}, {"/cookbook/cb_1/edit", D::Cookbooks},
        {"/cookbook/cb_1/new-recipe", std::nullopt}, {"/cookbooks/add-book", std::nullopt},
        {"/planner", D::Planner}, {"/shopping", D::Shopping}, {"/community/abc", D::Community},
        {"/settings/account", D::Account}, {"/settings/appearance", D::Settings}, {"/settings", D::Settings},
        {"/about", D::Settings}, {"/help", D::Help}, {"/import-guides", D::Help},
        {"/more", std::nullopt}, {"/recipe/r1", std::nullopt}, {"/search?q=a", std::nullopt},
        {"not a location", std::nullopt},
    };
    for (const auto& [location, expected] : cases) {
        // Names the location in a failure, since every row fails on the same source line.
        SCOPED_TRACE(location);
        EXPECT_EQ(destinationForLocation(QString::fromUtf8(location)), expected);
    }
}

TEST(ShellDestinations, PhoneTabsMapByPathAlone)
{
    using T = MobileTab;
    // The two mappings are separate: "/import-guides" is Help in the table above but has no tab
    // here.
    const std::pair<const char*, std::optional<T>> cases[] = {
        {"/", T::Home}, {"/categories", T::Home}, {"/courses", T::Home}, {"/planner", T::Planner},
        {"/shopping?x=1", T::Shopping}, {"/community/creator/u", T::Community}, {"/more", T::More},
        {"/settings/trash", T::More}, {"/help", T::More}, {"/about", T::More},
        {"/recipes", std::nullopt}, {"/cookbooks", std::nullopt}, {"/search", std::nullopt},
        {"/import-guides", std::nullopt},
    };
    for (const auto& [location, expected] : cases) {
        SCOPED_TRACE(location);
        EXPECT_EQ(mobileTabForLocation(QString::fromUtf8(location)), expected);
    }
}

TEST(ShellDestinations, NumberedDestinationsAreTheSevenDigitShortcuts)
{
    QStringList keys;
    // The comparison below is ordered, so the list must come in the order of the digits, and each
    // entry must have a label to dereference.
    for (ShellDestination d : numberedShellDestinations())
        keys.append(*destinationInfo(d).shortcutLabel);
    EXPECT_EQ(keys, (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(destinationInfo(ShellDestination::Settings).shortcutLabel, QStringLiteral(","));
    EXPECT_EQ(destinationInfo(ShellDestination::Account).mobileTabIndex, 4);
    EXPECT_FALSE(destinationInfo(ShellDestination::Favorites).mobileTabIndex.has_value());
    EXPECT_EQ(mobileTabInfo(MobileTab::More).englishLabel, QStringLiteral("More"));
}
