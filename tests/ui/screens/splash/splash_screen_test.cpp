/*
 * Moves the splash screen's timeline by hand and checks what the router's stack holds as a result.
 * Links go in through the deep link handler, which holds them while the splash shows; the end of
 * the timeline puts home in the splash's place, and the last held link opens only once events are
 * processed. The later tests need no widget: they build SplashTimeline values from a position
 * between 0 and 1 and check fades, slide, scale and sparkle places.
 */
#include <gtest/gtest.h>

#include "router/app_router.h"
#include "services/links/invite_link_parser.h"
#include "support/screenshot.h"
#include "ui/screens/splash/splash_screen.h"
#include "ui/screens/splash/splash_timeline.h"
#include "ui/shell/deep_link_handler.h"
#include "ui/theme_fixture.h"
#include "utils/clock.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVariantAnimation>

#include <memory>

using namespace quillmere;

namespace splash_screen_test {

// Joins a router, link parser and link handler to one splash, with the router starting at /splash.
// The tests set the timeline's time themselves instead of waiting for it, and the clock stays
// where it was set.
class SplashRun : public test::ThemedTest {
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        m_splash = new SplashScreen(m_links, m_router);
        m_splash->resize(1000, 760);
    }

    void TearDown() override
    {
        // The pointer is a QPointer, so it reads null once a test has deleted the splash itself,
        // and deleting null does nothing.
        delete m_splash.data();
        ThemedTest::TearDown();
    }

    QStringList locations() const
    {
        QStringList out;
        for (const RouterEntry& entry : m_router.stack())
            out.append(entry.location);
        return out;
    }

    void endTimeline() { m_splash->timeline()->setCurrentTime(SplashTimeline::kDurationMs); }

    AppRouter m_router{QStringLiteral("/splash")};
    InviteLinkParser m_parser{QStringLiteral("quillmere.app")};
    ManualClock m_clock{1'000'000};
    // Declared after the router, parser and clock it is built from; members are destroyed in
    // reverse order, so it goes before them.
    DeepLinkHandler m_links{m_router, m_parser, m_clock};
    QPointer<SplashScreen> m_splash;
};

TEST_F(SplashRun, HomeReplacesTheSplashWhenTheTimelineEndsAndTheSplashLeavesNoHistory)
{
    EXPECT_TRUE(m_links.splashShowing());
    m_splash->timeline()->setCurrentTime(SplashTimeline::kDurationMs - 100);
    EXPECT_EQ(locations(), QStringList{"/splash"});
    endTimeline();
    EXPECT_EQ(locations(), QStringList{"/"});
    EXPECT_FALSE(m_router.canGoBack());
    EXPECT_FALSE(m_links.splashShowing());
}

TEST_F(SplashRun, OnlyTheLastLinkHeldDuringTheSplashOpensOnTopOfHomeOneFrameLater)
{
    m_links.handle(QStringLiteral("quillmere://s/first1"));
    m_links.handle(QStringLiteral("quillmere://s/second2"));
    EXPECT_EQ(locations(), QStringList{"/splash"});
    endTimeline();
    EXPECT_EQ(locations(), QStringList{"/"});
    // Home is in place before this turn of the event loop and the held link is pushed during it,
    // so back() has home to return to.
    QCoreApplication::processEvents();
    EXPECT_EQ(locations(), (QStringList{"/", "/s/second2"}));
    EXPECT_TRUE(m_router.back());
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/"));
}

TEST_F(SplashRun, ALinkAfterTheSplashEndedOpensAtOnce)
{
    endTimeline();
    m_links.handle(QStringLiteral("quillmere://s/later3"));
    EXPECT_EQ(locations(), (QStringList{"/", "/s/later3"}));
}

TEST_F(SplashRun, ASplashGoneBeforeItsEndClearsTheFlagAndOpensNoHeldLink)
{
    m_links.handle(QStringLiteral("quillmere://s/held44"));
    // Removed before the timeline ends, so nothing has replaced /splash and the stack stays as it
    // was even after events run.
    delete m_splash.data();
    EXPECT_FALSE(m_links.splashShowing());
    QCoreApplication::processEvents();
    EXPECT_EQ(locations(), QStringList{"/splash"});
}

TEST_F(SplashRun, AWindowTooSmallForTheColumnShowsItScaledDownButNeverUp)
{
    const QSize natural = m_splash->columnNaturalSize();
    EXPECT_DOUBLE_EQ(m_splash->columnScale(), 1.0);
    // Each size halves one natural side and gives the other plenty of room, so width and height
    // are each tested as the limit. The 0.5 allows for rounding.
    for (const QSize small : {QSize(natural.width() / 2, 1600), QSize(2400, natural.height() / 2)}) {
        SCOPED_TRACE(small.width());
        m_splash->resize(small);
        const double scale = m_splash->columnScale();
        EXPECT_LT(scale, 1.0);
        EXPECT_LE(natural.width() * scale, small.width() + 0.5);
        EXPECT_LE(natural.height() * scale, small.height() + 0.5);
    }
    m_splash->resize(2400, 1600);
    EXPECT_DOUBLE_EQ(m_splash->columnScale(), 1.0);
}

TEST_F(SplashRun, ScreenshotsAtTheTitleAndTheTagline)
{
    for (const int ms : {900, 2000}) {
        m_splash->timeline()->setCurrentTime(ms);
        EXPECT_FALSE(test::saveScreenshot(m_splash, QStringLiteral("splash_%1ms").arg(ms)).isEmpty());
    }
}

TEST(SplashTimeline, PartsAppearInTheirWindowsOfTheMasterTimeline)
{
    struct Moment {
        double master;
        double iconFade, titleFade, titleSlide, subtitleFade, exitFade;
    };
    // At 0.35 the icon is fully in (1) while the title's fade and slide are midway (-1); by 0.60
    // the title rests at slide 0 and the subtitle is midway. The exit fade still reads 1 at 0.82
    // and reaches 0 at 1.0.
    for (const Moment& m : {Moment{0.0, 0, 0, 24, 0, 1}, Moment{0.25, -1, 0, 24, 0, 1},
             Moment{0.35, 1, -1, -1, 0, 1}, Moment{0.60, 1, 1, 0, -1, 1}, Moment{0.70, 1, 1, 0, 1, 1},
             Moment{0.82, 1, 1, 0, 1, 1}, Moment{1.0, 1, 1, 0, 1, 0}}) {
        SCOPED_TRACE(m.master);
        const SplashTimeline t(m.master, 0, 0);
        // -1: somewhere between the ends.
        const auto check = [](double actual, double expected) {
            if (expected < 0) {
                EXPECT_GT(actual, 0.0);
                EXPECT_LT(actual, 24.0);
            } else {
                EXPECT_NEAR(actual, expected, 1e-6);
            }
        };
        check(t.iconFade(), m.iconFade);
        check(t.titleFade(), m.titleFade);
        check(t.titleSlide(), m.titleSlide);
        check(t.subtitleFade(), m.subtitleFade);
        check(t.exitFade(), m.exitFade);
    }
    EXPECT_NEAR(SplashTimeline(0.4, 0, 0).iconScale(), 1.0, 1e-6);
    EXPECT_NEAR(SplashTimeline(0.0, 0, 0).iconScale(), 0.7, 1e-6);
    // Over the top before it settles.
    EXPECT_GT(SplashTimeline(0.3, 0, 0).iconScale(), 1.0);
}

TEST(SplashTimeline, SparklesWaitForTheOrnamentAndKeepTheirPlacesApartFromTheSway)
{
    EXPECT_TRUE(SplashTimeline(0.45, 0.5, 0).sparkles().isEmpty());
    const QList<SplashSparkle> early = SplashTimeline(0.6, 0.0, 0).sparkles();
    const QList<SplashSparkle> again = SplashTimeline(0.6, 0.0, 0).sparkles();
    const QList<SplashSparkle> swayed = SplashTimeline(0.6, 1.0, 0).sparkles();
    ASSERT_EQ(early.size(), 8);
    ASSERT_EQ(swayed.size(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(early.at(i).centre, again.at(i).centre);
        const QPointF centre(150, 150);
        const double radius = QLineF(centre, early.at(i).centre).length();
        // The sway moves a sparkle along a circle around (150, 150): its distance from that point
        // stays while its position changes, and its diameter is unaffected.
        EXPECT_NEAR(QLineF(centre, swayed.at(i).centre).length(), radius, 1e-9);
        EXPECT_GE(radius, 120.0);
        EXPECT_LT(radius, 140.0);
        EXPECT_DOUBLE_EQ(early.at(i).diameter, swayed.at(i).diameter);
        EXPECT_NE(early.at(i).centre, swayed.at(i).centre);
    }
}

} // namespace splash_screen_test
