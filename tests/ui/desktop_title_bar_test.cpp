/*
 * Mouse events sent to a title bar pass through a WindowManagerClient and a plugin registry into a
 * recording fake. The tests then read back the method names and the maximise flag, so they check
 * what the bar asks for without a real window manager. The edge resizer test needs none of this:
 * it calls a static function with a point and a size.
 */
#include <gtest/gtest.h>

#include "platform/plugin_registry.h"
#include "platform/window_manager_client.h"
#include "ui/platform_plugins/simple_plugin.h"
#include "ui/shell/desktop_title_bar.h"
#include "ui/shell/window_edge_resizer.h"

#include <QTest>

using namespace quillmere;

namespace {

// A window manager that only records what it was asked, with a maximise state of its own.
struct FakeWindowManager {
    bool maximized = false;
    QStringList calls;
    PluginRegistry registry;

    FakeWindowManager()
    {
        // The handler captures this and writes to the fake's own fields, so the fake has to stay
        // at the address where it was built.
        registry.add(std::make_unique<SimplePlugin>(QStringLiteral("WindowManagerPlugin"),
            QStringLiteral("quillmere/window_manager"), MethodChannel::SyncHandler([this](const QString& method, const QVariant&) {
                calls.append(method);
                // The query has already been appended to calls at this point, so questions are
                // counted as well as commands.
                if (method == QLatin1String("isMaximized"))
                    return ChannelReply::success(maximized);
                if (method == QLatin1String("maximize"))
                    maximized = true;
                if (method == QLatin1String("unmaximize"))
                    maximized = false;
                // Other methods, startDragging among them, succeed without a value and leave the
                // flag alone.
                return ChannelReply::success();
            })));
    }
};

} // namespace

TEST(DesktopTitleBar, DoubleClickAsksEveryTimeThenMaximisesOrRestores)
{
    FakeWindowManager wm;
    WindowManagerClient client(wm.registry);
    DesktopTitleBar bar(client);
    bar.resize(800, DesktopTitleBar::kHeight);
    EXPECT_EQ(bar.height(), 38);

    QTest::mouseDClick(&bar, Qt::LeftButton, {}, QPoint(400, 19));
    EXPECT_TRUE(wm.maximized);
    QTest::mouseDClick(&bar, Qt::LeftButton, {}, QPoint(400, 19));
    EXPECT_FALSE(wm.maximized);
    // Maximised some other way: the next double click restores.
    wm.maximized = true;
    // After two double clicks a remembered state would be false, so a bar relying on it would send
    // maximize and leave the flag true. Asking again is what yields false here.
    QTest::mouseDClick(&bar, Qt::LeftButton, {}, QPoint(100, 5));
    EXPECT_FALSE(wm.maximized);
    // Three double clicks, one question for each.
    EXPECT_EQ(wm.calls.count(QStringLiteral("isMaximized")), 3);
}

TEST(DesktopTitleBar, DraggingAnywhereRightOfTheButtonsMovesTheWindow)
{
    FakeWindowManager wm;
    WindowManagerClient client(wm.registry);
    DesktopTitleBar bar(client);
    bar.resize(800, DesktopTitleBar::kHeight);
    for (int x : {80, 400, 790}) {
        // Cleared so that each start position has to produce its own startDragging.
        wm.calls.clear();
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(x, 10));
        // From x = 790 the move ends at 820, past the 800 pixel wide bar, and the drag must still
        // have started.
        QTest::mouseMove(&bar, QPoint(x + 30, 12));
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(x + 30, 12));
        EXPECT_TRUE(wm.calls.contains(QStringLiteral("startDragging"))) << x;
    }
}

TEST(WindowEdgeResizer, GrabsEdgesAndCorners)
{
    const QSize size(1000, 700);
    EXPECT_EQ(WindowEdgeResizer::edgesAt({2, 300}, size), Qt::LeftEdge);
    // This point is 2 pixels from the right and 2 from the bottom, so both flags are set together.
    EXPECT_EQ(WindowEdgeResizer::edgesAt({998, 698}, size), Qt::RightEdge | Qt::BottomEdge);
    EXPECT_EQ(WindowEdgeResizer::edgesAt({500, 1}, size), Qt::TopEdge);
    EXPECT_EQ(WindowEdgeResizer::edgesAt({500, 350}, size), Qt::Edges());
}
