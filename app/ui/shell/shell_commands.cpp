/*
 * Carries out the shell's commands by passing them to the overlays, dialogs, settings and router.
 * The router, navigation guard and sheet host are held by QPointer and checked on each use, so a
 * command that needs one does nothing once it is gone. The context, overlays and shell state are
 * plain references and must outlive this object.
 */
#include "ui/shell/shell_commands.h"

#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "router/route_table.h"
#include "theme/theme_context.h"
#include "ui/screens/import/ai_import_screen.h"
#include "ui/screens/import/import_recipe_sheet.h"
#include "ui/shell/shell_overlays.h"
#include "ui/shell/shell_state.h"
#include "ui/widgets/join_link_dialog.h"
#include "ui/widgets/new_recipe_dialog/new_recipe_chooser.h"
#include "utils/diagnostics.h"

namespace quillmere {

ShellCommands::ShellCommands(AppContext& context, AppRouter& router, NavigationGuard& guard, ShellOverlays& overlays,
    ShellState& shellState)
    : m_context(context), m_router(&router), m_guard(&guard), m_overlays(overlays), m_shellState(shellState)
{
}

// An empty id counts as no selection, so callers always get a non-empty one.
QString ShellCommands::cookbookId() const
{
    const std::optional<QString> selected = m_context.cookbooks().selectedCookbookId().value();
    return selected && !selected->isEmpty() ? *selected : QStringLiteral("starter");
}

void ShellCommands::openCommandPalette()
{
    m_overlays.openCommandPalette();
}

void ShellCommands::toggleShortcutsCheatSheet()
{
    m_overlays.toggleShortcutsCheatSheet();
}

void ShellCommands::newRecipe()
{
    // Until setSheetHost has been given a widget, the sheet commands do nothing.
    if (m_sheetHost)
        showNewRecipeDialog(m_sheetHost, cookbookId(), openImportSheet);
}

void ShellCommands::importRecipe()
{
    if (m_sheetHost)
        showImportDialog(m_sheetHost, cookbookId());
}

void ShellCommands::joinWithLink()
{
    if (m_sheetHost)
        showJoinWithLinkDialog(m_sheetHost);
}

void ShellCommands::importFromAssistant()
{
    if (m_router)
        showAiImportScreen(m_context, *m_router);
}

// The query is trimmed: " soup " opens search with q set to "soup", while blanks alone open it
// without a query.
void ShellCommands::openSearch(const QString& query)
{
    const QString trimmed = query.trimmed();
    go(trimmed.isEmpty() ? routeLocation(Route::Search)
                         : routeLocation(Route::Search, {}, {{QStringLiteral("q"), trimmed}}));
}

void ShellCommands::toggleSidebar()
{
    m_context.sidebarCollapsed().toggle();
}

// A destination without a phone tab, such as Favorites, leaves the current tab index as it was.
void ShellCommands::goTo(ShellDestination destination)
{
    // Set first, so the tab bar agrees if the window narrows, even when the guard keeps the page.
    if (const std::optional<int> tab = destinationInfo(destination).mobileTabIndex)
        m_shellState.currentNavIndex.set(*tab);
    if (m_router && m_guard)
        goToDestination(*m_router, *m_guard, destination);
}

void ShellCommands::back()
{
    // The returned task is not awaited, so this call can return while the guard's question is
    // still open. The same holds for go and goTo.
    if (m_router && m_guard)
        guardedBack(*m_router, *m_guard);
}

void ShellCommands::push(const QString& location)
{
    if (m_router)
        m_router->push(location);
}

void ShellCommands::go(const QString& location)
{
    if (m_router && m_guard)
        guardedGo(*m_router, *m_guard, location);
}

void ShellCommands::toggleTheme(const QWidget* window)
{
    // With no theme found for the window, dark is false and the command switches to dark.
    const std::optional<ThemeData> theme = themeOf(window);
    const bool dark = theme && theme->brightness == Brightness::dark;
    const PreferenceWriteResult written = m_context.settings().setThemeMode(dark ? ThemeMode::light : ThemeMode::dark);
    // A failed write is only logged; the user is not told here.
    if (!written.ok)
        logLine(u"Settings", QStringLiteral("Theme mode not saved: ") + written.error);
}

} // namespace quillmere
