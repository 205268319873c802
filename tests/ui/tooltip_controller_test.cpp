// Tooltips with their own wait and place: where the tip lands, when it shows and what cancels it.
#include "ui/widgets/tooltip_controller.h"

#include "support/themed_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>

#include <functional>

namespace quillmere {
namespace {

struct PositionCase {
    const char* name;
    QRect target;
    TooltipPlacement placement;
    QPoint expected;
};

// Bounds 0,0 1000x700; the tip is 100 x 30.
const PositionCase kPositions[] = {
    // Centre line at y 117: bottom edge 20 above it, horizontally centred on the target.
    {"above with an offset", {200, 100, 200, 34}, {500, true, 20}, {250, 67}},
    // An offset of 0 puts the tip's bottom on the centre line, over the top half of the target.
    {"above without an offset", {200, 100, 200, 34}, {500, true, 0}, {250, 87}},
    {"below by default", {200, 100, 200, 34}, {}, {250, 141}},
    // No room above (the 10 px margin included): the tip goes below.
    {"above falls back below at the top", {200, 0, 200, 34}, {500, true, 20}, {250, 37}},
    {"below falls back above at the bottom", {200, 666, 200, 34}, {}, {250, 629}},
    // Kept 10 px inside the bounds at the left and right edges.
    {"clamped at the left edge", {0, 300, 44, 34}, {500, true, 20}, {10, 267}},
    {"clamped at the right edge", {980, 300, 20, 34}, {}, {890, 341}},
};

TEST(TooltipPosition, PrefersItsSideAndStaysInsideTheWindow)
{
    for (const PositionCase& c : kPositions) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tooltipPosition(c.target, {100, 30}, {0, 0, 1000, 700}, c.placement), c.expected);
    }
}

void enter(QWidget* widget)
{
    QEnterEvent event(QPointF(4, 4), QPointF(4, 4), widget->mapToGlobal(QPointF(4, 4)));
    QCoreApplication::sendEvent(widget, &event);
}

struct Fixture {
    Fixture()
    {
        target = new QLabel(QStringLiteral("Soups"), window.get());
        target->setGeometry(300, 300, 160, 34);
        target->setToolTip(QStringLiteral("All recipes   Ctrl+2"));
        target->show();
        controller = TooltipController::install(target, {500, true, 20});
    }

    std::unique_ptr<QWidget> window = test::themedWindow({1000, 700});
    QLabel* target = nullptr;
    TooltipController* controller = nullptr;
};

TEST(TooltipController, ShowsAfterItsWaitAtItsPlace)
{
    Fixture f;
    enter(f.target);
    EXPECT_EQ(f.controller->pendingWaitMs(), 500);
    EXPECT_FALSE(f.controller->isShowing());

    f.controller->showTip(); // what the end of the wait does
    ASSERT_TRUE(f.controller->isShowing());
    EXPECT_FALSE(f.controller->isPending());
    const QRect tip = f.controller->tipWindow()->geometry();
    const QRect target(f.target->mapToGlobal(QPoint(0, 0)), f.target->size());
    EXPECT_EQ(tip.bottom() + 1, target.top() + target.height() / 2 - 20);
    EXPECT_NEAR(tip.center().x(), target.center().x(), 1);
}

TEST(TooltipController, TakesTheStyleTooltipsPlace)
{
    Fixture f;
    QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), f.target->mapToGlobal(QPoint(4, 4)));
    QCoreApplication::sendEvent(f.target, &help);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST(TooltipController, EmptyTextShowsNothing)
{
    Fixture f;
    f.target->setToolTip(QString());
    enter(f.target);
    f.controller->showTip();
    EXPECT_FALSE(f.controller->isShowing());
}

TEST(TooltipController, LeavingPressingOrLosingTheWindowCancelsIt)
{
    const auto send = [](QEvent::Type type) {
        return [type](QWidget* widget) {
            QEvent event(type);
            QCoreApplication::sendEvent(widget, &event);
        };
    };
    const std::pair<const char*, std::function<void(QWidget*)>> cases[] = {
        {"pointer leaves", send(QEvent::Leave)},
        {"press", [](QWidget* widget) {
             QTest::mousePress(widget, Qt::LeftButton);
             QTest::mouseRelease(widget, Qt::LeftButton);
         }},
        {"window loses focus", send(QEvent::WindowDeactivate)},
        {"widget hides", [](QWidget* widget) { widget->hide(); }},
    };
    for (const auto& [name, cancel] : cases) {
        SCOPED_TRACE(name);
        Fixture f;
        enter(f.target);
        cancel(f.target);
        EXPECT_FALSE(f.controller->isPending()) << "a pending tip is forgotten";

        f.target->show();
        enter(f.target);
        f.controller->showTip();
        ASSERT_TRUE(f.controller->isShowing());
        cancel(f.target);
        EXPECT_FALSE(f.controller->isShowing()) << "a shown tip hides";
    }
}

TEST(TooltipController, InstallingAgainReplacesThePlacement)
{
    Fixture f;
    TooltipController* again = TooltipController::install(f.target, {800, false, 24});
    EXPECT_EQ(again, f.controller);
    enter(f.target);
    EXPECT_EQ(f.controller->pendingWaitMs(), 800);
}

} // namespace
} // namespace quillmere
