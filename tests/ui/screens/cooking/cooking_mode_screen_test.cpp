// Cooking mode driven offscreen: its pages, countdown, ingredient list, nutrition strip, keys and
// widths, over a real library file, with a hand-driven ticker on the manual clock.
#include <gtest/gtest.h>

#include "cooking_fixture.h"
#include "platform/desktop_window_service.h"
#include "platform/window_manager_client.h"
#include "services/cooking/cooking_timer.h"
#include "support/log_capture.h"
#include "support/manual_debounce_timer.h"
#include "support/screenshot.h"
#include "ui/platform_plugins/window_manager_plugin.h"
#include "ui/screens/cooking/cooking_bottom_bar.h"
#include "ui/screens/cooking/cooking_icon_button.h"
#include "ui/screens/cooking/cooking_ingredients_view.h"
#include "ui/screens/cooking/cooking_step_pager.h"
#include "ui/screens/cooking/cooking_step_view.h"
#include "ui/screens/cooking/cooking_timer_bar.h"
#include "ui/screens/cooking/cooking_top_bar.h"
#include "ui/screens/cooking/nutrition_banner.h"
#include "ui/screens/cooking/timer_picker_sheet.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/touch_chip.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVariantAnimation>

using namespace quillmere;
using namespace quillmere::test;

namespace cooking_mode_screen_test {

using Body = CookingModeScreen::Body;

// Four ingredients without headings, so row n in the list is ingredient id r1_i<n> when the recipe
// is "r1". The eggs have an amount but no unit.
const std::vector<const char*> kPancakeIngredients{"2|cup|flour", "1|cup|milk", "2||large eggs", "1|tbsp|butter"};
// Five stored rows but four pages, since the first is a heading. Page 0 is therefore the flour and
// milk step, stored at index 1.
const std::vector<const char*> kPancakeSteps{"#Batter", "Whisk the flour and 1 cup milk.", "Beat in the eggs.",
    "Melt the butter in a pan.", "Cook until golden."};

// Shares its name with the screen under test. Inside the tests the plain name means this fixture,
// which is why the widget is written as quillmere::CookingModeScreen; the Body alias above was
// taken before this class hid the name.
class CookingModeScreen : public CookingFixture {
protected:
    quillmere::CookingModeScreen* pancakes(double scale = 1.0, QSize size = {1000, 760},
        Brightness brightness = Brightness::light)
    {
        // The id is fixed, so a test calls this once and reopens the same recipe with open("r1").
        addRecipe(QStringLiteral("r1"), QStringLiteral("Pancakes"), kPancakeIngredients, kPancakeSteps);
        return open(QStringLiteral("r1"), scale, size, brightness);
    }

    // Looks the dialog up afresh by object name under the window, so it works after the screen is
    // deleted and gives null once the dialog itself is gone.
    QDialog* doneDialog() const { return window->findChild<QDialog*>(QStringLiteral("cookingTimerDoneDialog")); }
};

// Five stored steps less one heading give "1 / 4". The chips are the ingredients the instruction
// mentions: page 0 names flour and milk, page 1 only the eggs. A chip pluralises its unit, "2 cups
// flour", although "cup" is what was stored.
TEST_F(CookingModeScreen, ShowsOnePagePerStepWithoutTheHeadingsAndTheTitleOnTop)
{
    auto* screen = pancakes();
    ASSERT_EQ(screen->body(), Body::steps);
    EXPECT_EQ(screen->stepCount(), 4);
    EXPECT_EQ(screen->topBar()->title(), QStringLiteral("Pancakes"));
    EXPECT_EQ(screen->stepView(0)->content().stepLine, QStringLiteral("Step 1 / 4"));
    EXPECT_EQ(screen->stepView(0)->content().instruction, QStringLiteral("Whisk the flour and 1 cup milk."));
    EXPECT_EQ(screen->stepView(0)->content().chips, (QStringList{"2 cups flour", "1 cup milk"}));
    EXPECT_EQ(screen->stepView(1)->content().chips, (QStringList{"2 large eggs"}));
    EXPECT_FALSE(screen->bottomBar()->backButton()->isEnabled());
    EXPECT_TRUE(screen->bottomBar()->nextButton()->isEnabled());
    EXPECT_FALSE(screen->bottomBar()->finishButton()->isVisible());
}

// Covers two ways to have no pages: no step rows at all, and a single row that is a heading. The
// vector sizes 0 and 1 also give the two recipes distinct ids, empty0 and empty1.
TEST_F(CookingModeScreen, WithoutStepsItSaysSoAndOnlyTheTimerWorks)
{
    for (const auto& steps : {std::vector<const char*>{}, std::vector<const char*>{"#Only a heading"}}) {
        SCOPED_TRACE(steps.size());
        const QString id = QStringLiteral("empty%1").arg(steps.size());
        addRecipe(id, QStringLiteral("Toast"), {"1||bread"}, steps);
        auto* screen = open(id);
        EXPECT_EQ(screen->body(), Body::empty);
        EXPECT_EQ(screen->emptyText()->text(), QStringLiteral("No instructions added"));
        EXPECT_FALSE(screen->bottomBar()->backButton()->isEnabled());
        EXPECT_FALSE(screen->bottomBar()->nextButton()->isEnabled());
        EXPECT_FALSE(screen->bottomBar()->finishButton()->isVisible());
        // The countdown does not depend on there being a step. The first round leaves it running;
        // the next open() deletes that screen before a new countdown starts on the shared ticker.
        screen->startTimer(60);
        EXPECT_TRUE(screen->timerBar()->isVisible());
        EXPECT_EQ(screen->timerBar()->timeText(), QStringLiteral("01:00"));
    }
}

// With one step the first page is also the last, so Back is disabled and Finish takes the place of
// Next from the start.
TEST_F(CookingModeScreen, OneStepShowsFinishAtOnceAndFinishLeaves)
{
    addRecipe(QStringLiteral("one"), QStringLiteral("Tea"), {"1||tea bag"}, {"Steep the tea bag."});
    auto* screen = open(QStringLiteral("one"));
    int closed = 0;
    // The action only counts, so the screen remains alive and the test can tell that leaving was
    // asked for exactly once.
    screen->setCloseAction([&closed] { ++closed; });
    EXPECT_TRUE(screen->bottomBar()->finishButton()->isVisible());
    EXPECT_FALSE(screen->bottomBar()->nextButton()->isVisible());
    EXPECT_FALSE(screen->bottomBar()->backButton()->isEnabled());
    QTest::mouseClick(screen->bottomBar()->finishButton(), Qt::LeftButton);
    EXPECT_EQ(closed, 1);
}

// Chips and instruction text scale differently. The chip changes unit where it can: 2 cups x 2 = 4
// cups, shown as "1 quart", while 2 x 1.5 stays "3 cups". In the sentence only the number changes,
// so "1 cup milk" becomes "2 cup milk". A scale of 1.0 adds nothing to the step line.
TEST_F(CookingModeScreen, TheScaleShowsAfterTheStepLineAndMultipliesTheQuantities)
{
    struct Case {
        double scale;
        const char* line;
        const char* instruction;
        const char* firstChip;
    };
    for (const Case& c : {Case{1.0, "Step 1 / 4", "Whisk the flour and 1 cup milk.", "2 cups flour"},
             Case{2.0, "Step 1 / 4  \u00B7  2.0x", "Whisk the flour and 2 cup milk.", "1 quart flour"},
             Case{1.5, "Step 1 / 4  \u00B7  1.5x", "Whisk the flour and 1 \u00BD cup milk.", "3 cups flour"}}) {
        SCOPED_TRACE(c.scale);
        // Multiplying by ten gives whole-number ids, scaled10, scaled20 and scaled15, so the three
        // recipes can share one database.
        const QString id = QStringLiteral("scaled%1").arg(c.scale * 10);
        addRecipe(id, QStringLiteral("Pancakes"), kPancakeIngredients, kPancakeSteps);
        auto* screen = open(id, c.scale);
        EXPECT_EQ(screen->stepView(0)->content().stepLine, QString::fromUtf8(c.line));
        EXPECT_EQ(screen->stepView(0)->content().instruction, QString::fromUtf8(c.instruction));
        // value(0) gives an empty string for an empty list, so a missing chip fails the comparison
        // instead of reading out of range.
        EXPECT_EQ(screen->stepView(0)->content().chips.value(0), QString::fromUtf8(c.firstChip));
    }
}

// Follows the countdown second by second. After tick n it shows 60 - n: tick 50 shows 00:10, turns
// urgent and gives the one medium haptic; tick 60 shows 00:00 but does not end it; tick 61 hides
// the strip, gives the heavy haptic and opens the dialog.
TEST_F(CookingModeScreen, ASixtySecondCountdownTurnsUrgentAtTenEndsAtTickSixtyOneAndAlertsOnce)
{
    auto* screen = pancakes();
    screen->startTimer(60);
    EXPECT_EQ(screen->timerBar()->timeText(), QStringLiteral("01:00"));
    EXPECT_FALSE(screen->timerBar()->isUrgent());
    EXPECT_DOUBLE_EQ(screen->timerBar()->progress(), 1.0);
    for (int second = 1; second <= 60; ++second) {
        // The clock moves before the tick because the countdown works out what is left from the
        // clock; the tick merely makes it look.
        database.clock().advanceMs(1000);
        ticker.tick();
        SCOPED_TRACE(second);
        EXPECT_EQ(screen->timerBar()->timeText(), formatCountdown(60 - second));
        EXPECT_EQ(screen->timerBar()->isUrgent(), 60 - second <= 10);
        // Counted on each round, so both an early haptic and a repeat in the last ten seconds
        // would fail at the second where it happens.
        const int mediums = int(haptics.performed().count(HapticFeedback::mediumImpact));
        EXPECT_EQ(mediums, second >= 50 ? 1 : 0) << "the medium haptic once, at 00:10";
    }
    EXPECT_EQ(screen->timerBar()->timeText(), QStringLiteral("00:00"));
    EXPECT_TRUE(screen->timerBar()->isVisible()) << "00:00 shows for one tick";
    EXPECT_EQ(doneDialog(), nullptr);
    database.clock().advanceMs(1000);
    ticker.tick();
    ASSERT_NE(doneDialog(), nullptr) << "the dialog at tick 61";
    EXPECT_EQ(doneDialog()->windowTitle(), QStringLiteral("\u23F0 Timer Done!"));
    EXPECT_EQ(haptics.performed().count(HapticFeedback::heavyImpact), 1);
    EXPECT_FALSE(screen->timerBar()->isVisible());
    EXPECT_FALSE(ticker.isActive());
    // One more tick after the end must not open a second dialog.
    ticker.tick();
    EXPECT_EQ(window->findChildren<QDialog*>(QStringLiteral("cookingTimerDoneDialog")).size(), 1);

    auto* done = doneDialog()->findChild<QPushButton*>();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->text(), QStringLiteral("Done"));
    QTest::mouseClick(done, Qt::LeftButton);
    // The dialog is deleted through a deferred delete, which has to be delivered by hand here
    // because the test does not return to an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(doneDialog(), nullptr);
}

// Shows that time left comes from the clock and not from the number of ticks: 600 seconds pass but
// a single tick follows. Being well beyond the 60-second total, it ends at once, without the tick
// at 00:00 that an ordinary countdown shows.
TEST_F(CookingModeScreen, ATenMinuteJumpOfTheClockEndsTheCountdownOnTheNextTick)
{
    auto* screen = pancakes();
    // Scenario: the laptop sleeps for ten minutes during a one-minute countdown.
    screen->startTimer(60);
    database.clock().advanceMs(10 * 60 * 1000);
    ticker.tick();
    EXPECT_FALSE(screen->timer().isRunning());
    EXPECT_NE(doneDialog(), nullptr);
}

TEST_F(CookingModeScreen, APresetChosenWhileCountingDownReplacesItWithANewTotal)
{
    auto* screen = pancakes();
    screen->startTimer(60);
    // Leaves 40 of 60 seconds, so a preset that failed to reset the countdown would be seen in the
    // values below.
    database.clock().advanceMs(20'000);
    ticker.tick();
    screen->openTimerPicker();
    auto* sheet = window->findChild<TimerPickerSheet*>();
    ASSERT_NE(sheet, nullptr);
    QStringList labels;
    for (TouchChip* chip : sheet->chips())
        labels.append(chip->accessibleName());
    EXPECT_EQ(labels, (QStringList{"1 min", "5 min", "10 min", "15 min", "30 min", "45 min", "1 hr"}));
    // Index 1 is "5 min", so total and remaining both become 300. Progress returns to 1.0 because
    // it is measured against the new total, 300 / 300, not the old 60.
    QTest::mouseClick(sheet->chips()[1], Qt::LeftButton);
    EXPECT_EQ(screen->timer().totalSeconds(), 300);
    EXPECT_EQ(screen->timer().remainingSeconds(), 300);
    EXPECT_EQ(screen->timerBar()->timeText(), QStringLiteral("05:00"));
    EXPECT_DOUBLE_EQ(screen->timerBar()->progress(), 1.0);
}

// Stopping by hand must also release the ticker, not just hide the strip; otherwise ticks would go
// on for a countdown nobody sees.
TEST_F(CookingModeScreen, TheStopButtonClearsTheCountdownAndItsStrip)
{
    auto* screen = pancakes();
    screen->startTimer(300);
    QTest::mouseClick(screen->timerBar()->stopButton(), Qt::LeftButton);
    EXPECT_FALSE(screen->timer().isRunning());
    EXPECT_FALSE(screen->timerBar()->isVisible());
    EXPECT_FALSE(ticker.isActive());
}

TEST_F(CookingModeScreen, ClosingWithACountdownRunningStopsItsTicks)
{
    auto* screen = pancakes();
    screen->startTimer(300);
    // Without this check the inactive ticker after the delete would prove nothing.
    ASSERT_TRUE(ticker.isActive());
    // Deletes the screen but keeps its window, so the dialog lookup below still has somewhere to
    // search. The ticker belongs to the fixture and outlives the screen; ticking it again shows
    // that nothing is left listening.
    delete screen;
    EXPECT_FALSE(ticker.isActive());
    ticker.tick();
    EXPECT_EQ(doneDialog(), nullptr);
}

TEST_F(CookingModeScreen, TheFlameButtonShowsOnlyWhenTheStripHasAPillAndPillsFollowTheScale)
{
    struct Case {
        const char* name;
        std::optional<QString> json;
        double scale;
        bool flame;
        QStringList values;
    };
    for (const Case& c : {Case{"no nutrition", std::nullopt, 1.0, false, {}},
             Case{"not JSON", QStringLiteral("{broken"), 1.0, false, {}},
             Case{"not an object", QStringLiteral("[1, 2]"), 1.0, false, {}},
             Case{"fiber only", QStringLiteral(R"({"fiber": 4})"), 1.0, false, {}},
             Case{"all four", QStringLiteral(R"({"calories": 640.4, "protein": 20.5, "carbohydrates": 80, "fat": 24.49})"),
                 1.0, true, {"640", "21g", "80g", "24g"}},
             Case{"doubled", QStringLiteral(R"({"calories": 640.25, "fat": 0.25})"), 2.0, true, {"1281", "1g"}},
             Case{"halved", QStringLiteral(R"({"protein": 5})"), 0.5, true, {"3g"}}}) {
        SCOPED_TRACE(c.name);
        // The case names contain spaces, so their hash serves as a plain id that differs from case
        // to case.
        const QString id = QStringLiteral("n%1").arg(qHash(QString::fromLatin1(c.name)));
        addRecipe(id, QStringLiteral("Soup"), {"1||leek"}, {"Chop the leek."}, c.json);
        auto* screen = open(id, c.scale);
        EXPECT_EQ(screen->hasNutrition(), c.flame);
        EXPECT_EQ(screen->topBar()->nutritionButton()->isVisible(), c.flame);
        // With the button hidden there is nothing to click and no strip to read.
        if (!c.flame)
            continue;
        QTest::mouseClick(screen->topBar()->nutritionButton(), Qt::LeftButton);
        EXPECT_TRUE(screen->nutritionBanner()->isVisible());
        QStringList values;
        for (const NutritionBanner::Pill& pill : screen->nutritionBanner()->shownPills())
            values.append(pill.value);
        EXPECT_EQ(values, c.values);
    }
}

// The two panels exclude each other in both directions: opening the list closes the strip, and
// opening the strip brings the steps back. The icon on the ingredient button shows where a press
// leads, so it is the numbered steps while the list is open.
TEST_F(CookingModeScreen, TheIngredientListAndTheNutritionStripTakeTurns)
{
    addRecipe(QStringLiteral("r1"), QStringLiteral("Pancakes"), kPancakeIngredients, kPancakeSteps,
        QStringLiteral(R"({"calories": 500})"));
    auto* screen = open(QStringLiteral("r1"));
    screen->toggleNutrition();
    EXPECT_TRUE(screen->nutritionBanner()->isVisible());
    EXPECT_EQ(screen->topBar()->nutritionButton()->glyphColor(), appColors(screen).accent);
    screen->toggleIngredients();
    EXPECT_EQ(screen->body(), Body::ingredients);
    EXPECT_FALSE(screen->showsNutrition());
    EXPECT_FALSE(screen->nutritionBanner()->isVisible());
    EXPECT_EQ(screen->topBar()->ingredientsButton()->glyph(), QStringLiteral(":/icons/format_list_numbered.svg"));
    screen->toggleNutrition();
    EXPECT_FALSE(screen->showsIngredients());
    EXPECT_EQ(screen->body(), Body::steps);
    EXPECT_EQ(screen->topBar()->ingredientsButton()->glyph(), QStringLiteral(":/icons/list.svg"));
}

// Ticks belong to the open screen and are not written to the library. They last through a page
// change and through hiding the list, but a new screen on the same recipe starts with none.
TEST_F(CookingModeScreen, TicksSurvivePageChangesAndSwitchingButNotClosing)
{
    auto* screen = pancakes();
    screen->toggleIngredients();
    const QList<QAbstractButton*> rows = screen->ingredientsView()->rowButtons();
    ASSERT_EQ(rows.size(), 4);
    QTest::mouseClick(rows[0], Qt::LeftButton);
    // Row 2 is clicked twice, ticked and then unticked, so only r1_i0 and r1_i3 remain.
    QTest::mouseClick(rows[2], Qt::LeftButton);
    QTest::mouseClick(rows[2], Qt::LeftButton);
    QTest::mouseClick(rows[3], Qt::LeftButton);
    EXPECT_EQ(screen->checkedIngredientIds(), (QSet<QString>{"r1_i0", "r1_i3"}));
    screen->toggleIngredients();
    screen->nextStep();
    screen->toggleIngredients();
    // The buttons are fetched again after the switch, so the test does not rely on the earlier
    // ones having been kept.
    EXPECT_TRUE(screen->ingredientsView()->rowButtons()[0]->isChecked());
    EXPECT_FALSE(screen->ingredientsView()->rowButtons()[2]->isChecked());
    EXPECT_TRUE(screen->ingredientsView()->rowButtons()[3]->isChecked());

    delete screen;
    auto* again = open(QStringLiteral("r1"));
    EXPECT_TRUE(again->checkedIngredientIds().isEmpty());
}

// Unlike step headings, which get no page, ingredient headings keep a row of their own and can be
// ticked under their id. At double scale the heading text is unchanged, while the flour goes from
// 2 cups to "1 quart".
TEST_F(CookingModeScreen, HeadingsInTheIngredientListShowAsTheyAreAndCanBeTicked)
{
    addRecipe(QStringLiteral("h"), QStringLiteral("Pie"), {"#For the crust", "2|cup|flour"}, {"Mix the flour."}, {});
    auto* screen = open(QStringLiteral("h"), 2.0);
    screen->toggleIngredients();
    const QList<CookingIngredientsView::Row>& rows = screen->ingredientsView()->rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].text, QStringLiteral("For the crust"));
    EXPECT_EQ(rows[1].text, QStringLiteral("1 quart flour"));
    QTest::mouseClick(screen->ingredientsView()->rowButtons()[0], Qt::LeftButton);
    EXPECT_TRUE(screen->checkedIngredientIds().contains(QStringLiteral("h_i0")));
}

// Runs one sequence through the pages 0, 0, 1, 2, 3, 3, 2, 1. Five of the seven presses move, and
// each of those adds one light impact and one selection click; the presses against either end add
// neither.
TEST_F(CookingModeScreen, StepKeysAndButtonsMoveOnePageWithTheirHapticsAndStopAtTheEnds)
{
    auto* screen = pancakes();
    struct Press {
        const char* name;
        std::function<void()> press;
        int expectedStep;
    };
    // Builds a press from a key. The screen pointer and the key are captured by value because the
    // returned function runs later, inside the loop.
    const auto key = [screen](Qt::Key k) { return [screen, k] { QTest::keyClick(screen, k); }; };
    const std::vector<Press> presses{{"Left on the first step", key(Qt::Key_Left), 0},
        {"Right", key(Qt::Key_Right), 1}, {"Page Down", key(Qt::Key_PageDown), 2},
        {"next button", [screen] { QTest::mouseClick(screen->bottomBar()->nextButton(), Qt::LeftButton); }, 3},
        {"Right on the last step", key(Qt::Key_Right), 3}, {"Page Up", key(Qt::Key_PageUp), 2},
        {"back button", [screen] { QTest::mouseClick(screen->bottomBar()->backButton(), Qt::LeftButton); }, 1}};
    int moves = 0;
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        const int before = screen->currentStep();
        p.press();
        EXPECT_EQ(screen->currentStep(), p.expectedStep);
        // Counts a move only where the table expects the page to change, so the haptic totals are
        // compared with real moves and not with presses.
        if (before != p.expectedStep)
            ++moves;
        EXPECT_EQ(haptics.performed().count(HapticFeedback::lightImpact), moves);
        EXPECT_EQ(haptics.performed().count(HapticFeedback::selectionClick), moves);
    }
    // Jumps the slide to its end instead of waiting for it; until then the page may still be
    // partway across.
    screen->pager()->animation()->setCurrentTime(CookingStepPager::kSlideMs);
    EXPECT_EQ(screen->stepView(1)->geometry().left(), 0) << "the current page fills the view once the slide ends";
    // Two steps on from page 1 reach page 3, the last, where Finish replaces Next.
    screen->nextStep();
    screen->nextStep();
    EXPECT_TRUE(screen->bottomBar()->finishButton()->isVisible());
    EXPECT_FALSE(screen->bottomBar()->nextButton()->isVisible());
}

TEST_F(CookingModeScreen, WhileTheIngredientListShowsBackAndNextFirstReturnToTheSteps)
{
    auto* screen = pancakes();
    // Starts on page 1 because it has neighbours on both sides; on the first page, Back could not
    // have moved anyway and the check would say nothing.
    screen->nextStep();
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left}) {
        SCOPED_TRACE(key == Qt::Key_Right ? "next" : "back");
        // The list is opened again on each round, since the key press before it closed it.
        screen->toggleIngredients();
        QTest::keyClick(screen, key);
        EXPECT_EQ(screen->body(), Body::steps);
        EXPECT_EQ(screen->currentStep(), 1) << "the page that was current, unmoved";
    }
}

TEST_F(CookingModeScreen, EscapeAndTheCloseButtonLeave)
{
    auto* screen = pancakes();
    int closed = 0;
    screen->setCloseAction([&closed] { ++closed; });
    QTest::keyClick(screen, Qt::Key_Escape);
    EXPECT_EQ(closed, 1);
    // Replaces the window and with it the first screen. Both close actions add to the same
    // counter, hence 2 at the end.
    auto* other = open(QStringLiteral("r1"));
    other->setCloseAction([&closed] { ++closed; });
    QTest::mouseClick(other->topBar()->closeButton(), Qt::LeftButton);
    EXPECT_EQ(closed, 2);
}

// Covers an id that was never stored and a recipe moved to the trash. Both must run the close
// action once and show no message.
TEST_F(CookingModeScreen, AMissingOrTrashedRecipeClosesWithoutAWord)
{
    addRecipe(QStringLiteral("gone"), QStringLiteral("Old"), {"1||egg"}, {"Boil."});
    await(recipes.moveToTrash(QStringLiteral("gone")));
    for (const char* id : {"nothing", "gone"}) {
        SCOPED_TRACE(id);
        window = themedWindow({1000, 760});
        // Made directly instead of through open(), which returns only after loading: the close
        // action has to be in place before the read ends, or the call would be missed.
        auto* screen = new quillmere::CookingModeScreen(services(), QString::fromLatin1(id), 1.0, window.get());
        int closed = 0;
        screen->setCloseAction([&closed] { ++closed; });
        QSignalSpy loaded(screen, &quillmere::CookingModeScreen::loadFinished);
        ASSERT_TRUE(loaded.wait(5000));
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(screen->bottomMessage(), nullptr);
    }
}

TEST_F(CookingModeScreen, AFailedReadSaysSoAndRetryReadsAgain)
{
    // Scenario: the steps table cannot be read while cooking mode opens; the cook retries.
    addRecipe(QStringLiteral("r1"), QStringLiteral("Pancakes"), kPancakeIngredients, kPancakeSteps);
    // Renaming the table makes the read fail but keeps its rows, so after renaming it back the
    // retry can still find all four steps.
    database.raw().exec(QStringLiteral("ALTER TABLE steps RENAME TO steps_away"));
    // Capturing starts before the screen opens so that the message logged during the failed read
    // is caught.
    LogCapture log;
    auto* screen = open(QStringLiteral("r1"));
    ASSERT_EQ(screen->body(), Body::failed);
    EXPECT_EQ(screen->errorDetail()->text(), u"Your library could not be read or saved.");
    EXPECT_TRUE(screen->retryButton()->isVisible());
    EXPECT_TRUE(screen->errorCloseButton()->isVisible());
    EXPECT_TRUE(log.contains(u"[Cooking] reading the recipe failed"));

    database.raw().exec(QStringLiteral("ALTER TABLE steps_away RENAME TO steps"));
    // As in open(), the spy comes before the action and the wait happens only while still loading,
    // because the retry may finish within the click.
    QSignalSpy loaded(screen, &quillmere::CookingModeScreen::loadFinished);
    QTest::mouseClick(screen->retryButton(), Qt::LeftButton);
    if (screen->body() == Body::loading)
        ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(screen->body(), Body::steps);
    EXPECT_EQ(screen->stepCount(), 4);

    int closed = 0;
    // Breaks the read a second time, since the retry above left a working screen and the error
    // page's own close button needs a failed one.
    database.raw().exec(QStringLiteral("ALTER TABLE steps RENAME TO steps_away"));
    auto* failing = open(QStringLiteral("r1"));
    failing->setCloseAction([&closed] { ++closed; });
    QTest::mouseClick(failing->errorCloseButton(), Qt::LeftButton);
    EXPECT_EQ(closed, 1);
    database.raw().exec(QStringLiteral("ALTER TABLE steps_away RENAME TO steps"));
}

// Tests both sides of the limit: at 899 the microphone floats, at 900 it is in the top bar. The
// screen takes the window's whole rectangle, so the window width is also the screen's.
TEST_F(CookingModeScreen, TheMicrophoneSitsInTheTopBarFrom900PixelsAndFloatsBelow)
{
    for (const int width : {899, 900}) {
        SCOPED_TRACE(width);
        addRecipe(QStringLiteral("w%1").arg(width), QStringLiteral("Pancakes"), kPancakeIngredients, kPancakeSteps);
        auto* screen = open(QStringLiteral("w%1").arg(width), 1.0, {width, 700});
        EXPECT_EQ(screen->topBar()->voiceButton()->isVisible(), width >= 900);
        EXPECT_EQ(screen->voiceFab()->isVisible(), width < 900);
    }
}

TEST_F(CookingModeScreen, ANewTextSizeRelaysThePagesAtOnce)
{
    auto* screen = pancakes();
    const int before = screen->stepView(0)->instructionLabel()->font().pixelSize();
    EXPECT_EQ(before, 28);
    // Changing the scale must reach the open pages by itself: nothing is reopened and no events
    // are processed before the sizes are read. The instruction goes from 28 to 28 x 1.5 = 42
    // pixels.
    ASSERT_TRUE(fontScale.setScale(1.5).ok);
    EXPECT_EQ(screen->stepView(0)->instructionLabel()->font().pixelSize(), 42);
    EXPECT_EQ(screen->stepView(0)->chipLabels()[0]->font().pixelSize(), 20);
}

// Opening cooking mode puts the window in full screen and deleting the screen restores the earlier
// state. A real window service listens meanwhile, to show that the temporary full-screen bounds do
// not reach the preferences.
TEST_F(CookingModeScreen, FullScreenWhileOpenThenBackAsItWasWithoutSavingFullScreenBounds)
{
    window = themedWindow({1100, 760});
    PluginRegistry registry;
    registry.add(std::make_unique<WindowManagerPlugin>(window.get()));
    const WindowManagerClient client(registry);
    auto saveTimer = std::make_unique<ManualDebounceTimer>();
    // Kept before the timer is moved into the service, which owns it from then on; the pointer is
    // good for as long as the service lives.
    ManualDebounceTimer* saves = saveTimer.get();
    DesktopWindowService windowService(client, preferences, std::move(saveTimer));
    windowService.initialize();
    // Maximized rather than normal, so that a screen which merely left full screen, without
    // recalling the former state, would fail the last check.
    window->showMaximized();
    plugins = &registry;
    addRecipe(QStringLiteral("r1"), QStringLiteral("Pancakes"), kPancakeIngredients, kPancakeSteps);

    // open() would replace the window that the plugin is bound to, so the screen is made in this
    // one. Full screen is entered during construction, without show().
    auto* screen = new quillmere::CookingModeScreen(services(), QStringLiteral("r1"), 1.0, window.get());
    EXPECT_TRUE(window->isFullScreen());
    // Lets the window changes reach the service before its save delay is made to run out;
    // otherwise the missing key would prove nothing.
    QCoreApplication::processEvents();
    saves->elapse();
    EXPECT_FALSE(preferences.contains(QString::fromLatin1(DesktopWindowService::kBoundsKey)))
        << "full-screen bounds are never saved";

    delete screen;
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_TRUE(window->isMaximized()) << "back as it was";
    // The registry is a local and is gone before TearDown, so the fixture must not keep pointing
    // at it.
    plugins = nullptr;
}

// The screen undoes only a full screen it entered itself. Here the window is full screen
// beforehand, so creating and deleting the screen in one statement must leave it that way.
TEST_F(CookingModeScreen, AWindowAlreadyFullScreenStaysSo)
{
    window = themedWindow({1100, 760});
    PluginRegistry registry;
    registry.add(std::make_unique<WindowManagerPlugin>(window.get()));
    window->showFullScreen();
    plugins = &registry;
    addRecipe(QStringLiteral("r1"), QStringLiteral("Pancakes"), kPancakeIngredients, kPancakeSteps);
    delete new quillmere::CookingModeScreen(services(), QStringLiteral("r1"), 1.0, window.get());
    EXPECT_TRUE(window->isFullScreen());
    plugins = nullptr;
}

// Draws the same recipe in light and dark, through the states that look different. It compares no
// pixels; the pictures are for a person to look at.
TEST_F(CookingModeScreen, Screenshots)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const QString mode = brightness == Brightness::dark ? QStringLiteral("dark") : QStringLiteral("light");
        apply(AppColorTheme::quillmere, brightness == Brightness::dark ? ThemeMode::dark : ThemeMode::light);
        // Both modes share one database, so the id carries the mode.
        const QString id = QStringLiteral("shot_") + mode;
        addRecipe(id, QStringLiteral("Buttermilk Pancakes with Blueberries"),
            {"#For the batter", "2|cup|flour", "1 1/2|cup|buttermilk", "2||large eggs", "2|tbsp|sugar",
                "1|tsp|baking powder", "#To cook", "1|tbsp|butter", "1|cup|blueberries"},
            {"Whisk the flour, sugar and baking powder, then stir in 1 1/2 cups buttermilk and the eggs for the batter.",
                "Melt the butter in a pan, pour in a ladle of batter and scatter blueberries over it.",
                "Cook until golden."},
            QStringLiteral(R"({"calories": 820, "protein": 24.4, "carbohydrates": 130, "fat": 21.5})"));
        auto* screen = open(id, 2.0, {1000, 700}, brightness);
        shoot(QStringLiteral("cooking_mode_steps_") + mode);
        screen->toggleNutrition();
        shoot(QStringLiteral("cooking_mode_nutrition_") + mode);
        // This also closes the nutrition strip, so the next picture shows the list alone. Row 0 is
        // a heading, so the click ticks the flour in row 1.
        screen->toggleIngredients();
        QTest::mouseClick(screen->ingredientsView()->rowButtons()[1], Qt::LeftButton);
        shoot(QStringLiteral("cooking_mode_ingredients_") + mode);
        screen->toggleIngredients();
        screen->startTimer(60);
        // 60 - 52 leaves 8 seconds, inside the urgent range of ten or less but short of the end,
        // so no dialog covers the picture.
        database.clock().advanceMs(52'000);
        ticker.tick();
        shoot(QStringLiteral("cooking_mode_urgent_timer_") + mode);
        // Ends the running countdown with its screen before the narrow one opens. At 640 pixels
        // that one is below the 900 limit and shows the floating microphone.
        delete screen;
        auto* narrow = open(id, 1.0, {640, 760}, brightness);
        shoot(QStringLiteral("cooking_mode_narrow_") + mode);
        delete narrow;
    }
}

} // namespace cooking_mode_screen_test
