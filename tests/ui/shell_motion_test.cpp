// Motion of the shell: the app's curves, the bottom bars sliding in and out on narrow windows,
// the floating selection bar fading in and out on the desktop, bars turned back half-way, where
// a bar goes once it has left, the tab pill, and the desktop pane's shadow on the chrome.
#include <gtest/gtest.h>

#include "shell_fixture.h"
#include "support/screenshot.h"
#include "theme/theme_context.h"
#include "ui/shell/phone_tab_bar.h"
#include "ui/shell/shell_bar_motion.h"
#include "ui/shell/tab_item.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

#include <cmath>
#include <functional>

using namespace quillmere;
using namespace quillmere::test;

namespace {

// The cubic-bezier timing function through (0,0), p1, p2, (1,1), solved for x by bisection.
double motionBezier(QPointF p1, QPointF p2, double x)
{
    const auto coordinate = [](double a, double b, double t) {
        return 3 * (1 - t) * (1 - t) * t * a + 3 * (1 - t) * t * t * b + t * t * t;
    };
    double low = 0;
    double high = 1;
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        (coordinate(p1.x(), p2.x(), mid) < x ? low : high) = mid;
    }
    return coordinate(p1.y(), p2.y(), (low + high) / 2);
}

double entering(double x)
{
    return motionBezier({0.32, 0.72}, {0.0, 1.0}, x);
}

double leaving(double x)
{
    return motionBezier({0.2, 0.0}, {0.0, 1.0}, x);
}

QWidget* motionBar(int width, int height)
{
    auto* bar = new QWidget;
    bar->setFixedSize(width, height);
    return bar;
}

double fadeOf(const QWidget* bar)
{
    const auto* fade = qobject_cast<const QGraphicsOpacityEffect*>(bar->graphicsEffect());
    return fade ? fade->opacity() : 1.0;
}

int brightnessSum(QRgb pixel)
{
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

} // namespace

TEST(MotionCurves, FollowTheirCubicBeziers)
{
    struct Case {
        const char* name;
        std::function<QEasingCurve()> curve;
        QPointF p1;
        QPointF p2;
    };
    const Case cases[] = {
        {"emphasized entry", emphasizedEntryEasing, {0.32, 0.72}, {0.0, 1.0}},
        {"standard", standardEasing, {0.2, 0.0}, {0.0, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QEasingCurve curve = c.curve();
        for (double x : {0.0, 0.1, 0.25, 0.5, 0.75, 0.9, 1.0}) {
            SCOPED_TRACE(x);
            EXPECT_NEAR(curve.valueForProgress(x), motionBezier(c.p1, c.p2, x), 2e-3);
        }
    }
}

TEST(TabItemPill, WidensAndFillsOverTheStandardEasing)
{
    TabItem item(MobileTab::Planner, QStringLiteral("Planner"));
    item.resize(80, 56);
    item.show();
    const QColor selectedFill = ChromeTones::of(appColors(&item)).selectedFill;
    EXPECT_EQ(item.pillWidth(), TabItem::kPillWidth);
    EXPECT_EQ(item.pillFill().alpha(), 0);

    item.setSelected(true);
    QVariantAnimation* run = item.pillAnimation();
    ASSERT_EQ(run->state(), QAbstractAnimation::Running);
    EXPECT_EQ(run->duration(), 180);
    run->setCurrentTime(90);
    EXPECT_NEAR(item.pillWidth(), 40 + 16 * leaving(0.5), 0.05);
    EXPECT_NEAR(item.pillFill().alphaF(), selectedFill.alphaF() * leaving(0.5), 0.01);
    run->setCurrentTime(180);
    EXPECT_EQ(item.pillWidth(), TabItem::kSelectedPillWidth);
    EXPECT_EQ(item.pillFill(), selectedFill);

    // Turned back half-way, it shrinks from where it stands.
    item.setSelected(false);
    run->setCurrentTime(90);
    const double halfWay = item.pillWidth();
    item.setSelected(true);
    EXPECT_NEAR(item.pillWidth(), halfWay, 0.05);
    run->setCurrentTime(180);
    EXPECT_EQ(item.pillWidth(), TabItem::kSelectedPillWidth);

    // Off screen the look changes at once.
    item.hide();
    item.setSelected(false);
    EXPECT_NE(run->state(), QAbstractAnimation::Running);
    EXPECT_EQ(item.pillWidth(), TabItem::kPillWidth);
}

using ShellMotionTest = ShellTest;

TEST_F(ShellMotionTest, NarrowBarsSwitchBySlidingAndThePageFollows)
{
    m_shell->setWindowWidthOverride(500);
    ShellBarMotion* motion = m_shell->barMotion();
    PhoneTabBar* tabBar = m_shell->tabBar();
    QWidget* pane = m_shell->contentPane();
    const int paneHeight = pane->height();
    // A width change places the tab bar at once.
    ASSERT_TRUE(tabBar->isVisible());
    EXPECT_EQ(tabBar->y(), paneHeight - PhoneTabBar::kHeight);
    EXPECT_EQ(tabBar->objectName(), QStringLiteral("nav-bar"));

    QWidget* selection = motionBar(500, 56);
    const auto checkHalfWay = [&](QWidget* incoming, QWidget* outgoing) {
        QVariantAnimation* in = motion->animation(incoming);
        QVariantAnimation* out = motion->animation(outgoing);
        ASSERT_TRUE(in && out);
        EXPECT_EQ(in->duration(), 180);
        EXPECT_EQ(out->duration(), 180);
        // Nothing of the incoming bar shows yet; the page still ends at the outgoing one.
        EXPECT_EQ(incoming->y(), paneHeight);
        EXPECT_EQ(m_shell->page()->geometry().bottom() + 1, outgoing->y());
        in->setCurrentTime(90);
        out->setCurrentTime(90);
        EXPECT_NEAR(paneHeight - incoming->y(), incoming->height() * entering(0.5), 1.0);
        EXPECT_NEAR(paneHeight - outgoing->y(), outgoing->height() * leaving(0.5), 1.0);
        // The page ends where the higher bar begins: no gap, nothing hidden behind.
        EXPECT_EQ(m_shell->page()->geometry().bottom() + 1, std::min(incoming->y(), outgoing->y()));
        // The incoming bar is drawn over the outgoing one.
        const QPoint overlap(250, paneHeight - 2);
        QWidget* top = pane->childAt(overlap);
        EXPECT_TRUE(top == incoming || incoming->isAncestorOf(top));
        finishBarMotion();
        EXPECT_TRUE(incoming->isVisible());
        EXPECT_FALSE(outgoing->isVisible());
        EXPECT_FALSE(motion->tracks(outgoing));
        EXPECT_EQ(incoming->geometry().bottom() + 1, paneHeight);
        EXPECT_EQ(m_shell->page()->geometry().height(), paneHeight - incoming->height());
    };

    m_shell->state().selectionBar.set(selection);
    EXPECT_EQ(selection->objectName(), QStringLiteral("selection-bar"));
    {
        SCOPED_TRACE("tab bar to selection bar");
        checkHalfWay(selection, tabBar);
    }
    m_shell->state().selectionBar.set(nullptr);
    {
        SCOPED_TRACE("selection bar back to tab bar");
        checkHalfWay(tabBar, selection);
    }
    delete selection;
}

TEST_F(ShellMotionTest, NarrowBarAppearsOnAReadingPageBySlidingUp)
{
    m_shell->setWindowWidthOverride(500);
    go(QStringLiteral("/recipe/r1"));
    finishBarMotion();
    const int paneHeight = m_shell->contentPane()->height();
    ASSERT_EQ(m_shell->page()->height(), paneHeight);

    QWidget* selection = motionBar(500, 56);
    m_shell->state().selectionBar.set(selection);
    QVariantAnimation* run = m_shell->barMotion()->animation(selection);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->duration(), 180);
    EXPECT_EQ(run->state(), QAbstractAnimation::Running);
    run->setCurrentTime(45);
    EXPECT_NEAR(paneHeight - selection->y(), 56 * entering(0.25), 1.0);
    EXPECT_EQ(m_shell->page()->geometry().bottom() + 1, selection->y());
    finishBarMotion();
    EXPECT_EQ(selection->y(), paneHeight - 56);
    EXPECT_EQ(m_shell->page()->height(), paneHeight - 56);
    EXPECT_FALSE(m_shell->tabBar()->isVisible());
    m_shell->state().selectionBar.set(nullptr);
    finishBarMotion();
    delete selection;
}

TEST_F(ShellMotionTest, DesktopBarFadesAndRisesInAndOutAndIsReplaced)
{
    go(QStringLiteral("/recipes"));
    ShellBarMotion* motion = m_shell->barMotion();
    const int paneHeight = m_shell->contentPane()->height();
    const int restingTop = paneHeight - 16 - 52;
    QWidget* first = motionBar(400, 52);
    QWidget* second = motionBar(300, 52);

    m_shell->state().selectionBar.set(first);
    QVariantAnimation* run = motion->animation(first);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->duration(), 180);
    // It starts 40% of its height below its place, see-through.
    EXPECT_EQ(first->y(), restingTop + int(std::lround(0.4 * 52)));
    EXPECT_NEAR(fadeOf(first), 0.0, 1e-6);
    run->setCurrentTime(90);
    EXPECT_NEAR(first->y() - restingTop, 0.4 * 52 * (1 - entering(0.5)), 1.0);
    EXPECT_NEAR(fadeOf(first), entering(0.5), 2e-3);
    finishBarMotion();
    EXPECT_EQ(first->y(), restingTop);
    EXPECT_EQ(first->graphicsEffect(), nullptr);

    // Replaced: the old bar fades out as the new one fades in, on top of it.
    m_shell->state().selectionBar.set(second);
    QVariantAnimation* out = motion->animation(first);
    QVariantAnimation* in = motion->animation(second);
    ASSERT_TRUE(in && out);
    out->setCurrentTime(90);
    in->setCurrentTime(90);
    EXPECT_NEAR(fadeOf(first), leaving(0.5), 2e-3);
    EXPECT_NEAR(first->y() - restingTop, 0.4 * 52 * (1 - leaving(0.5)), 1.0);
    EXPECT_NEAR(fadeOf(second), entering(0.5), 2e-3);
    EXPECT_EQ(motion->bars(), (QList<QWidget*>{first, second}));
    finishBarMotion();
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->graphicsEffect(), nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(motion->bars(), QList<QWidget*>{second});

    // Removed: it leaves the slot empty.
    m_shell->state().selectionBar.set(nullptr);
    finishBarMotion();
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(motion->bars().isEmpty());
    delete first;
    delete second;
}

TEST_F(ShellMotionTest, BarTurnedBackHalfWayMovesOnFromWhereItStands)
{
    struct Case {
        const char* name;
        double width;
        int restingGap; // between the bar's bottom and the pane's
    };
    const Case cases[] = {{"narrow", 500, 0}, {"rail", 700, 0}, {"desktop", 1200, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_shell->setWindowWidthOverride(c.width);
        go(QStringLiteral("/recipes"));
        finishBarMotion();
        ShellBarMotion* motion = m_shell->barMotion();
        QWidget* bar = motionBar(300, 52);
        m_shell->state().selectionBar.set(bar);
        motion->animation(bar)->setCurrentTime(90);
        const double presence = motion->presence(bar);
        const QRect halfWay = bar->geometry();

        // Removed mid-way: it leaves from where it is, sooner than a full run.
        m_shell->state().selectionBar.set(nullptr);
        EXPECT_NEAR(motion->presence(bar), presence, 1e-3);
        EXPECT_LE(std::abs(bar->y() - halfWay.y()), 1);
        EXPECT_LT(motion->animation(bar)->duration(), 180);
        finishBarMotion();
        EXPECT_FALSE(bar->isVisible());
        EXPECT_FALSE(motion->tracks(bar));

        // Published again while leaving: it ends shown in its place.
        m_shell->state().selectionBar.set(bar);
        motion->animation(bar)->setCurrentTime(60);
        m_shell->state().selectionBar.set(nullptr);
        motion->animation(bar)->setCurrentTime(30);
        m_shell->state().selectionBar.set(bar);
        finishBarMotion();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(motion->presence(bar), 1.0);
        EXPECT_EQ(bar->geometry().bottom() + 1, m_shell->contentPane()->height() - c.restingGap);
        EXPECT_EQ(bar->graphicsEffect(), nullptr);

        m_shell->state().selectionBar.set(nullptr);
        finishBarMotion();
        delete bar;
    }
}

TEST_F(ShellMotionTest, BarThatHasLeftGoesBackToTheScreenThatMadeIt)
{
    go(QStringLiteral("/recipes"));
    auto* screen = new QWidget(m_routerView->currentPage());
    QPointer<QWidget> bar = motionBar(400, 52);
    bar->setParent(screen);

    m_shell->state().selectionBar.set(bar.data());
    finishBarMotion();
    EXPECT_EQ(bar->parentWidget(), m_shell->contentPane());
    m_shell->state().selectionBar.set(nullptr);
    finishBarMotion();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->parentWidget(), screen);
    EXPECT_FALSE(bar->isVisible());

    // The screen goes away while its bar is shown: once the bar has left, nothing keeps it.
    m_shell->state().selectionBar.set(bar.data());
    finishBarMotion();
    delete screen;
    ASSERT_TRUE(bar);
    m_shell->state().selectionBar.set(nullptr);
    finishBarMotion();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bar.isNull());
    EXPECT_TRUE(m_shell->barMotion()->bars().isEmpty());
}

TEST_F(ShellMotionTest, BarDeletedByItsScreenBringsTheTabBarBack)
{
    // A screen deletes its selection bar without unpublishing it first.
    m_shell->setWindowWidthOverride(500);
    QWidget* bar = motionBar(500, 56);
    m_shell->state().selectionBar.set(bar);
    finishBarMotion();
    ASSERT_FALSE(m_shell->tabBar()->isVisible());
    delete bar;
    settle();
    finishBarMotion();
    EXPECT_TRUE(m_shell->tabBar()->isVisible());
    EXPECT_EQ(m_shell->barMotion()->bars(), QList<QWidget*>{m_shell->tabBar()});
    EXPECT_EQ(m_shell->page()->height(), m_shell->contentPane()->height() - PhoneTabBar::kHeight);
}

TEST_F(ShellMotionTest, WidthChangeMidwayPlacesTheBarAtOnce)
{
    m_shell->setWindowWidthOverride(500);
    QWidget* bar = motionBar(400, 52);
    m_shell->state().selectionBar.set(bar);
    ASSERT_EQ(m_shell->barMotion()->animation(bar)->state(), QAbstractAnimation::Running);
    m_shell->setWindowWidthOverride(std::nullopt);
    EXPECT_EQ(m_shell->chrome().layout, ShellLayout::Desktop);
    EXPECT_EQ(m_shell->barMotion()->bars(), QList<QWidget*>{bar});
    EXPECT_EQ(m_shell->barMotion()->presence(bar), 1.0);
    EXPECT_EQ(bar->geometry().bottom() + 1, m_shell->contentPane()->height() - 16);
    EXPECT_FALSE(m_shell->tabBar()->isVisible());
    m_shell->state().selectionBar.set(nullptr);
    finishBarMotion();
    delete bar;
}

TEST_F(ShellMotionTest, DesktopPaneCastsAShadowOnTheChromeButNotOverThePage)
{
    // On the dark chrome a 6% black shadow is below one colour step, so the light theme shows it.
    apply(AppColorTheme::quillmere, ThemeMode::light);
    settle();
    const QImage image = m_shell->grab().toImage();
    const QRect pane = m_shell->contentPane()->geometry();
    const int chrome = brightnessSum(chromeColor(m_shell).rgb());
    const int canvas = brightnessSum(appColors(m_shell).canvas.rgb());
    const int middle = pane.center().x();

    // Below the pane's bottom edge and beside its right edge, the chrome is darker.
    EXPECT_LT(brightnessSum(image.pixel(middle, pane.bottom() + 2)), chrome - 6);
    EXPECT_LT(brightnessSum(image.pixel(pane.right() + 2, pane.center().y())), chrome);
    // The panel stands above the sidebar too: its shadow falls over the sidebar's edge.
    EXPECT_LT(brightnessSum(image.pixel(pane.left() - 2, pane.center().y())), chrome);
    // It fades with distance and never lightens the chrome.
    EXPECT_LT(brightnessSum(image.pixel(middle, pane.bottom() + 2)),
        brightnessSum(image.pixel(middle, pane.bottom() + 7)));
    EXPECT_LE(brightnessSum(image.pixel(middle, pane.bottom() + 7)), chrome);
    // Outside the rounded bottom-right corner, inside the pane's square.
    EXPECT_LT(brightnessSum(image.pixel(pane.right() - 1, pane.bottom() - 1)), chrome);
    // The page area is plain canvas right up to the edge.
    EXPECT_EQ(brightnessSum(image.pixel(middle, pane.bottom() - 3)), canvas);
    EXPECT_EQ(brightnessSum(image.pixel(middle, pane.top() + 40)), canvas);
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("shell_pane_shadow")).isEmpty());
}
