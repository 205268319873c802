/*
 * Checks what a refresh runs and when a pull starts one. The table cases call refresh() directly
 * and compare the recorded action, sync and pause with the expected order. The last test sends
 * wheel events to a real scroll area and follows the pull distance up to the refresh.
 */
#include "ui/widgets/app_refresh_indicator.h"

#include "support/themed_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <stdexcept>

namespace quillmere {
namespace {

using Steps = std::vector<std::string>;

// The step's name is taken by value so that it lives in the coroutine's own frame. The list is a
// reference and must outlive the task.
QCoro::Task<void> record(Steps& steps, std::string step)
{
    steps.push_back(std::move(step));
    co_return;
}

struct RefreshCase {
    const char* name;
    bool signedIn;
    bool withAction;
    bool syncFails;
    Steps expected;
};

class RefreshSteps : public ::testing::TestWithParam<RefreshCase> {};

TEST_P(RefreshSteps, RunInOrderAndAlwaysEndThePull)
{
    const RefreshCase& c = GetParam();
    Steps steps;
    AppRefreshIndicator::Action action;
    if (c.withAction)
        action = [&] { return record(steps, "action"); };
    AppRefreshIndicator::Account account{[&] { return c.signedIn; },
        [&]() -> QCoro::Task<void> {
            steps.push_back("sync");
            if (c.syncFails)
                throw std::runtime_error("No internet connection");
            co_return;
        }};
    AppRefreshIndicator indicator(new QScrollArea, action, account);
    // Replaces the real wait by a recorded one, so the test takes no time and can check the length
    // asked for.
    indicator.setPause([&](std::chrono::milliseconds ms) {
        return record(steps, "pause " + std::to_string(ms.count()));
    });
    int finished = 0;
    QObject::connect(&indicator, &AppRefreshIndicator::refreshFinished, [&] { ++finished; });
    QCoro::waitFor(indicator.refresh());
    EXPECT_EQ(steps, c.expected);
    // The end is signalled exactly once, also when the sync has thrown; otherwise the indicator
    // would go on spinning.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(indicator.isRefreshing());
}

// The pause stands in only when there is neither an action nor an account to sync. A failing sync
// gives the same steps as one that works.
INSTANTIATE_TEST_SUITE_P(AppRefreshIndicator, RefreshSteps,
    ::testing::Values(RefreshCase{"SignedOutNoAction", false, false, false, {"pause 400"}},
        RefreshCase{"SignedOutWithAction", false, true, false, {"action"}},
        RefreshCase{"SignedInWithAction", true, true, false, {"action", "sync"}},
        RefreshCase{"SignedInNoAction", true, false, false, {"sync"}},
        RefreshCase{"FailingSync", true, true, true, {"action", "sync"}}),
    [](const auto& info) { return std::string(info.param.name); });

void turnWheel(QWidget* viewport, int pixelsUp)
{
    const QPointF pos = viewport->rect().center();
    // The pixel delta is what the pull distance is checked against. The angle delta is three times
    // as large, so mixing up the two would show.
    QWheelEvent event(pos, viewport->mapToGlobal(pos), QPoint(0, pixelsUp), QPoint(0, pixelsUp * 3),
        Qt::NoButton, Qt::NoModifier, Qt::ScrollUpdate, false);
    QCoreApplication::sendEvent(viewport, &event);
}

TEST(AppRefreshIndicator, PullingPastTheTopWithTheWheelRefreshesOnlyFromTheTop)
{
    auto window = test::themedWindow({400, 300});
    auto* list = new QScrollArea;
    auto* content = new QLabel("rows");
    // Far taller than the 300 pixel window, so the list can really scroll.
    content->setMinimumHeight(2000);
    list->setWidget(content);
    int actions = 0;
    auto* indicator = new AppRefreshIndicator(list, [&]() -> QCoro::Task<void> {
        ++actions;
        co_return;
    }, {}, window.get());
    indicator->setGeometry(window->rect());
    indicator->show();
    QCoreApplication::processEvents();

    list->verticalScrollBar()->setValue(500);
    turnWheel(list->viewport(), 120);
    EXPECT_EQ(indicator->pullDistance(), 0); // scrolled the list instead
    EXPECT_LT(list->verticalScrollBar()->value(), 500);

    list->verticalScrollBar()->setValue(0);
    turnWheel(list->viewport(), 40);
    EXPECT_EQ(indicator->pullDistance(), 40);
    EXPECT_EQ(actions, 0);
    turnWheel(list->viewport(), -30); // pushing back lessens the pull
    EXPECT_EQ(indicator->pullDistance(), 10);
    // 10 + 100 makes 110, enough to start the refresh, after which the pull goes back to 0.
    turnWheel(list->viewport(), 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(indicator->pullDistance(), 0);
}

} // namespace
} // namespace quillmere
