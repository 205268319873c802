/*
 * Brings the application up in a fixed order, runs its event loop and takes it down again. The
 * constructor builds the context, theme and language, passes the library check, then prepares the
 * window and mounts the root view. Work on services is packed into steps that the lifecycle
 * manager runs later, and those steps hold references to the context and root view. When the
 * library check is refused, construction stops early and `runApp` returns 1 without entering the
 * loop.
 */
#include "ui/shell/app_entry.h"

#include "database/recipe_dao.h"
#include "l10n/localization_scope.h"
#include "platform/desktop_color_scheme.h"
#include "platform/plugin_registry.h"
#include "platform/window_manager_client.h"
#include "providers/database_providers.h"
#include "services/collab/collab_service.h"
#include "services/sync/sync_service.h"
#include "platform/desktop_window_service.h"
#include "services/ingredients/ingredient_suggestion_service.h"
#include "theme/bundled_assets.h"
#include "theme/theme_applier.h"
#include "ui/shell/app_lifecycle_manager.h"
#include "ui/shell/app_icon_tile.h"
#include "ui/shell/app_root_view.h"
#include "ui/shell/desktop_title_bar.h"
#include "ui/shell/library_gate.h"
#include "ui/shell/theme_follower.h"
#include "ui/shell/window_edge_resizer.h"
#include "ui/widgets/cached_stamp.h"
#include "ui/widgets/theme_cross_fade.h"
#include "utils/build_settings.h"
#include "utils/diagnostics.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QLocale>
#include <QVBoxLayout>
#include <QWidget>

namespace quillmere {

namespace {

// The chosen language, or the desktop's when "system"; English when neither is supported.
void applyLanguage(LocalizationScope& scope, const QString& languageCode)
{
    // A desktop locale such as "de_AT" is cut to "de" before it is tried.
    const QString code = languageCode == QLatin1String("system")
        ? QLocale::system().name().section(QLatin1Char('_'), 0, 0)
        : languageCode;
    // `setLocale` reports whether the language was accepted, which makes English the fallback for
    // an unsupported choice as well as an unsupported desktop.
    if (!scope.setLocale(AppLocale(code)))
        scope.setLocale(AppLocale(QStringLiteral("en")));
}

} // namespace

RunningApp::RunningApp(QApplication& application, QWidget& window, PluginRegistry& registry, AppContext::Platform platform)
{
    application.setQuitOnLastWindowClosed(true);

    BundledAssets::registerSearchPaths();
    BundledAssets::loadFonts();
    reserveStampRoom();
    application.setWindowIcon(QIcon(QPixmap::fromImage(AppIconTile::picture())));

    // Build settings and plugins must be filled in first, as the next lines move `platform` into
    // the context.
    platform.buildSettings = BuildSettings::fromEnvironment();
    platform.plugins = &registry;
    m_context = std::make_unique<AppContext>(std::move(platform));
    AppContext& context = *m_context;
    m_desktopScheme = std::make_unique<DesktopColorScheme>();
    m_themeApplier = std::make_unique<ThemeApplier>(application);
    ThemeApplier& themeApplier = *m_themeApplier;
    followDesktopColorScheme(context, *m_desktopScheme);
    applyThemeFromContext(context, themeApplier);

    // On the application, so windows and dialogs without a parent share the chosen language.
    auto* localization = new LocalizationScope(&application);
    applyLanguage(*localization, context.settings().value().languageCode);
    // Reapplies the language on a settings change, so a new choice takes effect without a restart.
    // The localization object is the receiver, so the connection ends with it.
    QObject::connect(&context.settings().state(), &ChangeNotifier::changed, localization,
        [&context, localization] { applyLanguage(*localization, context.settings().value().languageCode); });
    // Before anything reads the library: a file that is no library is named to the user, never
    // shown as an empty library nor written over. Its every page is looked at after the first frame.
    if (!LibraryGate::admit(context.databasePath(), context.clock().nowMs(), nullptr)) {
        // From here the window members and the root view stay null; the destructor's delete of a
        // null root does nothing.
        m_declined = true;
        return;
    }

    const BuildSettings buildSettings = BuildSettings::fromEnvironment();
    // The window service works through this client. The class declares the client first, so
    // members being destroyed in reverse order lets the service go before it.
    m_windowManager = std::make_unique<WindowManagerClient>(registry);

    // The window is sized, placed and shown before any view is mounted.
    m_windowService = std::make_unique<DesktopWindowService>(*m_windowManager, context.preferences());
    m_windowService->initialize();
    new WindowEdgeResizer(&window);

    // The suggestion index loads in the background; start-up never waits for it.
    context.ingredientSuggestions().preload([](const QString& error) {
        logLine(u"Init", QStringLiteral("Ingredient preload failed: ") + error);
    });

    new ThemeCrossFade(themeApplier, &window);

    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    m_root = new AppRootView(context, buildSettings, registry, *m_windowManager, &window,
        routeLocation(Route::Splash));
    AppRootView* root = m_root;
    layout->addWidget(root);
    // Run once for the first title and again on each change of language. Without localizations the
    // title is empty.
    const auto retitle = [root] {
        const auto l10n = AppLocalizations::of(root);
        root->titleBar()->setTitle(l10n ? l10n->appTitle() : QString());
    };
    retitle();
    QObject::connect(localization, &LocalizationScope::localizationsChanged, root, retitle);

    // Services start after the first frame.
    AppLifecycleManager::Steps steps;
    // If the page check calls its last callback, the event loop ends with code 1, which `runApp`
    // passes on as the exit code.
    steps.checkLibrary = [&context, &window, &application] {
        LibraryGate::checkPages(&context.database().database(), &window, {}, {}, [&application] { application.exit(1); });
    };
    steps.startDeepLinks = [root] { root->startDeepLinks(); };
    // Sync and collaboration share the one database; collaboration is given it before being told
    // to load.
    steps.handOverDatabase = [&context] {
        AppDatabase& database = context.database().database();
        context.syncService().setDatabase(&database);
        context.collab().setDatabase(&database);
        context.collab().load();
    };
    // This lambda is a coroutine: its capture lives in the lambda object, not in the coroutine's
    // own frame, so the stored step must last until the work is done. The same holds for the trash
    // step below.
    steps.restoreSignIn = [&context]() -> QCoro::Task<void> { co_await context.auth().initialize(); };
    steps.autoSync = [&context] { context.sync().autoSync(); };
    steps.resumed = [&context] { context.sync().onResume(); };
    steps.hidden = [&context] { context.sync().onHide(); };
    steps.purgeOldTrash = [&context]() -> QCoro::Task<void> {
        co_await context.database().recipeDao().cleanupOldDeletedRecipes();
    };
    // Made as a child of the root view, so the steps go away with the objects they refer to.
    auto* lifecycle = new AppLifecycleManager(std::move(steps), root);
    lifecycle->scheduleStart();
}

RunningApp::~RunningApp()
{
    // The window's layout made the root view a child of the window, which outlives this object.
    // Left to the window, the view would be deleted after the context and services it reads;
    // deleting it here, before the members go, also detaches it from the window.
    delete m_root;
}

int runApp(QApplication& application, QWidget& window, PluginRegistry& registry, AppContext::Platform platform)
{
    // Lives on the stack for the whole event loop, so teardown happens on return, while the
    // caller's window and application still exist.
    const RunningApp app(application, window, registry, std::move(platform));
    if (app.declined())
        return 1;
    return application.exec();
}

} // namespace quillmere
