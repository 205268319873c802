#include "ui/shell/app_root_view.h"

#include "l10n/app_localizations.h"
#include "platform/plugin_registry.h"
#include "providers/app_context.h"
#include "router/navigator_scope.h"
#include "router/router_view.h"
#include "l10n/context_catalogue.h"
#include "utils/build_settings.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/splash/splash_screen.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/app_shortcuts.h"
#include "ui/shell/command_palette.h"
#include "ui/shell/shell_commands.h"
#include "ui/shell/shell_overlays.h"
#include "ui/shell/shortcuts_cheat_sheet.h"
#include "ui/shell/desktop_sidebar.h"
#include "ui/shell/window_close_guard.h"
#include "ui/widgets/app_context_scope.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/share_text.h"
#include "ui/shell/desktop_title_bar.h"
#include "utils/diagnostics.h"

#include <QUrl>
#include <QVBoxLayout>

namespace quillmere {

AppRootView::AppRootView(AppContext& context, const BuildSettings& buildSettings, PluginRegistry& registry,
    const WindowManagerClient& window, QWidget* parent, const QString& startLocation)
    : QWidget(parent), m_context(context), m_registry(registry), m_router(startLocation),
      m_inviteParser(QUrl(buildSettings.webSiteUrl).host()), m_shareSheet(registry)
{
    setObjectName(QStringLiteral("appRootView"));
    // Back buttons and the search button of the pages find the navigation here.
    Navigator::attach(this, m_router, m_guard, &m_pages);
    m_router.setGuard(&m_guard);
    AppContextScope::attach(this, m_context);
    if (parent) {
        // Sheets and dialogs are children of the window, not of this view: they find it there.
        AppContextScope::attach(parent->window(), m_context);
        new WindowCloseGuard(parent->window(), m_guard);
    }
    m_deepLinks = std::make_unique<DeepLinkHandler>(m_router, m_inviteParser, m_context.clock());
    registerScreens(m_pages, m_context);
    // The splash shares the link hand-off with the handler this view owns.
    m_pages.registerPage(Route::Splash, [this](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new SplashScreen(*m_deepLinks, m_router, parent);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_titleBar = new DesktopTitleBar(window, this);
    m_titleBar->setTitle(QStringLiteral("Quillmere"));
    m_routerView = new RouterView(m_router, m_pages, this);
    m_shell = new AppShell(m_context, m_router, m_guard, m_routerView, this);
    m_overlays = new ShellOverlays(this);
    m_commands = std::make_unique<ShellCommands>(m_context, m_router, m_guard, *m_overlays, m_shell->state());
    m_commands->setSheetHost(this);
    // The title bar and the overlays stand outside the shortcuts' scope.
    m_shortcuts = new AppShortcuts(m_shell, *m_commands, this);
    connect(m_overlays, &ShellOverlays::paletteOpenChanged, this, [this](bool open) {
        // Gone from the screen at once, deleted after the event that closed it has been handled.
        if (m_paletteOverlay) {
            m_paletteOverlay->hide();
            m_paletteOverlay->deleteLater();
        }
        m_paletteOverlay = open ? CommandPalette::open(this, m_context, *m_commands) : nullptr;
    });
    connect(m_overlays, &ShellOverlays::cheatSheetOpenChanged, this, [this](bool open) {
        if (m_cheatSheetOverlay) {
            m_cheatSheetOverlay->hide();
            m_cheatSheetOverlay->deleteLater();
        }
        m_cheatSheetOverlay = open ? ShortcutsCheatSheet::open(this, *m_overlays) : nullptr;
    });
    DesktopSidebar::Actions actions;
    actions.openCommandPalette = [this] { m_overlays->openCommandPalette(); };
    actions.joinWithLink = [this] { m_commands->joinWithLink(); };
    actions.inviteFriends = [this] {
        const auto l10n = contextCatalogue(this);
        shareText(QPointer<QWidget>(this), m_shareSheet, l10n->menuShareMessage(), l10n->appTitle());
    };
    m_shell->sidebar()->setActions(std::move(actions));
    layout->addWidget(m_titleBar);
    layout->addWidget(m_shell, 1);
    // Toasts belong to the pages, not over the title bar and its window buttons.
    AppSnackbar::markArea(m_shell);
    // The page area holds the first focus, so the window does not open with the sidebar's
    // first control focused; Tab goes on from the page.
    m_routerView->setFocusPolicy(Qt::ClickFocus);
    m_routerView->setFocus(Qt::OtherFocusReason);
}

// The pages, the shell and the overlays hold the router, the guard, the link handler and the
// commands, which are members: the children go first, those after.
AppRootView::~AppRootView()
{
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void AppRootView::startDeepLinks()
{
    MethodChannel* links = m_registry.channel(QStringLiteral("quillmere/app_links"));
    if (!links) {
        logLine(u"DeepLink", u"init failed: no link channel");
        return;
    }
    links->addEventListener(this, [this](const QVariant& event) { m_deepLinks->handle(event.toString()); });
    const ChannelReply pending = links->invokeNow(QStringLiteral("subscribe"));
    if (!pending.ok()) {
        logLine(u"DeepLink", QStringLiteral("init failed: ") + pending.errorMessage);
        return;
    }
    for (const QString& link : pending.value.toStringList())
        m_deepLinks->handle(link);
}

} // namespace quillmere

#include "moc_app_root_view.cpp"
