// The recipe's action bar in its two forms and the conversion sheet.
#include <gtest/gtest.h>

#include "../../theme_fixture.h"
#include "support/screenshot.h"
#include "support/test_database.h"
#include "ui/screens/recipe/recipe_action_bar.h"
#include "ui/screens/recipe/unit_conversion_sheet.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/touch_row.h"
#include "utils/responsive.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace quillmere;
using namespace quillmere::test;

namespace recipe_action_bar_test {

// Fixture that puts one action bar in its own window and records what the bar reports. showAt
// builds window and bar, openSheet clicks the third button and digs out the conversion sheet, and
// sheetGone waits until the sheet is destroyed. The bar's callbacks only write to the fixture's
// counters and to chosen and conversion, so a test reads results there. The bar does not follow a
// changed conversion by itself: a test calls showAt again to see the new state.
class RecipeActionBar : public ThemedTest {
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        apply(AppColorTheme::quillmere, ThemeMode::light);
    }

    // A window of that width holding a bar for the screen's mode; the bar is remade on every
    // change, as the screen rebuilds it.
    void showAt(int width, UnitConversion mode)
    {
        conversion = mode;
        // Assigning the new window destroys the previous one together with its child bar, so
        // pointers taken from an earlier showAt must not be used after this call.
        window = std::make_unique<QWidget>();
        window->resize(width, 640);
        auto* column = new QVBoxLayout(window.get());
        bar = new quillmere::RecipeActionBar(mode,
            {[this](UnitConversion next) {
                 chosen.append(next);
                 conversion = next;
             },
                [this] { ++mealPlans; }, [this] { ++groceries; }},
            Responsive::useExpandedSidebar({double(width), 640, {}}), window.get());
        column->addWidget(bar);
        column->addStretch(1);
        window->show();
    }

    UnitConversionSheet* openSheet()
    {
        // Index 2 is the button that opens the conversion sheet; 0 and 1 run the meal plan and
        // grocery callbacks.
        QTest::mouseClick(bar->buttons()[2], Qt::LeftButton);
        EXPECT_NE(bar->conversionSheet(), nullptr);
        return bar->conversionSheet() ? bar->conversionSheet()->findChild<UnitConversionSheet*>() : nullptr;
    }

    bool sheetGone()
    {
        return waitUntil([&] {
            // A widget released with deleteLater goes only when its DeferredDelete event is
            // delivered, so the event is sent by hand on each poll.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return window->findChildren<AdaptiveSheet*>().isEmpty();
        });
    }

    std::unique_ptr<QWidget> window;
    // Owned by window through Qt's parent link, hence a plain pointer.
    quillmere::RecipeActionBar* bar = nullptr;
    UnitConversion conversion = UnitConversion::none;
    // A list and not just the last value, so a mode reported twice fails the comparison.
    QList<UnitConversion> chosen;
    int mealPlans = 0;
    int groceries = 0;
};

TEST_F(RecipeActionBar, BelowNineHundredTheButtonsShareOneRowFromNineHundredTheyFlow)
{
    showAt(899, UnitConversion::none);
    EXPECT_TRUE(bar->isCompact());
    const QList<QAbstractButton*> row = bar->buttons();
    ASSERT_EQ(row.size(), 3);
    EXPECT_EQ(row[0]->width(), row[1]->width());
    EXPECT_EQ(row[1]->width(), row[2]->width());
    // QRect::right() is x + width - 1, hence the extra 1: a button at 0 that is 100 wide has right
    // 99, and a neighbour at 108 gives 108 - 99 - 1 = 8.
    EXPECT_EQ(row[1]->x() - row[0]->geometry().right() - 1, 8);
    EXPECT_GE(row[0]->height(), 46);

    showAt(900, UnitConversion::none);
    EXPECT_FALSE(bar->isCompact());
    EXPECT_LT(bar->buttons()[0]->width() * 3, bar->width()) << "each button only as wide as its label";
    EXPECT_GE(bar->buttons()[0]->height(), 34);
    EXPECT_EQ(bar->buttons()[1]->x() - bar->buttons()[0]->geometry().right() - 1, 8);
    // At 120 pixels each button takes a row of its own: three heights plus two gaps of 8, so 118
    // for buttons 34 high.
    EXPECT_EQ(bar->heightForWidth(120), bar->buttons()[0]->height() * 3 + 16) << "a narrow wide form wraps";
}

TEST_F(RecipeActionBar, TheFirstTwoButtonsRunTheirActions)
{
    showAt(600, UnitConversion::toMetric);
    QTest::mouseClick(bar->buttons()[0], Qt::LeftButton);
    QTest::mouseClick(bar->buttons()[1], Qt::LeftButton);
    EXPECT_EQ(mealPlans, 1);
    EXPECT_EQ(groceries, 1);
}

TEST_F(RecipeActionBar, OpeningWithTheMetricSettingMarksImperialToMetricAndOffersTheReset)
{
    showAt(600, UnitConversion::toMetric);
    EXPECT_TRUE(bar->isConvertActive());
    UnitConversionSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isMarked(UnitConversion::toMetric));
    EXPECT_FALSE(sheet->isMarked(UnitConversion::toImperial));
    ASSERT_NE(sheet->resetButton(), nullptr);
    EXPECT_EQ(sheet->resetButton()->text(), QStringLiteral("Reset to Original"));
    // The sheet stays open while the theme switches, so the second picture shows a restyled sheet
    // and not a new one.
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        saveScreenshot(window.get(), QStringLiteral("conversion_sheet_%1").arg(mode == ThemeMode::light ? "light" : "dark"));
    }
}

// One tap in the sheet: the mode it was opened with, the row tapped and the single mode that must
// be reported.
struct PickCase {
    const char* name;
    UnitConversion opened;
    bool tapToMetric; // else the imperial row
    UnitConversion expected;
};

class RecipeActionBarPick : public RecipeActionBar, public ::testing::WithParamInterface<PickCase> {};

TEST_P(RecipeActionBarPick, ClosesTheSheetThenReportsTheMode)
{
    const PickCase& c = GetParam();
    showAt(1000, c.opened);
    UnitConversionSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(c.tapToMetric ? sheet->toMetricRow() : sheet->toImperialRow(), Qt::LeftButton);
    EXPECT_EQ(chosen, QList<UnitConversion>{c.expected});
    EXPECT_TRUE(sheetGone());
}

// Tapping the marked row gives none, tapping an unmarked one gives that row's mode. The name
// becomes part of the test's name, so it must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(RecipeActionBar, RecipeActionBarPick,
    ::testing::Values(PickCase{"TheMarkedRowTurnsConversionOff", UnitConversion::toMetric, true, UnitConversion::none},
        PickCase{"TheOtherRowSwitchesDirection", UnitConversion::toMetric, false, UnitConversion::toImperial},
        PickCase{"FromOffARowTurnsItOn", UnitConversion::none, false, UnitConversion::toImperial}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

TEST_F(RecipeActionBar, AfterTurningConversionOffTheButtonIsPlainAndTheSheetOffersNoReset)
{
    showAt(600, UnitConversion::toMetric);
    QTest::mouseClick(openSheet()->resetButton(), Qt::LeftButton);
    EXPECT_EQ(chosen, QList<UnitConversion>{UnitConversion::none});
    ASSERT_TRUE(sheetGone());
    // The click on reset stored none in conversion through the callback, so this rebuilds the bar
    // as its owner would after the change.
    showAt(600, conversion);
    EXPECT_FALSE(bar->isConvertActive());
    UnitConversionSheet* sheet = openSheet();
    EXPECT_EQ(sheet->resetButton(), nullptr);
    EXPECT_FALSE(sheet->isMarked(UnitConversion::toMetric));
}

TEST_F(RecipeActionBar, DismissingTheSheetChangesNothing)
{
    showAt(600, UnitConversion::toImperial);
    openSheet();
    QTest::keyClick(bar->conversionSheet(), Qt::Key_Escape);
    EXPECT_TRUE(sheetGone());
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(RecipeActionBar, ScreenshotsOfBothFormsInLightAndDark)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        // One width on each side of the 900 limit gives both forms.
        for (const int width : {600, 1000}) {
            showAt(width, UnitConversion::toMetric);
            saveScreenshot(bar, QStringLiteral("action_bar_%1_%2").arg(width < 900 ? "compact" : "wide", mode == ThemeMode::light ? "light" : "dark"));
        }
    }
}

} // namespace recipe_action_bar_test
