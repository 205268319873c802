/*
 * Drives the cooking countdown and checks the texts, progress and presets shown with it. The timer
 * works out its remaining time from the clock at each tick, so the fixture owns a manual clock and
 * a manual ticker, and a test can make ticks late, early or hours apart. Signals are collected as
 * words in a list, which shows both how often and in what order they came. Only the last test uses
 * the application's own tick source and lets time pass.
 */
#include "services/cooking/cooking_texts.h"
#include "services/cooking/cooking_timer.h"
#include "services/cooking/timer_tick_source.h"

#include "l10n/app_localizations_delegate.h"
#include "support/manual_ticker.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

#include <QTest>

namespace quillmere {
namespace cooking_timer_test {

// A countdown with a ticker that the test drives one punctual second at a time.
class CountdownFixture : public testing::Test {
protected:
    // Connected before any test starts a countdown, so no signal is missed. "medium" stands for
    // reaching the last ten seconds and "done" for the end.
    CountdownFixture()
    {
        QObject::connect(&m_timer, &CookingTimer::urgencyReached, &m_timer, [this] { m_events.append(QStringLiteral("medium")); });
        QObject::connect(&m_timer, &CookingTimer::finished, &m_timer, [this] { m_events.append(QStringLiteral("done")); });
    }

    // Moves the clock on by one second and ticks; returns the strip's text.
    QString second()
    {
        // The clock has to move before the tick, as the timer reads it while handling the tick.
        m_clock.advanceMs(1000);
        m_ticker.tick();
        return formatCountdown(m_timer.remainingSeconds());
    }

    // The timer is constructed from the ticker and the clock, so both are declared before it and
    // outlive it.
    ManualClock m_clock {1'700'000'000'000};
    test::ManualTicker m_ticker;
    CookingTimer m_timer {m_ticker, m_clock};
    QStringList m_events;
};

TEST_F(CountdownFixture, ASixtySecondCountdownShowsZeroOnceAndEndsAtTheSixtyFirstTick)
{
    m_timer.start(60);
    EXPECT_EQ(m_ticker.interval(), std::chrono::seconds(1));
    EXPECT_EQ(formatCountdown(m_timer.remainingSeconds()), QStringLiteral("01:00"));
    // Runs 49 ticks and leaves 11 seconds, the last value that is not yet urgent. The 50th tick
    // below reaches ten and sends the warning.
    for (int i = 1; i < 50; ++i)
        second();
    EXPECT_TRUE(m_events.isEmpty());
    EXPECT_FALSE(isCountdownUrgent(m_timer.remainingSeconds()));
    EXPECT_EQ(second(), QStringLiteral("00:10"));
    EXPECT_EQ(m_events, QStringList {QStringLiteral("medium")});
    EXPECT_TRUE(isCountdownUrgent(m_timer.remainingSeconds()));
    // Ticks 51 to 59 leave one second, so the 60th shows 00:00.
    for (int i = 51; i < 60; ++i)
        second();
    EXPECT_EQ(second(), QStringLiteral("00:00"));
    // Zero stays on screen for a full second: the countdown is still running at the 60th tick and
    // finishes only at the 61st.
    EXPECT_TRUE(m_timer.isRunning());
    EXPECT_TRUE(m_timer.isShown());
    second();
    EXPECT_EQ(m_events, (QStringList {QStringLiteral("medium"), QStringLiteral("done")}));
    EXPECT_FALSE(m_timer.isRunning());
    EXPECT_FALSE(m_timer.isShown());
    EXPECT_FALSE(m_ticker.isActive());
}

// The laptop lid is closed with 25 minutes to go and opened an hour later.
TEST_F(CountdownFixture, TimeSpentAsleepCountsAgainstTheCountdown)
{
    m_timer.start(30 * 60);
    for (int i = 0; i < 5 * 60; ++i)
        second();
    m_clock.advanceMs(60 * 60 * 1000);
    m_ticker.tick();
    // One tick goes from 1500 seconds left to well past the end, so the ten-second warning is
    // skipped and only the end is reported.
    EXPECT_EQ(m_events, QStringList {QStringLiteral("done")});
    EXPECT_FALSE(m_timer.isRunning());
}

// The single tick goes from 120 seconds to 5 without landing on ten. Passing ten is enough to send
// the warning.
TEST_F(CountdownFixture, ASleepEndingBeforeTheEndJumpsTheTimeAndStillWarnsOnce)
{
    m_timer.start(120);
    m_clock.advanceMs(115 * 1000);
    m_ticker.tick();
    EXPECT_EQ(formatCountdown(m_timer.remainingSeconds()), QStringLiteral("00:05"));
    EXPECT_EQ(m_events, QStringList {QStringLiteral("medium")});
    EXPECT_TRUE(m_timer.isRunning());
}

TEST_F(CountdownFixture, ALateTickCatchesUpAndAnEarlyOneChangesNothing)
{
    m_timer.start(100);
    // Only whole seconds count: 2.5 seconds take 100 down to 98. Another 0.4 makes 2.9, still two
    // whole seconds, so that tick changes nothing.
    m_clock.advanceMs(2500);
    m_ticker.tick();
    EXPECT_EQ(m_timer.remainingSeconds(), 98);
    int changes = 0;
    // Connected after the first tick, so the counter sees the early one alone.
    QObject::connect(&m_timer, &CookingTimer::changed, &m_timer, [&changes] { ++changes; });
    m_clock.advanceMs(400);
    m_ticker.tick();
    EXPECT_EQ(m_timer.remainingSeconds(), 98);
    EXPECT_EQ(changes, 0);
}

// The warning needs a fall from above ten, and this countdown starts at ten. The eleventh tick is
// the one that ends it after zero was shown.
TEST_F(CountdownFixture, AShortCountdownNeverReachesTenFromAbove)
{
    m_timer.start(10);
    for (int i = 0; i < 11; ++i)
        second();
    EXPECT_EQ(m_events, QStringList {QStringLiteral("done")});
}

TEST_F(CountdownFixture, StartingAgainReplacesTheCountdownAndItsTotal)
{
    m_timer.start(60);
    second();
    // Time is measured from the new start, so the second already spent on the old countdown does
    // not count and the next tick gives 04:59.
    m_timer.start(300);
    EXPECT_EQ(m_timer.totalSeconds(), 300);
    EXPECT_EQ(m_timer.remainingSeconds(), 300);
    EXPECT_EQ(second(), QStringLiteral("04:59"));
    EXPECT_DOUBLE_EQ(countdownProgress(m_timer.remainingSeconds(), m_timer.totalSeconds()), 299.0 / 300.0);
}

TEST_F(CountdownFixture, StopClearsTheCountdownAndTheStrip)
{
    m_timer.start(60);
    second();
    m_timer.stop();
    EXPECT_FALSE(m_timer.isRunning());
    EXPECT_FALSE(m_timer.isShown());
    EXPECT_EQ(m_timer.remainingSeconds(), 0);
    EXPECT_FALSE(m_ticker.isActive());
    // A tick after stopping must neither revive the countdown nor report an end; stopping is not
    // finishing.
    second();
    EXPECT_TRUE(m_events.isEmpty());
}

// Minutes are not folded into hours, so two hours read as 120:00.
TEST(CookingTimer, TimeTextIsWholeMinutesAndTwoDigitSeconds)
{
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{75, "01:15"}, {3600, "60:00"}, {7200, "120:00"}, {0, "00:00"}, {9, "00:09"}, {600, "10:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(formatCountdown(c.seconds), QString::fromLatin1(c.text));
    }
}

// A total of zero gives zero progress and not a division by zero. Progress is the share that
// remains, so 30 of 60 is one half.
TEST(CookingTimer, ProgressEmptiesAndIsZeroWithoutATotal)
{
    EXPECT_DOUBLE_EQ(countdownProgress(30, 60), 0.5);
    EXPECT_DOUBLE_EQ(countdownProgress(0, 60), 0.0);
    EXPECT_DOUBLE_EQ(countdownProgress(0, 0), 0.0);
    EXPECT_TRUE(isCountdownUrgent(10));
    EXPECT_FALSE(isCountdownUrgent(11));
}

// At a scale of 1.0 the factor is left out. Otherwise it has at least one decimal and at most two,
// so 2.0 keeps its zero, 1.1667 becomes 1.17, and 0.1 + 0.2, which is slightly more than 0.3 as a
// double, reads 0.3.
TEST(CookingTimer, TheStepLineAddsTheFactorOnlyWhenScaled)
{
    const auto l10n = lookupAppLocalizations(AppLocale(QStringLiteral("en")));
    const struct {
        double scale;
        const char* text;
    } cases[] = {
        {1.0, "Step 1 / 4"}, {2.0, "Step 1 / 4  \u00B7  2.0x"}, {1.5, "Step 1 / 4  \u00B7  1.5x"},
        {0.25, "Step 1 / 4  \u00B7  0.25x"}, {100.0, "Step 1 / 4  \u00B7  100.0x"},
        // Seven servings of six showed "1.1667x": two decimals at most.
        {1.1667, "Step 1 / 4  \u00B7  1.17x"}, {1.3333, "Step 1 / 4  \u00B7  1.33x"},
        {0.1 + 0.2, "Step 1 / 4  \u00B7  0.3x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(cookingStepLine(*l10n, 1, 4, c.scale), QString::fromUtf8(c.text));
    }
}

// Labels and seconds are compared as whole lists, so the order of the presets is part of the
// check.
TEST(CookingTimer, ThePickerOffersSevenPresetsFromAMinuteToAnHour)
{
    const auto l10n = lookupAppLocalizations(AppLocale(QStringLiteral("en")));
    const QList<TimerPreset> presets = timerPresets(*l10n);
    QStringList labels;
    QList<int> seconds;
    for (const TimerPreset& preset : presets) {
        labels.append(preset.label);
        seconds.append(preset.seconds);
    }
    EXPECT_EQ(labels, (QStringList {QStringLiteral("1 min"), QStringLiteral("5 min"), QStringLiteral("10 min"),
                          QStringLiteral("15 min"), QStringLiteral("30 min"), QStringLiteral("45 min"),
                          QStringLiteral("1 hr")}));
    EXPECT_EQ(seconds, (QList<int> {60, 300, 600, 900, 1800, 2700, 3600}));
}

// The callback stops the source that is calling it, so stopping from inside a tick must work and
// no fourth tick may follow.
TEST(CookingTimer, TheAppTickSourceTicksUntilStoppedFromItsOwnCallback)
{
    TimerTickSource source;
    int ticks = 0;
    source.start(std::chrono::milliseconds(5), [&] {
        if (++ticks == 3)
            source.stop();
    });
    EXPECT_TRUE(source.isActive());
    // Keeps the event loop running, which the ticks need, until the source stops or five seconds
    // have passed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !source.isActive(); }, 5000));
    // Waits several more 5 ms intervals, so a tick that came after the stop would show up in the
    // count.
    QTest::qWait(30);
    EXPECT_EQ(ticks, 3);
}

} // namespace cooking_timer_test
} // namespace quillmere
