// The selected fill of the week strip and the week rail fades from the old day to the new one
// over its run: between the two looks mid-way, settled at the end, and a second pick mid-run
// starts from where the fill stands.
#include "planner_fixture.h"

#include "ui/screens/planner/week_rail.h"
#include "ui/screens/planner/week_strip.h"

#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace quillmere;
using namespace quillmere::test;

namespace week_marks_motion_test {

// Whether `x` lies between `a` and `b` on every channel and is clearly neither of them.
bool between(const QColor& a, const QColor& b, const QColor& x)
{
    const auto inRange = [](int from, int to, int value) {
        return value >= std::min(from, to) - 2 && value <= std::max(from, to) + 2;
    };
    const auto distance = [](const QColor& p, const QColor& q) {
        return std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue());
    };
    return inRange(a.red(), b.red(), x.red()) && inRange(a.green(), b.green(), x.green())
        && inRange(a.blue(), b.blue(), x.blue()) && distance(a, x) > 3 && distance(b, x) > 3;
}

class WeekMarksMotionTest : public PlannerTest {
protected:
    // One painted week view: where a day's fill shows (clear of its texts and dots), how a click
    // picks a day, and the run that moves the fill.
    struct View {
        const char* name;
        int windowWidth;
        int durationMs;
        std::function<QWidget*(PlannerScreen*)> widget;
        std::function<QRectF(QWidget*, int)> cell;
        std::function<QVariantAnimation*(QWidget*)> run;
    };

    static std::vector<View> views()
    {
        return {
            {"strip", 390, WeekStrip::kFillMs, [](PlannerScreen* s) -> QWidget* { return s->weekStrip(); },
                [](QWidget* w, int i) { return static_cast<WeekStrip*>(w)->cellRect(i); },
                [](QWidget* w) { return static_cast<WeekStrip*>(w)->fillMotion(); }},
            {"rail", 700, WeekRail::kMarkMs, [](PlannerScreen* s) -> QWidget* { return s->weekRail(); },
                [](QWidget* w, int i) { return static_cast<WeekRail*>(w)->rowRect(i); },
                [](QWidget* w) { return static_cast<WeekRail*>(w)->markMotion(); }},
        };
    }

    QColor fillAt(QWidget* view, const QRectF& cell) const
    {
        const QPoint spot(int(cell.left()) + 5, int(cell.center().y()));
        return m_window->grab(QRect(view->mapTo(m_window.get(), spot), QSize(1, 1))).toImage().pixelColor(0, 0);
    }

    // Holds the run at `ms`, so the real clock moves it no further.
    static void holdAt(QVariantAnimation* run, int ms)
    {
        if (run->state() == QAbstractAnimation::Running)
            run->pause();
        run->setCurrentTime(ms);
    }

    void click(QWidget* view, const QRectF& cell)
    {
        QTest::mouseClick(view, Qt::LeftButton, {}, cell.center().toPoint());
        settle();
    }
};

TEST_F(WeekMarksMotionTest, TheSelectedFillFadesToTheNewDayOverItsRunAndSettlesAtTheEnd)
{
    for (const View& v : views()) {
        SCOPED_TRACE(v.name);
        // Thursday selected, away from today (Monday), whose rail frame would share the spot.
        state().selectedDate().set(day(2025, 12, 18));
        PlannerScreen* screen = openPlanner(v.windowWidth);
        ASSERT_NE(screen, nullptr);
        QWidget* view = v.widget(screen);
        ASSERT_NE(view, nullptr);
        const QColor filled = fillAt(view, v.cell(view, 3));
        const QColor plain = fillAt(view, v.cell(view, 5));
        ASSERT_GT(std::abs(filled.red() - plain.red()) + std::abs(filled.green() - plain.green())
                + std::abs(filled.blue() - plain.blue()),
            6)
            << "the first look is drawn at once";

        click(view, v.cell(view, 5));
        ASSERT_EQ(screen->selectedDate(), day(2025, 12, 20));
        QVariantAnimation* run = v.run(view);
        ASSERT_EQ(run->duration(), v.durationMs);
        holdAt(run, v.durationMs / 2);
        EXPECT_TRUE(between(filled, plain, fillAt(view, v.cell(view, 3)))) << "the old day mid-way";
        EXPECT_TRUE(between(filled, plain, fillAt(view, v.cell(view, 5)))) << "the new day mid-way";

        run->setCurrentTime(v.durationMs);
        EXPECT_EQ(fillAt(view, v.cell(view, 3)), plain);
        EXPECT_EQ(fillAt(view, v.cell(view, 5)), filled);
    }
}

TEST_F(WeekMarksMotionTest, APickDuringARunStartsFromWhereTheFillStands)
{
    for (const View& v : views()) {
        SCOPED_TRACE(v.name);
        state().selectedDate().set(day(2025, 12, 18));
        PlannerScreen* screen = openPlanner(v.windowWidth);
        ASSERT_NE(screen, nullptr);
        QWidget* view = v.widget(screen);
        ASSERT_NE(view, nullptr);
        const QColor filled = fillAt(view, v.cell(view, 3));
        const QColor plain = fillAt(view, v.cell(view, 5));

        click(view, v.cell(view, 5));
        holdAt(v.run(view), v.durationMs / 2);
        click(view, v.cell(view, 6));
        ASSERT_EQ(screen->selectedDate(), day(2025, 12, 21));
        holdAt(v.run(view), 0);
        EXPECT_TRUE(between(filled, plain, fillAt(view, v.cell(view, 5))))
            << "the half-filled day fades out from half, without a jump";
        EXPECT_EQ(fillAt(view, v.cell(view, 6)), plain);

        v.run(view)->setCurrentTime(v.durationMs);
        EXPECT_EQ(fillAt(view, v.cell(view, 5)), plain);
        EXPECT_EQ(fillAt(view, v.cell(view, 6)), filled);
    }
}

} // namespace week_marks_motion_test
