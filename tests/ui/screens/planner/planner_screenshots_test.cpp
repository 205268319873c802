// Pictures of the planner, light and dark, at phone, rail and desktop widths: the month with a
// day that overflows, the week grid, the rail, the strip, the calendar sheet and more options.
// Written under build/screenshots for a person to look at.
#include "planner_fixture.h"

#include "support/screenshot.h"
#include "ui/widgets/adaptive_sheet.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace planner_screenshots_test {

class PlannerScreenshots : public PlannerTest {
protected:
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
            const int meals = date == QDate(2025, 12, 17) ? 6 : d % 4 == 3 ? 0 : 1 + d % 3;
            for (int m = 0; m < meals; ++m, ++n) {
                const bool custom = n % 5 == 4;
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

} // namespace planner_screenshots_test
