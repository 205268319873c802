// Pictures of the planner, light and dark, at phone, rail and desktop widths: the month with a
// day that overflows, the week grid, the rail, the strip, the calendar sheet and more options;
// the day timeline with its reveal and a selection, the add-meal and edit-meal sheets and the
// pickers.
// Written under build/screenshots for a person to look at.
#include "planner_fixture.h"

#include "support/screenshot.h"
#include "ui/screens/planner/day_timeline.h"
#include "ui/screens/planner/meal_block.h"
#include "ui/screens/planner/meal_type_picker_sheet.h"
#include "ui/screens/planner/recipe_picker_sheet.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/date_time_pickers/date_picker_sheet.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace planner_screenshots_test {

// Fills a library with five weeks of meals, opens the planner on 17 December and saves pictures of
// it, looping over both themes and three widths. One test walks the stored view modes, then the
// calendar and options sheets; the other keeps to the timeline and goes through a selection, the
// two meal sheets and the pickers. The checks are few: that a screen or sheet came up and that a
// picture was written. Planner state carries over between turns of the loops, so a sheet or
// selection is ended before the next subject is shot.
class PlannerScreenshots : public PlannerTest {
protected:
    // Plans 1 December to 4 January, five whole weeks from a Monday. The counter n runs on across
    // the days and also picks recipe, type and colour, so changing how many meals a day gets
    // shifts the ids after it. The days before the 17th hold 24 meals, which makes that day's ids
    // m24 to m29; the selection pictures rely on this.
    void fill()
    {
        const char* const titles[] = {"Lemon Risotto", "[Weeknight] Green Curry", "Shakshuka", "Miso Ramen with a Very Long Name Indeed"};
        for (int i = 0; i < 4; ++i)
            addRecipe(QStringLiteral("r%1").arg(i), QString::fromUtf8(titles[i]));
        const char* const types[] = {"Breakfast", "Lunch", "Dinner", "Snack", "Dessert", "Brunch"};
        const char* const colours[] = {"auto", "rot:150", "custom:FF7A5AF8", ""};
        int n = 0;
        for (int d = 0; d < 35; ++d) {
            const QDate date = QDate(2025, 12, 1).addDays(d);
            // The 17th gets six meals; otherwise a day with d % 4 == 3 stays empty and the rest
            // get one to three. For d = 5 that is 1 + 5 % 3 = 3 meals, for d = 7 none.
            const int meals = date == QDate(2025, 12, 17) ? 6 : d % 4 == 3 ? 0 : 1 + d % 3;
            for (int m = 0; m < meals; ++m, ++n) {
                // One meal in five has no recipe: n = 4, 9, 14 and so on, thus m24 and m29 on the
                // 17th.
                const bool custom = n % 5 == 4;
                // Times step by three hours from 8:00, so the sixth meal falls at 23:00; a seventh
                // would ask for hour 26, which is no valid QTime.
                plan(QStringLiteral("m%1").arg(n), date.startOfDay(),
                    custom ? std::nullopt : std::optional<QString>(QStringLiteral("r%1").arg(n % 4)),
                    QString::fromLatin1(types[(n + m) % 6]), QDateTime(date, QTime(8 + 3 * m, 0)),
                    custom ? std::optional<QString>(QStringLiteral("Takeout")) : std::nullopt);
                if (*colours[n % 4])
                    await(dao().updateMealPlanCardColor(QStringLiteral("m%1").arg(n), QString::fromLatin1(colours[n % 4])));
            }
        }
    }

    void shoot(const QString& name)
    {
        settle();
        // Gives changes driven by timers some real time to run before the grab.
        QTest::qWait(120);
        EXPECT_FALSE(saveScreenshot(m_window.get(), name).isEmpty());
    }
};

TEST_F(PlannerScreenshots, LightAndDarkAtPhoneRailAndDesktopWidths)
{
    fill();
    state().selectedDate().set(day(2025, 12, 17));
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        const QString modeName = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        apply(AppColorTheme::quillmere, mode);
        for (const auto& [width, modes] : {std::pair{1280, QStringList{"month", "week", "day"}},
                 std::pair{700, QStringList{"month", "week"}}, std::pair{390, QStringList{"week"}}}) {
            for (const QString& viewMode : modes) {
                SCOPED_TRACE((viewMode + modeName).toStdString());
                storeMode(viewMode);
                PlannerScreen* screen = openPlanner(width, 860);
                ASSERT_NE(screen, nullptr);
                shoot(QStringLiteral("planner_%1_%2_%3").arg(viewMode).arg(width).arg(modeName));
            }
            // The two sheets open over the mode the loop ended on: day at 1280, week at 700 and
            // 390.
            PlannerScreen* screen = planner();
            AdaptiveSheet* calendar = screen->showFullCalendar();
            ASSERT_NE(calendar, nullptr);
            shoot(QStringLiteral("planner_calendar_%1_%2").arg(width).arg(modeName));
            calendar->finish();
            settle();
            AdaptiveSheet* more = screen->showMoreOptions();
            ASSERT_NE(more, nullptr);
            shoot(QStringLiteral("planner_more_%1_%2").arg(width).arg(modeName));
            more->finish();
            settle();
        }
    }
}

TEST_F(PlannerScreenshots, TheTimelineTheSheetsAndThePickers)
{
    fill();
    state().selectedDate().set(day(2025, 12, 17));
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        const QString modeName = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        apply(AppColorTheme::quillmere, mode);
        for (const int width : {390, 700, 1280}) {
            SCOPED_TRACE((QString::number(width) + modeName).toStdString());
            // At 700 it is the week mode that brings the timeline, next to the rail.
            storeMode(width == 700 ? QStringLiteral("week") : QStringLiteral("day"));
            PlannerScreen* screen = openPlanner(width, 860);
            ASSERT_NE(screen, nullptr);
            // Waits for the six meals of the 17th, since blocks()[1] below needs them loaded.
            ASSERT_TRUE(waitUntil([&] { return screen->timeline() && screen->timeline()->blocks().size() == 6; }));
            const QString suffix = QStringLiteral("%1_%2").arg(width).arg(modeName);
            shoot(QStringLiteral("planner_timeline_") + suffix);
            // The 11:00 and 17:00 meals of the 17th.
            state().addToSelection(QStringLiteral("m25"));
            state().addToSelection(QStringLiteral("m27"));
            shoot(QStringLiteral("planner_selection_") + suffix);
            state().clearSelection();
            AdaptiveSheet* add = screen->showAddMeal(day(2025, 12, 17), QTime(14, 0));
            ASSERT_NE(add, nullptr);
            shoot(QStringLiteral("planner_add_meal_") + suffix);
            add->finish();
            settle();
            AdaptiveSheet* edit = screen->showEditMeal(screen->timeline()->blocks()[1]->meal());
            ASSERT_NE(edit, nullptr);
            shoot(QStringLiteral("planner_edit_meal_") + suffix);
            // The pick stays pending while its sheet is pictured, and is awaited at the end of the
            // turn, once the sheet has been closed without a choice.
            auto types = pickMealType(screen);
            shoot(QStringLiteral("planner_type_picker_") + suffix);
            if (auto* picker = m_window->findChild<MealTypePickerSheet*>())
                AdaptiveSheet::of(picker)->finish();
            settle();
            auto recipes = pickRecipe(screen, m_context.get());
            shoot(QStringLiteral("planner_recipe_picker_") + suffix);
            if (auto* picker = m_window->findChild<RecipePickerSheet*>())
                AdaptiveSheet::of(picker)->finish();
            settle();
            auto date = pickDate(screen, QDate(2025, 12, 17), QDate(2024, 1, 1), QDate(2028, 1, 1));
            shoot(QStringLiteral("planner_date_picker_") + suffix);
            if (auto* picker = m_window->findChild<DatePickerSheet*>())
                picker->cancelButton()->click();
            edit->finish();
            settle();
            await(std::move(types));
            await(std::move(recipes));
            await(std::move(date));
        }
    }
}

} // namespace planner_screenshots_test
