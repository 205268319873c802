/*
 * Looks up the names of shell places and phone tabs in the catalogue for the given context. The
 * catalogue is fetched on each call, so after a language change callers must ask again to get the
 * new text.
 */
#include "ui/shell/shell_labels.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"

namespace quillmere {

QString destinationLabel(const QObject* context, ShellDestination destination)
{
    const auto l10n = contextCatalogue(context);
    switch (destination) {
    case ShellDestination::Home: return l10n->navHome();
    case ShellDestination::AllRecipes: return l10n->sidebarAllRecipes();
    case ShellDestination::Favorites: return l10n->favoritesTitle();
    case ShellDestination::Cookbooks: return l10n->navCookbooks();
    case ShellDestination::Planner: return l10n->navPlanner();
    case ShellDestination::Shopping: return l10n->navShopping();
    case ShellDestination::Community: return l10n->navCommunity();
    case ShellDestination::Help: return l10n->helpTitle();
    case ShellDestination::Settings: return l10n->settingsTitle();
    case ShellDestination::Account: return l10n->accountTitle();
    }
    return {};
}

QString mobileTabLabel(const QObject* context, MobileTab tab)
{
    const auto l10n = contextCatalogue(context);
    // More takes its text from the navigation table instead of the catalogue, so it reads the same
    // in every language.
    if (tab == MobileTab::More)
        return mobileTabInfo(tab).englishLabel;
    switch (tab) {
    case MobileTab::Home: return l10n->navHome();
    case MobileTab::Planner: return l10n->navPlanner();
    case MobileTab::Shopping: return l10n->navShopping();
    case MobileTab::Community: return l10n->navCommunity();
    // Already handled above; listed so that the switch names each tab.
    case MobileTab::More: break;
    }
    return mobileTabInfo(tab).englishLabel;
}

} // namespace quillmere
