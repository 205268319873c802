/*
 * Drives the add-to-meal-plan sheet through its chips, buttons and pickers over a test database,
 * and checks both what it shows and which rows it writes. The fixture sets the local zone first;
 * each test then builds a MealSheet, which sets the database clock to a given local time, so
 * Today, Tomorrow and the weekend follow from that moment and not from the machine's clock.
 * Opening a picker and writing a meal finish through the event loop, so the tests settle or wait
 * before they look. The snackbar is reached through static calls and outlives a sheet, so tests
 * that raise one dismiss it.
 */
#include "ui/widgets/add_to_meal_plan_dialogue/add_to_meal_plan_sheet.h"

#include "database/meal_plan_dao.h"
#include "support/await_task.h"
#include "support/param_name.h"
#include "support/scoped_local_zone.h"
#include "support/screenshot.h"
#include "support/test_database.h"
#include "support/themed_window.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/date_time_pickers/date_picker_sheet.h"
#include "ui/widgets/date_time_pickers/time_picker_sheet.h"
#include "ui/widgets/progress_ring.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

namespace quillmere {
namespace add_to_meal_plan_sheet_test {

// The sheet over a real database, with the clock at a local time of Berlin.
class MealSheet {
public:
    // The time comes as a function and is called only here, after the fixture has set the zone, so
    // the local time is read in Berlin. The clock is set before the sheet opens because the sheet
    // takes its idea of today from it.
    explicit MealSheet(QDateTime (*now)(), std::optional<QString> courseId = QStringLiteral("main"),
        Brightness brightness = Brightness::light, QSize size = {1000, 800})
        : window(test::themedWindow(size, brightness))
    {
        database.open();
        nowLocal = now();
        database.clock().setMs(nowLocal.toMSecsSinceEpoch());
        showAddToMealPlanSheet(window.get(), {&dao, &database.db().idStamps(), &database.clock()},
            QStringLiteral("recipe_7"), QStringLiteral("Lemon Tart with a Very Long Title That Wraps Onto Lines"),
            courseId);
        // Stays null when no sheet opened, which the first test checks before using it.
        sheet = window->findChild<AddToMealPlanSheet*>();
    }

    // The range is wide enough to hold every date these tests use, so the result is all the meals
    // in the table and a stray extra row is noticed.
    QList<MealPlan> rows()
    {
        return test::await(dao.getMealPlansInRange(QDateTime(QDate(2000, 1, 1), QTime(0, 0)),
            QDateTime(QDate(2100, 1, 1), QTime(0, 0))));
    }
    // A finished sheet is hidden at once and deleted later.
    template <typename Content>
    Content* shown() const
    {
        for (Content* content : window->findChildren<Content*>())
            if (content->isVisible())
                return content;
        return nullptr;
    }
    // A hidden sheet counts as closed even before it is deleted. Once this is true, the sheet
    // pointer may dangle and must not be used any more.
    bool closed() const { return shown<AddToMealPlanSheet>() == nullptr; }
    template <typename Picker>
    Picker* picker() const
    {
        // The picker opens through the event loop, so pending events run before it is searched
        // for.
        test::settle();
        return shown<Picker>();
    }
    void pickTime(QTime time)
    {
        QTest::mouseClick(sheet->timeChip(), Qt::LeftButton);
        auto* timePicker = picker<TimePickerSheet>();
        // A fatal assertion inside a helper leaves only the helper. The test goes on with the old
        // time, and its later checks then fail too.
        ASSERT_NE(timePicker, nullptr);
        timePicker->timeEdit()->setTime(time);
        QTest::mouseClick(timePicker->okButton(), Qt::LeftButton);
        test::settle();
    }

    // The order of these members matters. The dao is built from the database, so the database
    // comes first. The window comes after both and is destroyed before them, so the sheet inside
    // it never outlives what it works on.
    test::TestDatabase database;
    MealPlanDao dao{database.db()};
    std::unique_ptr<QWidget> window;
    QDateTime nowLocal;
    AddToMealPlanSheet* sheet = nullptr;
};

// The zone comes first: every local time below is read in it.
class AddToMealPlanSheetTest : public testing::Test {
protected:
    test::ScopedLocalZone m_zone{"Europe/Berlin"};
};

QDateTime wednesdayMorning()
{
    return QDateTime(QDate(2026, 12, 16), QTime(9, 41));
}

// The evening before the spring change: 24 hours later is already two dates on.
QDateTime saturdayBeforeSpringChange()
{
    return QDateTime(QDate(2026, 3, 28), QTime(23, 30));
}

struct CourseCase {
    const char* name;
    std::optional<QString> courseId;
    QString mealType;
    QString time;
};

class AddToMealPlanSheetCourse : public AddToMealPlanSheetTest, public testing::WithParamInterface<CourseCase> {};

TEST_P(AddToMealPlanSheetCourse, OpensOnTheCoursesMealAndItsTimeForToday)
{
    MealSheet s(wednesdayMorning, GetParam().courseId);
    ASSERT_NE(s.sheet, nullptr);
    EXPECT_EQ(s.sheet->choices().mealType(), GetParam().mealType);
    EXPECT_EQ(s.sheet->timeText(), GetParam().time);
    // Goes over every offered chip, so the right one must be checked and all the others must not
    // be.
    for (const QString& type : MealPlanChoices::offeredMealTypes())
        EXPECT_EQ(s.sheet->mealChip(type)->isChecked(), type == GetParam().mealType) << type.toStdString();
    EXPECT_EQ(s.sheet->dateText(), "Today");
    EXPECT_TRUE(s.sheet->todayButton()->property("marked").toBool());
    EXPECT_FALSE(s.sheet->tomorrowButton()->property("marked").toBool());
}

// Ids that are not built in, and a missing id, fall back to Dinner at 6:00 PM. The match is case
// sensitive: "Dessert" with a capital is treated as an unknown course.
INSTANTIATE_TEST_SUITE_P(AddToMealPlanSheet, AddToMealPlanSheetCourse,
    testing::Values(CourseCase {"Brunch", u"brunch"_qs, "Lunch", "12:00 PM"},
        CourseCase {"Beverage", u"beverage"_qs, "Snack", "3:00 PM"},
        CourseCase {"Breakfast", u"breakfast"_qs, "Breakfast", "8:00 AM"},
        CourseCase {"CustomCourse", u"custom_course_1712"_qs, "Dinner", "6:00 PM"},
        CourseCase {"CapitalisedDessertIsNotBuiltIn", u"Dessert"_qs, "Dinner", "6:00 PM"},
        CourseCase {"NoCourse", std::nullopt, "Dinner", "6:00 PM"}),
    test::ParamName());

TEST_F(AddToMealPlanSheetTest, AMealMovesTheTimeUntilTheUserPicksOneByHand)
{
    MealSheet s(wednesdayMorning, std::nullopt);
    QTest::mouseClick(s.sheet->mealChip("Dessert"), Qt::LeftButton);
    EXPECT_EQ(s.sheet->timeText(), "7:30 PM");
    EXPECT_TRUE(s.sheet->mealChip("Dessert")->isChecked());
    EXPECT_FALSE(s.sheet->mealChip("Dinner")->isChecked());
    s.pickTime(QTime(20, 15));
    EXPECT_EQ(s.sheet->timeText(), "8:15 PM");
    // Breakfast, Snack and Dinner open at 8:00 AM, 3:00 PM and 6:00 PM, so any of them still
    // moving the time would show here.
    for (const char* type : {"Breakfast", "Snack", "Dinner"}) {
        QTest::mouseClick(s.sheet->mealChip(type), Qt::LeftButton);
        EXPECT_EQ(s.sheet->timeText(), "8:15 PM") << type;
    }
    // A cancelled time picker changes nothing.
    QTest::mouseClick(s.sheet->timeChip(), Qt::LeftButton);
    auto* timePicker = s.picker<TimePickerSheet>();
    ASSERT_NE(timePicker, nullptr);
    timePicker->timeEdit()->setTime(QTime(6, 5));
    QTest::mouseClick(timePicker->cancelButton(), Qt::LeftButton);
    test::settle();
    // The picker held 6:05 when it was cancelled, so 20:15 shows that its value was dropped.
    EXPECT_EQ(s.sheet->choices().time(), QTime(20, 15));
}

TEST_F(AddToMealPlanSheetTest, TheDateFieldNamesTodayTomorrowElseTheWeekdayAndShortMonth)
{
    MealSheet s(saturdayBeforeSpringChange);
    struct Case {
        QDate day;
        QString text;
    };
    // All days lie inside the picker's range: 26 February is exactly 30 days before 28 March. The
    // text carries no year, so 1 March 2027 reads like a day of the current one.
    const Case cases[] = {{QDate(2026, 3, 28), "Today"}, {QDate(2026, 3, 29), "Tomorrow"},
        {QDate(2026, 3, 30), "Monday, Mar 30"}, {QDate(2026, 2, 26), "Thursday, Feb 26"},
        {QDate(2027, 3, 1), "Monday, Mar 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QTest::mouseClick(s.sheet->dateField(), Qt::LeftButton);
        auto* datePicker = s.picker<DatePickerSheet>();
        ASSERT_NE(datePicker, nullptr);
        datePicker->calendar()->setSelectedDate(c.day);
        QTest::mouseClick(datePicker->okButton(), Qt::LeftButton);
        test::settle();
        EXPECT_EQ(s.sheet->choices().chosenDate(), c.day);
        EXPECT_EQ(s.sheet->dateText(), c.text);
    }
}

TEST_F(AddToMealPlanSheetTest, TheDatePickerOffersThirtyDaysBackToAYearAheadAndCancelKeepsTheDay)
{
    MealSheet s(wednesdayMorning);
    const QDate today = s.nowLocal.date();
    struct Case {
        const char* name;
        QDate asked;
        QDate chosen;
    };
    // The calendar moves a date outside its limits to the nearest limit. Asking for 31 days back
    // therefore chooses 30 days back, and 366 ahead becomes 365.
    const Case cases[] = {{"earlier than 30 days back", today.addDays(-31), today.addDays(-30)},
        {"30 days back", today.addDays(-30), today.addDays(-30)},
        {"365 days ahead", today.addDays(365), today.addDays(365)},
        {"later than 365 days ahead", today.addDays(366), today.addDays(365)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(s.sheet->dateField(), Qt::LeftButton);
        auto* datePicker = s.picker<DatePickerSheet>();
        ASSERT_NE(datePicker, nullptr);
        EXPECT_EQ(datePicker->calendar()->minimumDate(), today.addDays(-30));
        EXPECT_EQ(datePicker->calendar()->maximumDate(), today.addDays(365));
        datePicker->calendar()->setSelectedDate(c.asked);
        QTest::mouseClick(datePicker->okButton(), Qt::LeftButton);
        test::settle();
        EXPECT_EQ(s.sheet->choices().chosenDate(), c.chosen);
    }
    const QDate before = s.sheet->choices().chosenDate();
    for (const char* way : {"cancel", "escape"}) {
        SCOPED_TRACE(way);
        QTest::mouseClick(s.sheet->dateField(), Qt::LeftButton);
        auto* datePicker = s.picker<DatePickerSheet>();
        ASSERT_NE(datePicker, nullptr);
        EXPECT_EQ(datePicker->calendar()->selectedDate(), before) << "opens on the chosen day";
        // The day chosen so far is a year ahead, left by the last case above. Selecting today
        // gives the picker something to throw away, so a dismissal that still applied the
        // selection would be caught.
        datePicker->calendar()->setSelectedDate(today);
        if (QString::fromLatin1(way) == "cancel")
            QTest::mouseClick(datePicker->cancelButton(), Qt::LeftButton);
        else
            QTest::keyClick(AdaptiveSheet::of(datePicker), Qt::Key_Escape);
        test::settle();
        EXPECT_EQ(s.sheet->choices().chosenDate(), before);
        EXPECT_FALSE(s.closed()) << "only the picker closed";
    }
}

// The weekend button from each day of two weeks that hold a daylight-saving Sunday, with
// today chosen and with tomorrow chosen; Tomorrow itself is the next calendar date.
QDate firstSaturdayAfter(QDate day)
{
    // Starts one day later, so a Saturday gives the Saturday after it: 28 March leads to 4 April.
    // Counting calendar dates and not hours keeps the clock changes out of it.
    QDate next = day.addDays(1);
    while (next.dayOfWeek() != Qt::Saturday)
        next = next.addDays(1);
    return next;
}

// States the button's rule apart from the sheet's own code. From a chosen Saturday it goes on to
// Sunday, from a chosen Sunday to a later weekend counted from today, and from a weekday to the
// coming Saturday. With today Saturday 28 March, the first click gives Sunday 29 March and the
// second 28 March plus 7 days, which is 4 April.
QDate expectedWeekend(QDate chosen, QDate today)
{
    if (chosen.dayOfWeek() == Qt::Saturday)
        return chosen.addDays(1);
    if (chosen.dayOfWeek() == Qt::Sunday)
        return (today.dayOfWeek() == Qt::Saturday ? today : firstSaturdayAfter(today)).addDays(7);
    return firstSaturdayAfter(today);
}

// MealSheet takes a plain function pointer, which cannot carry a captured value, so the loop below
// passes its day through this variable. It has to be set before each sheet is built.
QDateTime s_now;
QDateTime fixedNow()
{
    return s_now;
}

TEST_F(AddToMealPlanSheetTest, WeekendAndTomorrowFromEveryDayOfTwoWeeksAroundTheChangesOfTime)
{
    for (const QDate monday : {QDate(2026, 3, 23), QDate(2026, 10, 19)}) {
        for (int offset = 0; offset < 14; ++offset) {
            const QDate today = monday.addDays(offset);
            SCOPED_TRACE(today.toString(Qt::ISODate).toStdString());
            // So late in the evening a day counted as 24 hours goes wrong: from 23:30 on 28 March
            // it ends at 00:30 on 30 March, past the whole of the 29th.
            s_now = QDateTime(today, QTime(23, 30));
            MealSheet s(fixedNow);
            // The sheet opens on today, so the weekend button is already marked when today is a
            // Saturday (6) or a Sunday (7).
            EXPECT_EQ(s.sheet->weekendButton()->property("marked").toBool(), today.dayOfWeek() >= 6);
            QTest::mouseClick(s.sheet->weekendButton(), Qt::LeftButton);
            EXPECT_EQ(s.sheet->choices().chosenDate(), expectedWeekend(today, today));
            EXPECT_TRUE(s.sheet->weekendButton()->property("marked").toBool());
            EXPECT_FALSE(s.sheet->todayButton()->property("marked").toBool());

            QTest::mouseClick(s.sheet->tomorrowButton(), Qt::LeftButton);
            EXPECT_EQ(s.sheet->choices().chosenDate(), today.addDays(1));
            EXPECT_EQ(s.sheet->dateText(), "Tomorrow");
            EXPECT_TRUE(s.sheet->tomorrowButton()->property("marked").toBool());
            QTest::mouseClick(s.sheet->weekendButton(), Qt::LeftButton);
            // Tomorrow is the chosen day now, so the result can differ from the first click. On
            // Friday 27 March the first click gives Saturday 28, but from tomorrow, the Saturday,
            // it gives Sunday 29.
            EXPECT_EQ(s.sheet->choices().chosenDate(), expectedWeekend(today.addDays(1), today));
            QTest::mouseClick(s.sheet->todayButton(), Qt::LeftButton);
            EXPECT_EQ(s.sheet->choices().chosenDate(), today);
            EXPECT_EQ(s.sheet->dateText(), "Today");
        }
    }
}

TEST_F(AddToMealPlanSheetTest, AddingWritesOneMealAtTheDaysMidnightAndTheChosenTimeThenCloses)
{
    struct Case {
        const char* name;
        std::function<void(MealSheet&)> choose;
        QDate day;
        QTime time;
        QString mealType;
        QString toast;
    };
    const Case cases[] = {
        {"today at the type's time", [](MealSheet&) {}, QDate(2026, 3, 28), QTime(15, 0), "Snack",
            "Added to Snack on Today"},
        {"tomorrow, the day the clocks go forward, at a picked time",
            [](MealSheet& s) {
                // The time is picked before the meal, so the row also shows that Dessert did not
                // put its own 7:30 PM over the chosen 20:15.
                QTest::mouseClick(s.sheet->tomorrowButton(), Qt::LeftButton);
                s.pickTime(QTime(20, 15));
                QTest::mouseClick(s.sheet->mealChip("Dessert"), Qt::LeftButton);
            },
            QDate(2026, 3, 29), QTime(20, 15), "Dessert", "Added to Dessert on Tomorrow"},
        {"the weekend after next",
            [](MealSheet& s) {
                // Today is a Saturday, so the first click goes to Sunday 29 March and the second
                // to Saturday 4 April.
                QTest::mouseClick(s.sheet->weekendButton(), Qt::LeftButton);
                QTest::mouseClick(s.sheet->weekendButton(), Qt::LeftButton);
            },
            QDate(2026, 4, 4), QTime(15, 0), "Snack", "Added to Snack on Saturday, Apr 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MealSheet s(saturdayBeforeSpringChange, u"snack"_qs);
        c.choose(s);
        // The meal's id is made from the clock's milliseconds, so they are read before the click.
        const qint64 ms = s.database.clock().nowMs();
        QTest::mouseClick(s.sheet->addButton(), Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return s.closed(); }));
        const QList<MealPlan> rows = s.rows();
        ASSERT_EQ(rows.size(), 1);
        const MealPlan& meal = rows.first();
        EXPECT_EQ(meal.id, "meal_" + QString::number(ms));
        // The two fields hold the day's local midnight and the chosen wall-clock time on that day.
        // On 29 March they are only 19 hours 15 minutes apart for 20:15, so adding 20:15 to
        // midnight as elapsed time would store 21:15.
        EXPECT_EQ(meal.date, QDateTime(c.day, QTime(0, 0)));
        EXPECT_EQ(meal.time, QDateTime(c.day, c.time));
        EXPECT_EQ(meal.mealType, c.mealType);
        EXPECT_EQ(meal.recipeId, QStringLiteral("recipe_7"));
        EXPECT_FALSE(meal.name || meal.customMeal || meal.notes || meal.cardColor);
        EXPECT_FALSE(meal.alertEnabled || meal.alertSent);
        ASSERT_NE(AppSnackbar::current(), nullptr);
        EXPECT_EQ(AppSnackbar::current()->message(), c.toast);
        // Without this the next case could find this message and take it for its own.
        AppSnackbar::dismiss();
        test::settle();
    }
}

TEST_F(AddToMealPlanSheetTest, ADoubleClickOnAddWritesOneMeal)
{
    MealSheet s(wednesdayMorning);
    QTest::mouseClick(s.sheet->addButton(), Qt::LeftButton);
    // The write has not finished yet at this point, so the sheet must already show that it is busy
    // and refuse a second one.
    EXPECT_TRUE(s.sheet->isAdding());
    EXPECT_FALSE(s.sheet->addButton()->isEnabled());
    EXPECT_TRUE(s.sheet->spinner()->isVisibleTo(s.sheet));
    EXPECT_TRUE(s.sheet->addButton()->findChildren<QLabel*>().last()->text() == "Adding...");
    QTest::mouseClick(s.sheet->addButton(), Qt::LeftButton);
    // Tries the button without the mouse as well. Qt ignores click() on a disabled button, so
    // disabling it before the write ends is what stops both attempts.
    s.sheet->addButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return s.closed(); }));
    // Gives a second write, had one been started, time to reach the table before the rows are
    // counted.
    test::settle();
    EXPECT_EQ(s.rows().size(), 1);
    AppSnackbar::dismiss();
    test::settle();
}

TEST_F(AddToMealPlanSheetTest, AFailedWriteKeepsTheSheetAndItsChoicesAndSaysWhy)
{
    MealSheet s(wednesdayMorning);
    // The trigger makes the database itself refuse the insert, so the failure comes back along the
    // real write path. Its own text, 'the planner is full', does not reach the user: the message
    // below is a general one.
    s.database.raw().exec("CREATE TRIGGER refuse_meals BEFORE INSERT ON meal_plans "
                          "BEGIN SELECT RAISE(ABORT, 'the planner is full'); END;");
    QTest::mouseClick(s.sheet->tomorrowButton(), Qt::LeftButton);
    QTest::mouseClick(s.sheet->mealChip("Appetizer"), Qt::LeftButton);
    s.pickTime(QTime(17, 45));
    QTest::mouseClick(s.sheet->addButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([] { return AppSnackbar::current() != nullptr; }));
    test::settle();
    EXPECT_EQ(AppSnackbar::current()->message(), "Error: This change was refused, so nothing was saved.");
    // Fatal, because the checks that follow use the sheet pointer, which is only valid while the
    // sheet is open.
    ASSERT_FALSE(s.closed());
    EXPECT_FALSE(s.sheet->isAdding());
    EXPECT_TRUE(s.sheet->addButton()->isEnabled());
    EXPECT_FALSE(s.sheet->spinner()->isVisibleTo(s.sheet));
    EXPECT_EQ(s.sheet->choices().chosenDate(), s.nowLocal.date().addDays(1));
    EXPECT_EQ(s.sheet->choices().mealType(), "Appetizer");
    EXPECT_EQ(s.sheet->choices().time(), QTime(17, 45));
    EXPECT_TRUE(s.rows().isEmpty());

    // The user tries again once the cause is gone.
    s.database.raw().exec("DROP TRIGGER refuse_meals;");
    // Nothing is entered again: the second try has to work from the choices the sheet kept, and
    // the refused first try must not leave a row beside it.
    QTest::mouseClick(s.sheet->addButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return s.closed(); }));
    ASSERT_EQ(s.rows().size(), 1);
    EXPECT_EQ(s.rows().first().mealType, "Appetizer");
    AppSnackbar::dismiss();
    test::settle();
}

TEST_F(AddToMealPlanSheetTest, CloseEscapeAndAClickBesideItWriteNothing)
{
    // Escape and the click beside the sheet go to the AdaptiveSheet around the content, not to the
    // content itself. The point 5,5 is in its corner, away from the panel.
    const std::function<void(MealSheet&)> ways[] = {
        [](MealSheet& s) { QTest::mouseClick(s.sheet->closeButton(), Qt::LeftButton); },
        [](MealSheet& s) { QTest::keyClick(AdaptiveSheet::of(s.sheet), Qt::Key_Escape); },
        [](MealSheet& s) { QTest::mouseClick(AdaptiveSheet::of(s.sheet), Qt::LeftButton, {}, QPoint(5, 5)); },
    };
    for (const auto& dismiss : ways) {
        MealSheet s(wednesdayMorning);
        dismiss(s);
        ASSERT_TRUE(test::waitUntil([&] { return s.closed(); }));
        EXPECT_TRUE(s.rows().isEmpty());
        // No message may appear when nothing was added. This also relies on earlier tests having
        // dismissed theirs.
        EXPECT_EQ(AppSnackbar::current(), nullptr);
    }
}

TEST_F(AddToMealPlanSheetTest, ScreenshotsInLightAndDark)
{
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        const QString theme = brightness == Brightness::light ? "light" : "dark";
        {
            // Each sheet has a block of its own, so its window and database are gone before the
            // next one opens.
            MealSheet s(wednesdayMorning, u"dessert"_qs, brightness);
            QTest::mouseClick(s.sheet->weekendButton(), Qt::LeftButton);
            // The picture is not compared with a stored one: the check only asks that saving
            // returned something.
            EXPECT_FALSE(test::saveScreenshot(s.window.get(), "meal_plan_sheet_" + theme).isEmpty());
        }
        {
            // A window 520 px wide is narrow enough for the bottom-sheet form, which is checked
            // first so that the picture shows the intended layout.
            MealSheet s(wednesdayMorning, u"brunch"_qs, brightness, {520, 860});
            EXPECT_EQ(AdaptiveSheet::of(s.sheet)->form(), SheetForm::BottomSheet);
            EXPECT_FALSE(test::saveScreenshot(s.window.get(), "meal_plan_sheet_narrow_" + theme).isEmpty());
        }
    }
}

} // namespace add_to_meal_plan_sheet_test
} // namespace quillmere
