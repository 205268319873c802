// What assistive tools see of the painted week strip: seven day buttons named by their whole
// date in the window's language, their selected state following the planner's selection, and a
// press that selects the day as a tap does.
#include "planner_fixture.h"

#include "l10n/localization_scope.h"
#include "ui/screens/planner/week_strip.h"

#include <QAccessible>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace week_strip_accessible_test {

// Reads the week strip the way a screen reader does, through Qt's accessibility interfaces and not
// through the widget's own methods. A test sets the selected day, opens the planner at phone width
// in week mode and takes the strip's interface, whose children 0 to 6 are Monday to Sunday. It
// then changes the language, the selection or the week and reads the same interfaces again, which
// must report the new values without being fetched anew.
class WeekStripAccessibleTest : public PlannerTest {
protected:
    // Returns null if the planner or its strip did not come up. Qt keeps ownership of the
    // interface, so callers must not delete it.
    QAccessibleInterface* openStrip()
    {
        storeMode(QStringLiteral("week"));
        PlannerScreen* screen = openPlanner(390);
        if (!screen || !screen->weekStrip())
            return nullptr;
        return QAccessible::queryAccessibleInterface(screen->weekStrip());
    }

    // One flag for each cell from Monday on, so a comparison with a whole list also catches a
    // second cell left selected.
    static QList<bool> selectedStates(QAccessibleInterface* strip)
    {
        QList<bool> out;
        for (int i = 0; i < strip->childCount(); ++i)
            out.append(strip->child(i)->state().selected);
        return out;
    }
};

TEST_F(WeekStripAccessibleTest, TheStripIsSevenDayButtonsNamedByTheirDateInTheWindowsLanguage)
{
    state().selectedDate().set(day(2025, 12, 17));
    QAccessibleInterface* strip = openStrip();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->childCount(), 7);
    for (int i = 0; i < 7; ++i) {
        QAccessibleInterface* cell = strip->child(i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Button);
        EXPECT_EQ(cell->childCount(), 0) << "its visible texts are not told apart";
        EXPECT_EQ(cell->parent(), strip);
        EXPECT_EQ(strip->indexOfChild(cell), i);
        EXPECT_EQ(strip->child(i), cell) << "a tool's reference stays the same cell";
        // Both rect() and childAt() work in screen coordinates, so the centre can be passed on
        // without mapping. It must lead back to the same cell.
        const QPoint middle = cell->rect().center();
        EXPECT_EQ(strip->childAt(middle.x(), middle.y()), cell);
    }

    const struct {
        const char* language;
        const char* monday;
        const char* sunday;
    } cases[] = {
        {"en", "Monday, December 15", "Sunday, December 21"},
        {"de", "Montag, 15. Dezember", "Sonntag, 21. Dezember"},
    };
    // The language changes while the strip is open, so names kept from the first reading would
    // fail here. The two ends of the week are checked, 15 and 21 December.
    auto* scope = m_window->findChild<LocalizationScope*>();
    ASSERT_NE(scope, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(scope->setLocale(AppLocale(QString::fromLatin1(c.language))));
        EXPECT_EQ(strip->child(0)->text(QAccessible::Name), QString::fromUtf8(c.monday));
        EXPECT_EQ(strip->child(6)->text(QAccessible::Name), QString::fromUtf8(c.sunday));
    }
}

TEST_F(WeekStripAccessibleTest, ThePressSelectsTheDayAndTheSelectedStateFollowsTheSelection)
{
    state().selectedDate().set(day(2025, 12, 17));
    QAccessibleInterface* strip = openStrip();
    ASSERT_NE(strip, nullptr);
    // 17 December is a Wednesday, the third cell.
    EXPECT_EQ(selectedStates(strip), (QList<bool> {false, false, true, false, false, false, false}));
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(strip->child(i)->state().selectable);

    // Cell 4 is Friday the 19th. The press goes through the action interface, so no mouse event
    // takes part.
    QAccessibleActionInterface* press = strip->child(4)->actionInterface();
    ASSERT_NE(press, nullptr);
    ASSERT_TRUE(press->actionNames().contains(QAccessibleActionInterface::pressAction()));
    press->doAction(QAccessibleActionInterface::pressAction());
    settle();

    EXPECT_EQ(planner()->selectedDate(), day(2025, 12, 19));
    EXPECT_EQ(selectedStates(strip), (QList<bool> {false, false, false, false, true, false, false}));

    // A selection made elsewhere (the calendar, the home screen) shows too.
    state().selectedDate().set(day(2025, 12, 15));
    settle();
    EXPECT_EQ(selectedStates(strip), (QList<bool> {true, false, false, false, false, false, false}));
}

TEST_F(WeekStripAccessibleTest, AnotherWeekRenamesTheCellsAndLeavesNoneSelectedOutsideIt)
{
    state().selectedDate().set(day(2025, 12, 17));
    QAccessibleInterface* strip = openStrip();
    ASSERT_NE(strip, nullptr);
    QAccessibleInterface* monday = strip->child(0);
    // A fast leftward swipe: the strip shows the next week, the selected day stays.
    planner()->weekStrip()->finishDrag(QPointF(300, 30), QPointF(100, 30), 100);
    settle();
    // A cell stands for a position in the week and not for a date: the Monday a tool already holds
    // is kept and now reads 22 December.
    EXPECT_EQ(strip->child(0), monday);
    EXPECT_EQ(monday->text(QAccessible::Name), u"Monday, December 22");
    // The selected 17th lies outside the week of 22 to 28 December, so no cell may claim it.
    EXPECT_EQ(selectedStates(strip), QList<bool>(7, false));
}

} // namespace week_strip_accessible_test
