// The scale sheet: headline, slider, preset chips and the custom value, driven by clicks and drags.
#include <gtest/gtest.h>

#include "../../theme_fixture.h"
#include "support/screenshot.h"
#include "support/test_database.h"
#include "ui/screens/recipe/custom_scale_dialog.h"
#include "ui/screens/recipe/scale_chip_view.h"
#include "ui/screens/recipe/scale_sheet.h"
#include "ui/widgets/adaptive_sheet.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

using namespace quillmere;
using namespace quillmere::test;

namespace scale_sheet_test {

// Drives the scale sheet in a themed window and records every scale it reports. open() puts a
// sheet on the window with a callback that appends to applied, so a test can compare that list
// with what its clicks and drags should have caused. chip() finds the chip to click, while
// handleCentre(), xFor() and mouse() together work out and send a slider drag. ScaleSheetCustom
// reuses all of this for the values typed into the custom dialog.
class ScaleSheet : public ThemedTest {
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        apply(AppColorTheme::quillmere, ThemeMode::light);
        window.resize(600, 700);
        window.show();
    }

    // The fixture has the same name as the class it tests, so the widget has to be written as
    // quillmere::ScaleSheet throughout. AdaptiveSheet is the outer frame, and the scale sheet
    // itself is looked up among its children.
    quillmere::ScaleSheet* open(double scale, std::optional<QString> servings)
    {
        AdaptiveSheet* sheet = quillmere::ScaleSheet::open(&window, scale, std::move(servings), [this](double value) { applied.append(value); });
        EXPECT_NE(sheet, nullptr);
        auto* made = sheet->findChild<quillmere::ScaleSheet*>();
        EXPECT_NE(made, nullptr);
        return made;
    }

    // Matches the whole label, including signs such as × in "1.5×". An unknown label records a
    // failure and gives null.
    static ScaleChipView* chip(quillmere::ScaleSheet* sheet, const QString& label)
    {
        for (ScaleChipView* each : sheet->chips()) {
            if (each->label() == label)
                return each;
        }
        ADD_FAILURE() << "no chip " << label.toStdString();
        return nullptr;
    }

    // Fills the style option by hand because QSlider::initStyleOption() is protected, then asks
    // the style where it draws the handle. The result is in the slider's own coordinates, which is
    // what mouse() takes.
    static QPoint handleCentre(QSlider* slider)
    {
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->sliderPosition();
        option.sliderValue = slider->value();
        return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
    }

    // Delivers the event before returning, so a test can check the sheet straight after each step.
    // A move carries no button of its own, only the held ones; a release names the left button but
    // passes none as held.
    static void mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)),
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    // The x on the track where value sits, from the handle's travel.
    static int xFor(QSlider* slider, int position)
    {
        const int saved = slider->sliderPosition();
        // Without the blocker, trying out a position would send valueChanged to the sheet and
        // could alter the scale under test. It stays in force until the saved position is back.
        const QSignalBlocker quiet(slider);
        slider->setSliderPosition(position);
        const int x = handleCentre(slider).x();
        slider->setSliderPosition(saved);
        return x;
    }

    QWidget window;
    QList<double> applied;
};

TEST_F(ScaleSheet, OpenedAtOneAndAHalfWithFourServings)
{
    quillmere::ScaleSheet* sheet = open(1.5, QStringLiteral("4"));
    // The headline is the scaled amount, 4 × 1.5 = 6, while the line below keeps the original 4.
    EXPECT_EQ(sheet->headline(), QStringLiteral("6 servings"));
    EXPECT_EQ(sheet->subline(), QStringLiteral("1.5× · Original: 4"));
    EXPECT_EQ(sheet->headlineColor(), appColors(sheet).accent);
    EXPECT_TRUE(chip(sheet, QStringLiteral("1.5×"))->isSelected());
    EXPECT_FALSE(chip(sheet, QStringLiteral("Custom"))->isSelected());
    EXPECT_DOUBLE_EQ(sheet->sliderTrack().minimum, 0.25);
    EXPECT_DOUBLE_EQ(sheet->sliderTrack().maximum, 8.0);
    EXPECT_DOUBLE_EQ(sheet->sliderValue(), 1.5);
    EXPECT_TRUE(applied.isEmpty()) << "opening changes nothing";
}

TEST_F(ScaleSheet, PresetTapsApplyLiveAndTheOriginalReadsByServings)
{
    // With no servings the headline at scale 1 falls back to the wording of the chip; with four
    // servings it reads "4 servings".
    for (const auto& [servings, headline] : {std::pair{std::optional<QString>(), QStringLiteral("1x (Original)")},
             std::pair{std::optional<QString>(QStringLiteral("4")), QStringLiteral("4 servings")}}) {
        applied.clear();
        quillmere::ScaleSheet* sheet = open(2.0, servings);
        QTest::mouseClick(chip(sheet, QStringLiteral("3×")), Qt::LeftButton);
        QTest::mouseClick(chip(sheet, QStringLiteral("1x (Original)")), Qt::LeftButton);
        // The sheet starts at 2, so both taps are real changes, and each must have reached the
        // callback before Done is pressed.
        EXPECT_EQ(applied, (QList<double>{3.0, 1.0}));
        EXPECT_EQ(sheet->headline(), headline);
        EXPECT_EQ(sheet->headlineColor(), appColors(sheet).ink);
        EXPECT_TRUE(chip(sheet, QStringLiteral("1x (Original)"))->isSelected());
        QTest::mouseClick(sheet->doneButton(), Qt::LeftButton);
        // Closing deletes the sheet through a posted DeferredDelete event, which is flushed by
        // hand here. The second round then starts on a window with no sheet left on it.
        EXPECT_TRUE(waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return window.findChildren<AdaptiveSheet*>().isEmpty();
        }));
        EXPECT_EQ(applied.size(), 2) << "Done only closes";
    }
}

TEST_F(ScaleSheet, OpenedAtTwelveTheTrackRunsToTwelveAndKeepsItUntilTheDragEnds)
{
    quillmere::ScaleSheet* sheet = open(12.0, std::nullopt);
    QSlider* slider = sheet->slider();
    EXPECT_DOUBLE_EQ(sheet->sliderTrack().maximum, 12.0);
    // Steps are a quarter wide: (12 − 0.25) / 0.25 = 47. The slider counts these steps from 0, so
    // its maximum is 47 and not 12.
    EXPECT_EQ(sheet->sliderTrack().divisions, 47);
    EXPECT_EQ(slider->maximum(), 47);

    const QPoint from = handleCentre(slider);
    const int toEight = xFor(slider, 31); // 0.25 + 31 × 0.25 = 8
    mouse(slider, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // A stop halfway makes this a drag of several moves. In-between scales may be applied on the
    // way, which is why only the last entry of applied is compared at the end.
    mouse(slider, QEvent::MouseMove, QPoint((from.x() + toEight) / 2, from.y()), Qt::LeftButton);
    mouse(slider, QEvent::MouseMove, QPoint(toEight, from.y()), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(sheet->scale(), 8.0);
    EXPECT_EQ(slider->maximum(), 47) << "the track does not change under the pointer";
    // One pixel of tolerance covers the rounding between pointer positions and whole slider steps.
    EXPECT_NEAR(handleCentre(slider).x(), toEight, 1);
    mouse(slider, QEvent::MouseButtonRelease, QPoint(toEight, from.y()), Qt::NoButton);
    // Once the button is up, a scale of 8 fits the usual range again, so the track shrinks to 8
    // and (8 − 0.25) / 0.25 = 31 steps.
    EXPECT_DOUBLE_EQ(sheet->sliderTrack().maximum, 8.0);
    EXPECT_EQ(slider->maximum(), 31);
    EXPECT_DOUBLE_EQ(sheet->sliderValue(), 8.0);
    EXPECT_EQ(applied.last(), 8.0);
}

struct CustomCase {
    const char* name;
    const char* typed;
    std::optional<double> expected; // none: nothing changes
};

// Adds a parameter to the sheet fixture, so TEST_P cases get the same window, helpers and applied
// list.
class ScaleSheetCustom : public ScaleSheet, public ::testing::WithParamInterface<CustomCase> {};

TEST_P(ScaleSheetCustom, TheCustomValueIsReadOrChangesNothing)
{
    // None of the expected results is 1.5, so a scale still at 1.5 afterwards can only mean that
    // nothing was applied.
    quillmere::ScaleSheet* sheet = open(1.5, std::nullopt);
    QTest::mouseClick(chip(sheet, QStringLiteral("Custom")), Qt::LeftButton);
    ASSERT_NE(sheet->customDialog(), nullptr);
    auto* dialog = sheet->customDialog()->findChild<CustomScaleDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("1.5"));
    // The field opens with the current scale in it; without clearing, typing "0.1" would add to
    // "1.5".
    dialog->field()->clear();
    QTest::keyClicks(dialog->field(), QString::fromUtf8(GetParam().typed));
    QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
    if (GetParam().expected) {
        EXPECT_EQ(applied, QList<double>{*GetParam().expected});
        EXPECT_DOUBLE_EQ(sheet->scale(), *GetParam().expected);
    } else {
        EXPECT_TRUE(applied.isEmpty());
        EXPECT_DOUBLE_EQ(sheet->scale(), 1.5);
    }
}

// Small positive values are raised to the lowest scale, so 0.1 gives 0.25, but zero and negatives
// are refused rather than raised. 150 is refused, not cut down to a limit. Spaces around a number
// are accepted, while a decimal comma is not read as a point.
INSTANTIATE_TEST_SUITE_P(ScaleSheet, ScaleSheetCustom,
    ::testing::Values(CustomCase{"BelowAQuarterAppliesAQuarter", "0.1", 0.25}, CustomCase{"TwoAndAHalf", " 2.5 ", 2.5},
        CustomCase{"AboveAHundred", "150", std::nullopt}, CustomCase{"Zero", "0", std::nullopt},
        CustomCase{"Negative", "-2", std::nullopt}, CustomCase{"Letters", "abc", std::nullopt},
        CustomCase{"DecimalComma", "2,5", std::nullopt}),
    [](const ::testing::TestParamInfo<CustomCase>& info) { return std::string(info.param.name); });

TEST_F(ScaleSheet, CancellingTheCustomDialogChangesNothing)
{
    quillmere::ScaleSheet* sheet = open(1.0, std::nullopt);
    QTest::mouseClick(chip(sheet, QStringLiteral("Custom")), Qt::LeftButton);
    auto* dialog = sheet->customDialog()->findChild<CustomScaleDialog*>();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(applied.isEmpty());
}

TEST_F(ScaleSheet, ChipsMoveBetweenTheirLooksOverTwoHundredMilliseconds)
{
    quillmere::ScaleSheet* sheet = open(1.0, std::nullopt);
    ScaleChipView* two = chip(sheet, QStringLiteral("2×"));
    QTest::mouseClick(two, Qt::LeftButton);
    // Read straight after the click, before the transition can have finished; a chip that jumped
    // to its selected look would already give 1.0.
    EXPECT_LT(two->selection(), 1.0) << "the look changes over time";
    ASSERT_TRUE(waitUntil([&] { return two->selection() == 1.0; }));
    EXPECT_EQ(two->fillColor(), appColors(two).accent);
    // The chip that was selected before must have gone all the way back by the time the new one is
    // complete.
    EXPECT_EQ(chip(sheet, QStringLiteral("1x (Original)"))->selection(), 0.0);
}

TEST_F(ScaleSheet, ScreenshotsInLightAndDark)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        // The two widths lie on either side of 900, so each theme gives one picture as a bottom
        // sheet and one as a dialog.
        for (const int width : {600, 1000}) {
            window.resize(width, 700);
            quillmere::ScaleSheet* sheet = open(1.5, QStringLiteral("4"));
            // Longer than the 200 milliseconds of the chip transition, so the picture shows the
            // chips at rest.
            QTest::qWait(250);
            const QString face = width < 900 ? QStringLiteral("bottom") : QStringLiteral("dialog");
            saveScreenshot(&window, QStringLiteral("scale_sheet_%1_%2").arg(face, mode == ThemeMode::light ? "light" : "dark"));
            // Ends this sheet and lets the event loop turn before the next size opens another on
            // the same window.
            AdaptiveSheet::of(sheet)->finish();
            QTest::qWait(1);
        }
    }
}

} // namespace scale_sheet_test
