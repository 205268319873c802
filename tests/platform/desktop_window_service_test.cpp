/*
 * Tests how the main window's saved bounds are read, fitted to a screen, applied and written back.
 * The pure steps come first: bounds text is parsed and formatted, then a rectangle is fitted
 * against lists of made-up screens. The later tests run the whole path, in which the service reads
 * the stored text, drives a real widget through the window manager client and plugin, and saves
 * again once its debounce timer elapses. Expectations there depend on the screen of the test
 * platform, so they are worked out from its available geometry.
 */
#include <gtest/gtest.h>

#include "platform/plugin_registry.h"
#include "platform/preference_store.h"
#include "platform/window_manager_client.h"
#include "platform/desktop_window_service.h"
#include "support/manual_debounce_timer.h"
#include "support/temp_dir.h"
#include "ui/platform_plugins/window_manager_plugin.h"

#include <QScreen>
#include <QTest>
#include <QWidget>

using namespace quillmere;

// The smallest accepted size is 940 by 640 and the limit itself passes: 939 wide or 639 high is
// refused. A negative position is fine, since a window may start left of the primary screen. Text
// with too few or too many numbers gives no bounds at all, not a partly filled rectangle.
TEST(WindowBounds, ParsesOnlyFourNumbersOfAtLeastTheMinimumSize)
{
    const std::pair<const char*, std::optional<QRectF>> cases[] = {
        {"100.0,50.0,940.0,640.0", QRectF(100, 50, 940, 640)},
        {"-20.5,0,1280,840", QRectF(-20.5, 0, 1280, 840)},
        {"100,50,939,800", std::nullopt},
        {"100,50,1000,639", std::nullopt},
        {"100,50,1000", std::nullopt},
        {"100,50,1000,700,1", std::nullopt},
        {"100,x,1000,700", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DesktopWindowService::parseBounds(QString::fromUtf8(text)), expected);
    }
    // Each number is written with one decimal, so 50.5 survives and whole numbers gain ".0".
    EXPECT_EQ(DesktopWindowService::formatBounds(QRectF(100, 50.5, 1280, 840)), QStringLiteral("100.0,50.5,1280.0,840.0"));
}

TEST(WindowBounds, SavedAndDefaultBoundsAreFittedIntoTheScreenTheyLandOn)
{
    const QRectF wide(0, 0, 1920, 1050);   // the primary screen, less its panel
    const QRectF right(1920, 0, 1280, 1024);
    const QRectF small(0, 0, 800, 570);
    // The centred flag asks for centring even when the rectangle already overlaps a screen, as the
    // default bounds at 0,0 do. Worked results: 900 + 840 passes the bottom at 1050, so y becomes
    // 1050 - 840 = 210. The window at x = 2000 lies on the second screen, is cut from 1400 to 1280
    // wide and so must start at 1920. The one at x = 5000 touches no screen and is centred at
    // (1920 - 1280) / 2 = 320 and (1050 - 840) / 2 = 105.
    const struct {
        const char* name;
        QRectF bounds;
        QList<QRectF> screens;
        bool centred;
        QRectF expected;
    } cases[] = {
        {"inside its screen: kept", {100, 50, 1280, 840}, {wide}, false, {100, 50, 1280, 840}},
        {"half off the left edge: moved in", {-1000, 10, 1280, 840}, {wide}, false, {0, 10, 1280, 840}},
        {"below the bottom: moved up", {100, 900, 1280, 840}, {wide}, false, {100, 210, 1280, 840}},
        {"mostly on the second screen: fitted there", {2000, 100, 1400, 840}, {wide, right}, false,
         {1920, 100, 1280, 840}},
        {"on a display that is gone: centred on the primary", {5000, 50, 1280, 840}, {wide, right}, false,
         {320, 105, 1280, 840}},
        // Scenario: an 800-wide screen once showed the 1280-wide default at x = -240.
        {"the default on a small screen: shrunk, then centred", {0, 0, 1280, 840}, {small}, true, {0, 0, 800, 570}},
        {"no screens known: as saved", {-1000, 10, 1280, 840}, {}, false, {-1000, 10, 1280, 840}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DesktopWindowService::fittedBounds(c.bounds, c.screens, c.centred), c.expected);
    }
}

namespace {

// Member order matters: the registry is destroyed before the window its plugin points to, and the
// preferences go before the folder that holds their file.
struct WindowFixture {
    test::TempDir dir;
    PreferenceStore preferences{dir.filePath(QStringLiteral("prefs.ini"))};
    QWidget window;
    PluginRegistry registry;
    WindowFixture() { registry.add(std::make_unique<WindowManagerPlugin>(&window)); }
};

} // namespace

TEST(DesktopWindowService, RestoresUsableSavedBoundsAndOtherwiseUsesTheCentredDefault)
{
    {
        WindowFixture f;
        // This is exactly the minimum size, so the text is accepted and the service has no reason
        // to fall back to the default.
        ASSERT_TRUE(f.preferences.write(PreferenceChange::set(QStringLiteral("window_bounds_v1"), QStringLiteral("100.0,50.0,940.0,640.0"))).ok);
        WindowManagerClient client(f.registry);
        DesktopWindowService service(client, f.preferences);
        service.initialize();
        const QRect screen = f.window.screen()->availableGeometry();
        // Whether the saved rectangle can be kept depends on the screen the test runs on, so both
        // outcomes are checked.
        if (screen.contains(QRect(100, 50, 940, 640))) {
            EXPECT_EQ(f.window.geometry(), QRect(100, 50, 940, 640));
            EXPECT_EQ(f.window.minimumSize(), QSize(940, 640));
        } else {
            // The test platform's screen is small: the window fits it whole.
            EXPECT_TRUE(screen.contains(f.window.geometry()));
            // A minimum of 940 by 640 would force the window past a smaller screen, so the minimum
            // has to drop to the fitted size.
            EXPECT_EQ(f.window.minimumSize(), f.window.size());
        }
        EXPECT_TRUE(f.window.isVisible());
    }
    {
        WindowFixture f;
        // One pixel too narrow: parsing refuses the whole text, so the position 100,50 is dropped
        // together with the size.
        ASSERT_TRUE(f.preferences.write(PreferenceChange::set(QStringLiteral("window_bounds_v1"), QStringLiteral("100,50,939,640"))).ok);
        WindowManagerClient client(f.registry);
        DesktopWindowService service(client, f.preferences);
        service.initialize();
        // The default, fitted into the test platform's screen.
        const QRect screen = f.window.screen()->availableGeometry();
        // Each side is limited on its own: a screen of 800 by 900 would give 800 by 840.
        const QSize size(std::min(1280, screen.width()), std::min(840, screen.height()));
        EXPECT_EQ(f.window.size(), size);
        EXPECT_TRUE(screen.contains(f.window.geometry()));
    }
}

TEST(DesktopWindowService, SavesOnceAfterABurstOfResizes)
{
    WindowFixture f;
    WindowManagerClient client(f.registry);
    auto timer = std::make_unique<test::ManualDebounceTimer>();
    // The reference is taken before the timer is moved into the service, which owns it from then
    // on. It may be used only while the service lives.
    test::ManualDebounceTimer& saveTimer = *timer;
    DesktopWindowService service(client, f.preferences, std::move(timer));
    service.initialize();
    QCoreApplication::processEvents(); // the first show's own move and resize
    // Flushes a save that showing the window may have started. The key is then removed, so that
    // text found later can only come from the resizes below.
    saveTimer.elapse();
    ASSERT_TRUE(f.preferences.write(PreferenceChange::remove(QStringLiteral("window_bounds_v1"))).ok);

    for (int i = 0; i < 5; ++i) {
        // The count is read before the resize because the event may arrive at once or only later.
        // Read afterwards, an event already delivered would leave the wait below with nothing to
        // wait for.
        const int startsBefore = saveTimer.starts();
        f.window.resize(1000 + i * 10, 700);
        ASSERT_TRUE(QTest::qWaitFor([&] { return saveTimer.starts() > startsBefore; }));
        EXPECT_TRUE(saveTimer.isActive());
        // Each resize restarts the timer but writes nothing until it elapses.
        EXPECT_FALSE(f.preferences.contains(QStringLiteral("window_bounds_v1")));
    }
    saveTimer.elapse();
    const auto saved = f.preferences.readString(QStringLiteral("window_bounds_v1")).value;
    ASSERT_TRUE(saved);
    // The last round has i = 4, which makes the width 1000 + 4 * 10 = 1040. Only the size is
    // compared, as the test never sets a position.
    EXPECT_TRUE(saved->endsWith(QStringLiteral(",1040.0,700.0"))) << saved->toStdString();
    EXPECT_FALSE(saveTimer.isActive()); // one save for the whole burst, nothing left waiting
}

