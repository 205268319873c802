// The cook bar's servings stepper driven by clicks.
#include <gtest/gtest.h>

#include "../../theme_fixture.h"
#include "platform/haptics_recorder.h"
#include "support/screenshot.h"
#include "theme/theme_context.h"
#include "ui/screens/recipe/cook_bar.h"
#include "ui/widgets/clickable.h"

#include <QPushButton>
#include <QTest>

using namespace quillmere;
using namespace quillmere::test;

namespace cook_bar_test {

// Tests the cook bar by clicking plus, minus, the label and the cook button. A step runs in a
// circle: the click calls the scale action with the wanted scale, the fixture records it and hands
// it back through setScale(), and the tests then read the label and the scale. The recorded list
// therefore tells how many steps were taken, while the bar tells where they ended. A table of
// cases covers ranges, servings without a number, missing servings and the limits.
class CookBar : public ThemedTest {
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        apply(AppColorTheme::quillmere, ThemeMode::light);
    }

    // Builds and shows a bar wired to the fixture's counters. The caller owns it and has to keep
    // it alive while clicking.
    std::unique_ptr<quillmere::CookBar> bar(std::optional<QString> servings, double scale)
    {
        auto made = std::make_unique<quillmere::CookBar>(std::move(servings), scale,
            quillmere::CookBar::Actions{[this](double next) {
                                 // Recorded before it is handed back, so the list holds the scale
                                 // as the bar asked for it.
                                 scales.append(next);
                                 current->setScale(next);
                             },
                [this] { ++sheetOpened; }, [this] { ++cooked; }},
            haptics);
        // The scale action goes through this pointer, so it has to be set before the first click.
        // It names the newest bar only: with two alive, a step on the older one would set the
        // scale of the newer.
        current = made.get();
        made->resize(420, 68);
        made->show();
        return made;
    }

    void press(QPushButton* button, int times)
    {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(button, Qt::LeftButton);
    }

    HapticsRecorder haptics;
    quillmere::CookBar* current = nullptr;
    // One entry per step taken; a press that does nothing adds none.
    QList<double> scales;
    int sheetOpened = 0;
    int cooked = 0;
};

TEST_F(CookBar, StepsWholeServingsDownToOneWhereMinusIsDisabled)
{
    auto shown = bar(QStringLiteral("4"), 1.0);
    EXPECT_EQ(shown->label(), QStringLiteral("4"));
    press(shown->plusButton(), 1);
    EXPECT_EQ(shown->label(), QStringLiteral("5"));
    // The scale is wanted servings over the recipe's own: 5 / 4 = 1.25, then 6 / 4 = 1.5, and at
    // the lower end 1 / 4 = 0.25.
    EXPECT_DOUBLE_EQ(shown->scale(), 1.25);
    press(shown->plusButton(), 1);
    EXPECT_EQ(shown->label(), QStringLiteral("6"));
    EXPECT_DOUBLE_EQ(shown->scale(), 1.5);
    press(shown->minusButton(), 5);
    EXPECT_EQ(shown->label(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(shown->scale(), 0.25);
    EXPECT_FALSE(shown->minusButton()->isEnabled());
    press(shown->minusButton(), 1);
    // One, one and five presses took effect; the eighth, on the disabled button, did not.
    EXPECT_EQ(scales.size(), 7) << "a disabled minus does nothing";
    EXPECT_EQ(haptics.performed(), QList<HapticFeedback>(7, HapticFeedback::selectionClick));
}

struct StepCase {
    const char* name;
    // Empty for a recipe that states no servings; text without a number is a case of its own.
    std::optional<QString> servings;
    double scale;
    int plus;  // presses of plus, then
    int minus; // presses of minus
    double expectedScale;
    const char* expectedLabel;
    bool minusEnabled;
};

class CookBarSteps : public CookBar, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CookBarSteps, LandOnTheScaleAndLabel)
{
    const StepCase& c = GetParam();
    auto shown = bar(c.servings, c.scale);
    press(shown->plusButton(), c.plus);
    press(shown->minusButton(), c.minus);
    // The tolerance is tight enough to pin the rounding: 4 / 3 has to arrive as 1.3333, not as the
    // full quotient, and the label must still read 4 although 3 × 1.3333 is 3.9999.
    EXPECT_NEAR(shown->scale(), c.expectedScale, 1e-9);
    EXPECT_EQ(shown->label(), QString::fromUtf8(c.expectedLabel));
    EXPECT_EQ(shown->minusButton()->isEnabled(), c.minusEnabled);
    // The plain ink is for the unscaled recipe only. The table holds literals, so comparing with
    // 1.0 exactly is fine.
    EXPECT_EQ(shown->labelColor(), c.expectedScale == 1.0 ? appColors(shown.get()).ink : appColors(shown.get()).accent);
}

INSTANTIATE_TEST_SUITE_P(CookBar, CookBarSteps,
    ::testing::Values(StepCase{"ThreeServingsPlusOneReadsFour", QStringLiteral("3"), 1.0, 1, 0, 1.3333, "4", true},
        StepCase{"ARangeScalesBothEnds", QStringLiteral("4-6 servings"), 1.25, 0, 0, 1.25, "5-8 servings", true},
        StepCase{"NoNumberMovesTheFactorByHalves", QStringLiteral("a crowd"), 1.0, 3, 0, 2.5, "a crowd", true},
        StepCase{"NoNumberStopsAtEight", QStringLiteral("a crowd"), 1.0, 20, 0, 8.0, "a crowd", true},
        StepCase{"NoServingsShowsTheFactor", std::nullopt, 1.0, 1, 0, 1.5, "1.5×", true},
        StepCase{"NoServingsMinusStopsAtAHalf", std::nullopt, 1.0, 0, 3, 0.5, "0.5×", false},
        StepCase{"ASheetScaleOfTwentyComesBackToEight", std::nullopt, 20.0, 1, 0, 8.0, "8×", true},
        StepCase{"ASheetScaleOfTwentyMinusAlsoGivesEight", std::nullopt, 20.0, 0, 1, 8.0, "8×", true},
        StepCase{"AQuarterFromTheSheetDisablesMinusAndPlusGivesThreeQuarters", std::nullopt, 0.25, 1, 0, 0.75, "0.75×", true},
        StepCase{"TwelveHundredServingsMinusGivesTheCap", QStringLiteral("600"), 2.0, 0, 1, 1.665, "999", true}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// Checked apart from the table, which looks at minus only after the presses: there the step up to
// 0.75 has already enabled it again.
TEST_F(CookBar, AQuarterFromTheSheetDisablesMinus)
{
    auto shown = bar(std::nullopt, 0.25);
    EXPECT_FALSE(shown->minusButton()->isEnabled());
}

TEST_F(CookBar, TheLabelIsOneTargetOfBoundedWidthThatOpensTheSheetAndCookingStarts)
{
    auto narrow = bar(QStringLiteral("4"), 1.0);
    // A single digit still gets a target wide enough to hit, and a long text is held to 120 so
    // that it cannot push the buttons aside.
    EXPECT_GE(narrow->labelTarget()->width(), 56);
    auto wide = bar(QStringLiteral("Serves a small army of very hungry cooks"), 1.0);
    EXPECT_LE(wide->labelTarget()->width(), 120);
    QTest::mouseClick(wide->labelTarget(), Qt::LeftButton);
    EXPECT_EQ(sheetOpened, 1);
    QTest::mouseClick(wide->cookButton(), Qt::LeftButton);
    EXPECT_EQ(cooked, 1);
    // Neither opening the sheet nor starting to cook may ask for a new scale.
    EXPECT_TRUE(scales.isEmpty());
}

TEST_F(CookBar, ScreenshotsInLightAndDark)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        // A scale other than 1.0 puts the accent colour of the label into the screenshots. The bar
        // is made after the theme is applied and goes at the end of each pass.
        auto shown = bar(QStringLiteral("4 servings"), 1.5);
        saveScreenshot(shown.get(), mode == ThemeMode::light ? QStringLiteral("cook_bar_light") : QStringLiteral("cook_bar_dark"));
    }
}

} // namespace cook_bar_test
