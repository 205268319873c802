// The planner header: its titles and subtitles by mode in English and German, the subtitle that
// needs 380 pixels, the compact form's month and Today, the back arrow and the view switcher.
#include "planner_fixture.h"

#include "ui/screens/planner/planner_header.h"
#include "ui/screens/planner/planner_view_switcher.h"
#include "ui/widgets/clickable.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace planner_header_test {

// Works in the local zone at the time of the call, so the test's ScopedLocalZone has to be
// declared before any date is made.
QDateTime at(int y, int m, int d)
{
    return QDate(y, m, d).startOfDay();
}

// One header text expectation. The three dates are set apart on purpose: a row can put the
// selected day, the week's Monday and the month's first day in different months, which shows the
// one a mode takes its title from.
struct TextCase {
    const char* name;
    PlannerViewMode mode;
    QDateTime selected;
    QDateTime weekStart;
    QDateTime monthAnchor;
    const char* locale;
    const char16_t* title;
    const char16_t* subtitle;
};

// The week title follows the week's first day: with 2 January 2026 selected and the week starting
// on 29 December 2025, it reads December 2025. The month title follows the month anchor instead: 3
// March is selected, the anchor is 1 June, and the title is June 2025.
TEST(PlannerHeader, TitlesAndSubtitlesNameThePeriodInTheAppsLanguage)
{
    const ScopedLocalZone zone("Europe/Berlin");
    const TextCase cases[] = {
        {"a week across two months", PlannerViewMode::week, at(2025, 4, 2), at(2025, 3, 31), at(2025, 3, 1), "en",
            u"March 2025", u"Mar 31 \u2013 Apr 6"},
        {"a week across two years", PlannerViewMode::week, at(2026, 1, 2), at(2025, 12, 29), at(2026, 1, 1), "en",
            u"December 2025", u"Dec 29 \u2013 Jan 4"},
        {"a day", PlannerViewMode::day, at(2025, 3, 3), at(2025, 3, 3), at(2025, 3, 1), "en", u"March 2025",
            u"Monday, March 3"},
        {"a month has no subtitle", PlannerViewMode::month, at(2025, 3, 3), at(2025, 3, 3), at(2025, 6, 1), "en",
            u"June 2025", u""},
        {"German week", PlannerViewMode::week, at(2025, 4, 2), at(2025, 3, 31), at(2025, 3, 1), "de", u"März 2025",
            u"31. März \u2013 6. Apr."},
        {"German day", PlannerViewMode::day, at(2025, 3, 3), at(2025, 3, 3), at(2025, 3, 1), "de", u"März 2025",
            u"Montag, 3. März"},
        {"German month", PlannerViewMode::month, at(2025, 3, 3), at(2025, 3, 3), at(2025, 12, 1), "de",
            u"Dezember 2025", u""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Today is the same in every row and lies in none of the weeks used, so the texts cannot
        // depend on it.
        PlannerHeader::Input input{c.selected, c.weekStart, c.monthAnchor, c.mode, true, false, QDate(2025, 12, 15)};
        const QString locale = QString::fromLatin1(c.locale);
        EXPECT_EQ(PlannerHeader::title(input, locale), QString::fromUtf16(c.title));
        EXPECT_EQ(PlannerHeader::subtitle(input, locale), QString::fromUtf16(c.subtitle));
    }
}

// These are calls on plain input without a window, so each rule is tried exactly at its edge.
TEST(PlannerHeader, TheCompactFormNamesTheSelectedDaysMonthAndShowsTodayOnlyOutsideTheWeek)
{
    const ScopedLocalZone zone("Europe/Berlin");
    PlannerHeader::Input input{at(2025, 4, 2), at(2025, 3, 31), at(2025, 3, 1), PlannerViewMode::week, false, false,
        QDate(2025, 4, 6)};
    // The selected day is 2 April while both the week start and the month anchor lie in March, so
    // only the selected day can give April.
    EXPECT_EQ(PlannerHeader::compactMonth(input, QStringLiteral("en")), u"April");
    // The week runs from 31 March to 6 April with both ends included. The 7th and 30 March are the
    // nearest days outside it on either side.
    EXPECT_FALSE(PlannerHeader::showsToday(input)) << "today is the week's Sunday";
    input.today = QDate(2025, 4, 7);
    EXPECT_TRUE(PlannerHeader::showsToday(input));
    input.today = QDate(2025, 3, 30);
    EXPECT_TRUE(PlannerHeader::showsToday(input));
    input.wide = true;
    EXPECT_TRUE(PlannerHeader::showsToday(input)) << "always on the wide form";
    // The limit includes 380 itself, and the width is compared with its fraction, so 379.5 is
    // still too narrow. An empty subtitle is not shown however wide the area is.
    EXPECT_FALSE(PlannerHeader::showsSubtitle(379.5, QStringLiteral("Mar 31 \u2013 Apr 6")));
    EXPECT_TRUE(PlannerHeader::showsSubtitle(380, QStringLiteral("Mar 31 \u2013 Apr 6")));
    EXPECT_FALSE(PlannerHeader::showsSubtitle(900, QString()));
}

class PlannerHeaderScreenTest : public PlannerTest {};

TEST_F(PlannerHeaderScreenTest, TheSubtitleNeedsATitleAreaOf380)
{
    storeMode(QStringLiteral("week"));
    PlannerScreen* screen = openPlanner(1280);
    ASSERT_NE(screen, nullptr);
    PlannerHeader* header = screen->header();
    // Checks the width that the window really leaves for the title, so that a change in the
    // header's other parts shows up here and not as a puzzling missing subtitle.
    EXPECT_GE(header->titleArea().width(), 380);
    EXPECT_EQ(header->shownTitle(), u"December 2025");
    EXPECT_EQ(header->shownSubtitle(), u"Dec 15 \u2013 Dec 21");
    m_window->resize(700, 800);
    settle();
    EXPECT_LT(header->titleArea().width(), 380);
    // Only the subtitle gives way at this width; the title, the next arrow and Today stay.
    EXPECT_EQ(header->shownSubtitle(), QString());
    EXPECT_EQ(header->shownTitle(), u"December 2025");
    EXPECT_TRUE(header->nextButton()->isVisible());
    EXPECT_TRUE(header->todayButton()->isVisible());
}

TEST_F(PlannerHeaderScreenTest, TooltipsFollowTheMode)
{
    PlannerScreen* screen = openPlanner(1280);
    ASSERT_NE(screen, nullptr);
    const struct {
        PlannerViewMode mode;
        const char16_t* previous;
        const char16_t* next;
    } cases[] = {
        {PlannerViewMode::month, u"Previous month", u"Next month"},
        {PlannerViewMode::week, u"Previous week", u"Next week"},
        {PlannerViewMode::day, u"Previous day", u"Next day"},
    };
    for (const auto& c : cases) {
        // Nothing settles between the change and the checks, so the header has to follow within
        // setViewMode itself.
        screen->setViewMode(c.mode);
        EXPECT_EQ(screen->header()->previousButton()->toolTip(), QString::fromUtf16(c.previous));
        EXPECT_EQ(screen->header()->nextButton()->toolTip(), QString::fromUtf16(c.next));
    }
    EXPECT_EQ(screen->header()->moreButton()->toolTip(), u"More options");
}

// With nothing stored, a window of 1280 shows the month by the width rule. A click on Month
// therefore hits the segment that is already selected, and must not turn that default into a
// stored choice.
TEST_F(PlannerHeaderScreenTest, TheSwitcherReportsOnlyAnotherMode)
{
    PlannerScreen* screen = openPlanner(1280);
    ASSERT_NE(screen, nullptr);
    PlannerViewSwitcher* switcher = screen->header()->switcher();
    ASSERT_TRUE(switcher->isVisible());
    EXPECT_EQ(switcher->segmentLabel(PlannerViewMode::month), u"Month");
    EXPECT_EQ(switcher->segmentLabel(PlannerViewMode::week), u"Week");
    EXPECT_EQ(switcher->segmentLabel(PlannerViewMode::day), u"Day");
    // The segments are areas of one widget, not buttons of their own, so the click is aimed at the
    // middle of a segment's rectangle.
    QTest::mouseClick(switcher, Qt::LeftButton, {}, switcher->segmentRect(PlannerViewMode::month).center().toPoint());
    settle();
    EXPECT_EQ(screen->viewMode(), std::nullopt) << "the selected segment changes nothing";
    EXPECT_EQ(storedMode(), std::nullopt);
    QTest::mouseClick(switcher, Qt::LeftButton, {}, switcher->segmentRect(PlannerViewMode::week).center().toPoint());
    settle();
    EXPECT_EQ(screen->viewMode(), PlannerViewMode::week);
    EXPECT_EQ(screen->header()->switcher()->mode(), PlannerViewMode::week);
    m_window->resize(390, 800);
    settle();
    EXPECT_FALSE(screen->header()->switcher()->isVisible());
}

TEST_F(PlannerHeaderScreenTest, TheBackArrowIsOnlyOnTheCompactFormAndOnlyWithSomewhereToGo)
{
    // The route is taken by hand because openPlanner only uses go, and this test sets go against
    // push.
    m_window->resize(390, 800);
    settle();
    m_router.go(QStringLiteral("/planner"));
    settle();
    ASSERT_NE(planner(), nullptr);
    EXPECT_FALSE(planner()->header()->backButton()->isVisible());
    m_router.go(QStringLiteral("/"));
    settle();
    // Pushing puts the planner on top of the home page, which gives the arrow somewhere to return
    // to.
    m_router.push(QStringLiteral("/planner"));
    settle();
    PlannerScreen* screen = planner();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->header()->backButton()->isVisible());
    // The click goes to the button inside the back button widget, since that child is what takes
    // it.
    QTest::mouseClick(screen->header()->backButton()->findChild<QAbstractButton*>(), Qt::LeftButton);
    settle();
    EXPECT_EQ(m_router.currentLocation(), u"/");
}

} // namespace planner_header_test
