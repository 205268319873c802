// Voice control of cooking mode against a speech plugin of the test's own on the channel: it
// answers initialise, listen and stop as told and the test sends the recogniser's events.
#include <gtest/gtest.h>

#include "cooking_fixture.h"
#include "services/cooking/cooking_timer.h"
#include "support/log_capture.h"
#include "support/screenshot.h"
#include "ui/screens/cooking/cooking_icon_button.h"
#include "ui/screens/cooking/cooking_top_bar.h"
#include "ui/screens/cooking/cooking_voice_control.h"

#include <QAbstractButton>
#include <QLabel>
#include <QVariantMap>

using namespace quillmere;
using namespace quillmere::test;

namespace cooking_voice_test {

// Stands at the platform end of the channel. The counters record the calls that arrive, and hear()
// and status() push events the other way through send().
class ScriptedSpeechPlugin final : public PlatformPlugin {
public:
    // Read at each initialize call and not at registration, so a test can change it while a screen
    // is open.
    bool available = true;
    int initializes = 0;
    int listens = 0;
    int stops = 0;
    // Null until registerWith() has run. send() uses it unchecked, so the plugin must be
    // registered before a test sends an event.
    MethodChannel* channel = nullptr;

    QString registrationName() const override { return QStringLiteral("SpeechRecognitionPlugin"); }
    void registerWith(PluginRegistrar& registrar) override
    {
        channel = &registrar.channel(QStringLiteral("quillmere/speech_recognition"));
        // The handler keeps a pointer to this plugin, which therefore has to live as long as calls
        // can arrive on the channel.
        channel->setHandler([this](const QString& method, const QVariant&) {
            if (method == QLatin1String("initialize")) {
                ++initializes;
                return available ? ChannelReply::success(true) : ChannelReply::unavailable(QStringLiteral("no model"));
            }
            if (method == QLatin1String("listen")) {
                ++listens;
                return ChannelReply::success(true);
            }
            // Whatever is neither initialize nor listen lands here and is counted as a stop.
            ++stops;
            return ChannelReply::success();
        });
    }

    // Builds an event of two entries: hear("next") sends type "result" and words "next", while
    // status("done") sends type "status" and status "done".
    void send(const char* type, const char* key, const QString& value)
    {
        channel->sendEvent(QVariantMap{{QStringLiteral("type"), QString::fromLatin1(type)}, {QString::fromLatin1(key), value}});
    }
    void hear(const QString& words) { send("result", "words", words); }
    void status(const char* status) { send("status", "status", QString::fromLatin1(status)); }
};

class CookingVoice : public CookingFixture {
protected:
    void SetUp() override
    {
        CookingFixture::SetUp();
        auto made = std::make_unique<ScriptedSpeechPlugin>();
        // The raw pointer is taken before ownership moves to the registry; it stays valid for as
        // long as the registry keeps the plugin.
        speech = made.get();
        registry.add(std::move(made));
        plugins = &registry;
        // Three steps, so the step index runs from 0 to 2. The command table below relies on 2
        // being the last.
        addRecipe(QStringLiteral("r1"), QStringLiteral("Pancakes"), {"2|cup|flour", "1|cup|milk"},
            {"Whisk the flour.", "Add the milk.", "Cook."});
    }

    // Opens the recipe and switches voice control on with one press, so a test starts with one
    // initialize and one listen already counted. The check inside is not fatal: the screen is
    // returned even if listening failed.
    quillmere::CookingModeScreen* openListening(int width = 1000)
    {
        auto* screen = open(QStringLiteral("r1"), 1.0, {width, 760});
        toggle(screen);
        EXPECT_TRUE(screen->voice().isListening());
        return screen;
    }

    static void toggle(quillmere::CookingModeScreen* screen)
    {
        // Presses whichever microphone the layout is using, in the top bar or floating. The cast
        // gives both branches of the conditional one pointer type, which it needs to compile.
        QTest::mouseClick(screen->voiceInTopBar() ? static_cast<QAbstractButton*>(screen->topBar()->voiceButton())
                                                  : screen->voiceFab(),
            Qt::LeftButton);
        // Lets queued work run, so callers can check the state straight after the press.
        QCoreApplication::processEvents();
    }

    PluginRegistry registry;
    ScriptedSpeechPlugin* speech = nullptr;
};

TEST_F(CookingVoice, UnavailableRecognitionSaysSoAtTheBottomAndTheNextPressTriesAgain)
{
    speech->available = false;
    // Both widths are tried because the microphone's place depends on the layout, and the message
    // has to appear in either.
    for (const int width : {1000, 640}) {
        SCOPED_TRACE(width);
        auto* screen = open(QStringLiteral("r1"), 1.0, {width, 760});
        toggle(screen);
        EXPECT_FALSE(screen->voice().isListening());
        ASSERT_NE(screen->bottomMessage(), nullptr);
        EXPECT_TRUE(screen->bottomMessage()->isVisible());
        EXPECT_EQ(screen->bottomMessage()->text(), QStringLiteral("Voice control unavailable on this device"));
        EXPECT_FALSE(screen->voiceStrip()->isVisible());
        // Counted after the first press, so the check measures the second press alone, whatever
        // the earlier width added. No listen may follow a failed initialize, hence the 0 for the
        // whole test.
        const int before = speech->initializes;
        toggle(screen);
        EXPECT_EQ(speech->initializes, before + 1);
        EXPECT_EQ(speech->listens, 0);
    }
}

TEST_F(CookingVoice, OnItShowsTheListeningStripAndTheFilledMicrophone)
{
    auto* screen = openListening();
    EXPECT_TRUE(screen->voiceStrip()->isVisible());
    EXPECT_EQ(screen->voiceStripText(), QStringLiteral("Listening\u2026 say next, back, pause, or set timer"));
    EXPECT_EQ(screen->topBar()->voiceButton()->glyph(), QStringLiteral(":/icons/mic.svg"));
    toggle(screen);
    EXPECT_FALSE(screen->voice().isListening());
    // The second press sends one stop. The third listens again without initialising, which makes
    // two listens against one initialize.
    EXPECT_EQ(speech->stops, 1);
    EXPECT_FALSE(screen->voiceStrip()->isVisible());
    EXPECT_EQ(screen->topBar()->voiceButton()->glyph(), QStringLiteral(":/icons/mic_outlined.svg"));
    toggle(screen);
    EXPECT_EQ(speech->initializes, 1) << "initialised once for the life of the view";
    EXPECT_EQ(speech->listens, 2);
}

// One row of the command table: the state before the phrase, the phrase, and the state after it.
// The name becomes the end of the test's name, so it has to be unique and free of spaces and
// punctuation.
struct Heard {
    const char* name;
    const char* words;
    int startStep;
    // Seconds of a countdown started before the phrase is heard; empty means none is running.
    std::optional<int> runningTimer;
    int expectedStep;
    bool expectRunning;
    // Compared only when expectRunning is true; the rows without a countdown carry 0.
    int expectedSeconds;
};

// The fixture already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring that base in a second time.
class CookingVoiceCommands : public CookingVoice, public ::testing::WithParamInterface<Heard> {};

TEST_P(CookingVoiceCommands, DoWhatThePhraseAsks)
{
    const Heard& c = GetParam();
    auto* screen = openListening();
    for (int i = 0; i < c.startStep; ++i)
        screen->nextStep();
    if (c.runningTimer)
        screen->startTimer(*c.runningTimer);
    // The checks follow with no event processing between, so the command has to take effect before
    // hear() returns.
    speech->hear(QString::fromUtf8(c.words));
    EXPECT_EQ(screen->currentStep(), c.expectedStep);
    EXPECT_EQ(screen->timer().isRunning(), c.expectRunning);
    // The total tells a new countdown from the old one: with 300 s running, "timer for 2 minutes"
    // must leave 120.
    if (c.expectRunning)
        EXPECT_EQ(screen->timer().totalSeconds(), c.expectedSeconds);
    // The strip shows the phrase trimmed, in lower case and in quotes: "  Next Step " appears as
    // "next step".
    EXPECT_EQ(screen->voiceStripText(),
        QLatin1Char('"') + QString::fromUtf8(c.words).trimmed().toLower() + QLatin1Char('"'))
        << "the phrase as heard, command or not";
}

// A number without a unit counts as minutes, so "timer 5" gives 5 * 60 = 300 s, while "timer 30
// sec" gives 30. Numbers in words and zero start nothing. Stop is honoured before the timer phrase
// beside it, and next before back, so "go back to the next one" moves from step 0 to 1. Words
// match whole: "nextdoor" is no command. Steps stay within 0 and 2.
INSTANTIATE_TEST_SUITE_P(CookingVoice, CookingVoiceCommands,
    ::testing::Values(Heard{"SetTimerForFiveMinutes", "set timer for 5 minutes", 0, {}, 0, true, 300},
        Heard{"TimerFive", "timer 5", 0, {}, 0, true, 300},
        Heard{"TimerForThirtySeconds", "timer for 30 seconds", 0, {}, 0, true, 30},
        Heard{"TimerThirtySec", "timer 30 sec", 0, {}, 0, true, 30},
        Heard{"SetATimerForTenMinutes", "set a timer for 10 minutes", 0, {}, 0, true, 600},
        Heard{"AnHourIsSixtyMinutes", "timer for 1 hour", 0, {}, 0, true, 3600},
        Heard{"NumberWordsDoNothing", "timer for five minutes", 0, {}, 0, false, 0},
        Heard{"ZeroMinutesDoNothing", "timer 0 minutes", 0, {}, 0, false, 0},
        Heard{"PauseCancelsACountdown", "pause", 0, 120, 0, false, 0},
        Heard{"StopWithoutACountdownSetsNoTimer", "stop timer for 5 minutes", 0, {}, 0, false, 0},
        Heard{"ANewTimerReplacesTheRunningOne", "timer for 2 minutes", 0, 300, 0, true, 120},
        Heard{"NextStep", "  Next Step ", 0, {}, 1, false, 0},
        Heard{"GoBack", "go back", 1, {}, 0, false, 0}, Heard{"Back", "back", 2, {}, 1, false, 0},
        Heard{"BackOnTheFirstStepStays", "previous", 0, {}, 0, false, 0},
        Heard{"ContinueOnTheLastStepStays", "continue", 2, {}, 2, false, 0},
        Heard{"NextWinsOverBack", "go back to the next one", 0, {}, 1, false, 0},
        Heard{"NotACommandIsStillShown", "nextdoor neighbour", 0, {}, 0, false, 0}),
    [](const ::testing::TestParamInfo<Heard>& info) { return std::string(info.param.name); });

TEST_F(CookingVoice, AFinishedPeriodListensAgainOnlyWhileVoiceControlIsOn)
{
    auto* screen = openListening();
    speech->status("done");
    // One listen came from switching on and the second from the finished period. After the
    // switch-off the same status must leave the count at 2.
    EXPECT_EQ(speech->listens, 2);
    toggle(screen);
    speech->status("done");
    EXPECT_EQ(speech->listens, 2);
}

TEST_F(CookingVoice, NotListeningRebuildsWithoutChangingState)
{
    auto* screen = openListening();
    // The spy is attached once listening has begun, so the signals of opening and switching on are
    // not counted.
    QSignalSpy changed(&screen->voice(), &CookingVoiceControl::changed);
    speech->status("notListening");
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(screen->voice().isListening());
    EXPECT_TRUE(screen->voiceStrip()->isVisible());
}

TEST_F(CookingVoice, TheLastPhraseSurvivesSwitchingOffAndOn)
{
    auto* screen = openListening();
    speech->hear(QStringLiteral("next"));
    // Off and on again: neither press may clear the phrase, so the strip returns with it and not
    // with the opening hint.
    toggle(screen);
    toggle(screen);
    EXPECT_EQ(screen->voiceStripText(), QStringLiteral("\"next\""));
    EXPECT_EQ(screen->voice().lastHeard(), QStringLiteral("next"));
}

TEST_F(CookingVoice, ErrorsAreOnlyLogged)
{
    auto* screen = openListening();
    LogCapture log;
    speech->send("error", "message", QStringLiteral("error_no_match"));
    EXPECT_TRUE(log.contains(u"[Voice] error: error_no_match"));
    EXPECT_TRUE(screen->voice().isListening());
    // Still the one listen from opening: an error does not restart the recogniser by itself.
    EXPECT_EQ(speech->listens, 1);
}

TEST_F(CookingVoice, ClosingStopsTheRecogniserAndLaterEventsChangeNothing)
{
    auto* screen = openListening();
    // The plugin and its channel outlive the screen, so the events sent next still go out. They
    // must not reach the deleted screen or bring about another listen.
    delete screen;
    EXPECT_EQ(speech->stops, 1);
    speech->hear(QStringLiteral("next"));
    speech->status("done");
    EXPECT_EQ(speech->listens, 1);
}

TEST_F(CookingVoice, EmptyPhrasesAreIgnored)
{
    auto* screen = openListening();
    speech->hear(QStringLiteral("next"));
    // Three spaces trim to nothing, so the phrase heard before has to stay.
    speech->hear(QStringLiteral("   "));
    EXPECT_EQ(screen->voice().lastHeard(), QStringLiteral("next"));
}

TEST_F(CookingVoice, Screenshots)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const QString mode = brightness == Brightness::dark ? QStringLiteral("dark") : QStringLiteral("light");
        // The theme is applied before the screen is opened, so the screen is built in the colours
        // of the picture.
        apply(AppColorTheme::quillmere, brightness == Brightness::dark ? ThemeMode::dark : ThemeMode::light);
        auto* screen = open(QStringLiteral("r1"), 1.0, {1000, 700}, brightness);
        toggle(screen);
        shoot(QStringLiteral("cooking_mode_voice_listening_") + mode);
        speech->hear(QStringLiteral("set timer for 5 minutes"));
        shoot(QStringLiteral("cooking_mode_voice_heard_") + mode);
        delete screen;
        auto* narrow = open(QStringLiteral("r1"), 1.0, {640, 760}, brightness);
        // Changed only after the wide screen is gone. The narrow one is a new view with its own
        // initialize call, which now gets the refusal.
        speech->available = false;
        toggle(narrow);
        shoot(QStringLiteral("cooking_mode_voice_unavailable_") + mode);
        // Put back for the next brightness, whose first picture needs working recognition.
        speech->available = true;
        delete narrow;
    }
}

} // namespace cooking_voice_test
