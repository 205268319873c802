/*
 * Maps each shell place and phone tab to an icon resource path. Tabs other than More go through
 * the destination mapping, so a place shows the same glyph in both.
 */
#include "ui/shell/shell_icons.h"

namespace quillmere {

namespace {

// The bare name is the filled glyph: "home" gives ":/icons/home.svg" when selected and
// ":/icons/home_outlined.svg" at rest, so both files must exist for a name used with both states.
QString glyph(const char* name, bool selected)
{
    return QStringLiteral(":/icons/%1%2.svg").arg(QLatin1String(name), selected ? QString() : QStringLiteral("_outlined"));
}

} // namespace

QString destinationIcon(ShellDestination destination, bool selected)
{
    switch (destination) {
    case ShellDestination::Home: return glyph("home", selected);
    case ShellDestination::AllRecipes: return glyph("receipt_long", selected);
    case ShellDestination::Favorites: return glyph("favorite", selected);
    case ShellDestination::Cookbooks: return glyph("collections_bookmark", selected);
    case ShellDestination::Planner: return glyph("calendar_month", selected);
    case ShellDestination::Shopping: return glyph("shopping_cart", selected);
    case ShellDestination::Community: return glyph("groups", selected);
    case ShellDestination::Help: return glyph("help", selected);
    case ShellDestination::Settings: return glyph("settings", selected);
    case ShellDestination::Account: return glyph("person", selected);
    }
    // Reached only by a value outside the cases above. There is no default label, so compilers
    // that check enum switches can warn about a new destination.
    return {};
}

QString mobileTabIcon(MobileTab tab, bool selected)
{
    switch (tab) {
    case MobileTab::Home: return destinationIcon(ShellDestination::Home, selected);
    case MobileTab::Planner: return destinationIcon(ShellDestination::Planner, selected);
    case MobileTab::Shopping: return destinationIcon(ShellDestination::Shopping, selected);
    case MobileTab::Community: return destinationIcon(ShellDestination::Community, selected);
    case MobileTab::More: return QStringLiteral(":/icons/more_horiz.svg");
    }
    return {};
}

} // namespace quillmere
