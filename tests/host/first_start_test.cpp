// A first start on a fresh machine opens inside the shell, on a page that is built.
#include <gtest/gtest.h>

#include "plugin_registration.h"

#include "database/app_database.h"
#include "platform/memory_secure_store.h"
#include "platform/plugin_registry.h"
#include "platform/preference_store.h"
#include "router/router_view.h"
#include "support/screenshot.h"
#include "support/test_database.h"
#include "support/test_paths.h"
#include "ui/screens/home/desktop_home.h"
#include "ui/screens/home/home_screen.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/page_header.h"
#include "ui/shell/app_entry.h"
#include "ui/shell/app_root_view.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/desktop_sidebar.h"
#include "utils/clock.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

using namespace quillmere;

namespace {

// The first visible page once start-up has settled: the page the router view shows.
QWidget* visiblePage(AppRootView& root)
{
    auto* view = root.findChild<RouterView*>();
    return view ? view->currentPage() : nullptr;
}

} // namespace

TEST(FirstStart, AFreshHomeFolderOpensOnHomeInsideTheShellWithTheSidebar)
{
    // Scenario: `make run` on a machine where the app never ran: no preferences, no database.
    test::TestPaths paths;
    QWidget window;
    AppContext::Platform platform{std::make_unique<SystemClock>(),
        std::make_unique<PreferenceStore>(PreferenceStore::defaultFilePath()),
        std::make_unique<MemorySecureStore>(), AppDatabase::defaultFilePath()};
    PluginRegistry registry;
    registerGeneratedPlugins(registry, &window, *platform.preferences, *platform.secureStore);
    auto app = std::make_unique<RunningApp>(*qApp, window, registry, std::move(platform));
    AppRootView& root = *app->rootView();
    ASSERT_TRUE(test::waitUntil([&] {
        auto* home = qobject_cast<HomeScreen*>(visiblePage(root));
        return home && home->shown() != HomeScreen::Shown::Loading;
    }));

    EXPECT_EQ(root.router().currentLocation(), QStringLiteral("/"));
    QWidget* page = visiblePage(root);
    EXPECT_NE(page->objectName(), QStringLiteral("notBuiltPage"));
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(root.shell()->chrome().layout, ShellLayout::Desktop);
    EXPECT_TRUE(root.shell()->sidebar()->isVisible());
    auto* home = qobject_cast<HomeScreen*>(page);
    ASSERT_NE(home, nullptr);
    // The seeded cookbook holds no recipe yet.
    EXPECT_EQ(home->shown(), HomeScreen::Shown::Empty);
    ASSERT_NE(home->desktopHome()->header(), nullptr);
    EXPECT_TRUE(home->desktopHome()->header()->subtitleLabel()->text().startsWith(QStringLiteral("My Recipes  ·  ")));

    EXPECT_FALSE(test::saveScreenshot(&window, QStringLiteral("first_start_light")).isEmpty());
    ASSERT_TRUE(app->context().settings().setThemeMode(ThemeMode::dark).ok);
    QTest::qWait(400); // the theme cross-fades over 200 ms
    test::settle();
    EXPECT_FALSE(test::saveScreenshot(&window, QStringLiteral("first_start_dark")).isEmpty());
    app.reset();
}
