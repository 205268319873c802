#pragma once

#include "platform/share_sheet_client.h"
#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "router/page_factory.h"
#include "services/links/invite_link_parser.h"
#include "ui/shell/deep_link_handler.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace quillmere {

class AppContext;
class AppShell;
class AppShortcuts;
class ShellCommands;
class ShellOverlays;
struct BuildSettings;
class DesktopTitleBar;
class PluginRegistry;
class RouterView;
class WindowManagerClient;

// The window's content: the custom title bar above the routed page, and over both the command
// palette and the shortcuts cheat sheet while open. Owns what navigation needs for the life of
// the window (router, editor guard, page factory, link handling, the share sheet) and the
// keyboard shortcuts of the page area. It registers the splash page itself, as the splash
// shares its link handler. Left to itself it starts on "/", as the shell's tests want; start-up
// gives it the splash. UI thread; child of the main window.
class AppRootView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppRootView)

public:
    AppRootView(AppContext& context, const BuildSettings& buildSettings, PluginRegistry& registry,
        const WindowManagerClient& window, QWidget* parent = nullptr,
        const QString& startLocation = QString::fromLatin1(kInitialLocation));
    ~AppRootView() override;

    AppRouter& router() { return m_router; }
    NavigationGuard& navigationGuard() { return m_guard; }
    PageFactory& pages() { return m_pages; }
    DeepLinkHandler& deepLinks() { return *m_deepLinks; }
    const ShareSheetClient& shareSheet() const { return m_shareSheet; }
    DesktopTitleBar* titleBar() const { return m_titleBar; }
    AppShell* shell() const { return m_shell; }
    ShellOverlays& overlays() { return *m_overlays; }
    ShellCommands& commands() { return *m_commands; }
    AppShortcuts& shortcuts() { return *m_shortcuts; }
    // The open overlay's backdrop (which holds the palette or the cheat sheet), or null.
    QWidget* paletteOverlay() const { return m_paletteOverlay; }
    QWidget* cheatSheetOverlay() const { return m_cheatSheetOverlay; }

    // Subscribes to the links the desktop hands over; called once after the first frame.
    void startDeepLinks();

private:
    AppContext& m_context;
    PluginRegistry& m_registry;
    AppRouter m_router;
    NavigationGuard m_guard;
    PageFactory m_pages;
    InviteLinkParser m_inviteParser;
    ShareSheetClient m_shareSheet;
    std::unique_ptr<DeepLinkHandler> m_deepLinks;
    DesktopTitleBar* m_titleBar = nullptr;
    RouterView* m_routerView = nullptr;
    AppShell* m_shell = nullptr;
    ShellOverlays* m_overlays = nullptr;
    std::unique_ptr<ShellCommands> m_commands;
    AppShortcuts* m_shortcuts = nullptr;
    QPointer<QWidget> m_paletteOverlay;
    QPointer<QWidget> m_cheatSheetOverlay;
};

} // namespace quillmere
