/*
 * Feeds heard phrases to the voice command parser and compares the kind of command and its
 * seconds, then checks the normalised form of a phrase. Parsing is a static call without state, so
 * each table row stands alone. The rows also pin down which command wins when a phrase fits
 * several.
 */
#include "services/cooking/voice_command_parser.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace voice_command_parser_test {

using Kind = VoiceCommand::Kind;

struct PhraseCase {
    const char* name;
    const char16_t* heard;
    VoiceCommand expected;
};

class Phrases : public testing::TestWithParam<PhraseCase> {};

TEST_P(Phrases, BecomeCommands)
{
    const VoiceCommand command = VoiceCommandParser::parse(QString::fromUtf16(GetParam().heard));
    // The kinds are cast to int so that a failure prints readable numbers; GoogleTest would show a
    // scoped enum as raw bytes.
    EXPECT_EQ(int(command.kind), int(GetParam().expected.kind));
    // This is compared for commands without a time too, so a stop phrase that mentions 5 minutes
    // must not carry 300 along.
    EXPECT_EQ(command.seconds, GetParam().expected.seconds);
}

// Next wins over back, and stop wins over setting a timer. A number without a unit means minutes,
// so "timer 5" gives 5 * 60 = 300. Only whole words count, and only ASCII digits make a number.
// Zero and numbers too large set nothing: 600000 hours would be 2,160,000,000 seconds, above the
// signed 32-bit limit of 2,147,483,647.
INSTANTIATE_TEST_SUITE_P(VoiceCommandParser, Phrases, testing::Values(
    PhraseCase {"Next", u"next", {Kind::nextStep}},
    PhraseCase {"NextStep", u"Next step", {Kind::nextStep}},
    PhraseCase {"NextInsideASentence", u"go to the next one", {Kind::nextStep}},
    PhraseCase {"NextAtTheEnd", u"okay next", {Kind::nextStep}},
    PhraseCase {"NextdoorIsNoWord", u"nextdoor", {Kind::none}},
    PhraseCase {"Continue", u"  CONTINUE  ", {Kind::nextStep}},
    PhraseCase {"Forward", u"forward please", {Kind::nextStep}},
    PhraseCase {"Back", u"back", {Kind::previousStep}},
    PhraseCase {"GoBack", u"go back", {Kind::previousStep}},
    PhraseCase {"Previous", u"previous step", {Kind::previousStep}},
    PhraseCase {"BackpackIsNoWord", u"backpack", {Kind::none}},
    PhraseCase {"NextWinsOverBack", u"back to the next", {Kind::nextStep}},
    PhraseCase {"Pause", u"pause", {Kind::stopTimer}},
    PhraseCase {"StopTimer", u"stop timer", {Kind::stopTimer}},
    PhraseCase {"CancelTimer", u"cancel timer", {Kind::stopTimer}},
    PhraseCase {"StopNeverSetsATimer", u"stop the timer for 5 minutes", {Kind::stopTimer}},
    PhraseCase {"SetTimerForFiveMinutes", u"set timer for 5 minutes", {Kind::startTimer, 300}},
    PhraseCase {"TimerFiveIsMinutes", u"timer 5", {Kind::startTimer, 300}},
    PhraseCase {"ThirtySeconds", u"timer for 30 seconds", {Kind::startTimer, 30}},
    PhraseCase {"ThirtySec", u"timer 30 sec", {Kind::startTimer, 30}},
    PhraseCase {"TheTimerMayStandInside", u"set a timer for 10 minutes", {Kind::startTimer, 600}},
    PhraseCase {"NoSpaceBeforeTheUnit", u"timer 45min", {Kind::startTimer, 2700}},
    PhraseCase {"OneHourIsAnHour", u"timer for 1 hour", {Kind::startTimer, 3600}},
    PhraseCase {"TwoHours", u"set timer for 2 hours", {Kind::startTimer, 7200}},
    PhraseCase {"Hrs", u"timer 3 hrs", {Kind::startTimer, 10800}},
    PhraseCase {"NumberAsAWordSetsNothing", u"timer for five minutes", {Kind::none}},
    PhraseCase {"ZeroSetsNothing", u"timer 0 minutes", {Kind::none}},
    PhraseCase {"ArabicIndicDigitsAreNoNumber", u"timer \u0665", {Kind::none}},
    PhraseCase {"AnEnormousNumberSetsNothing", u"timer 99999999999999999999 minutes", {Kind::none}},
    PhraseCase {"MoreThanTheTimerHoldsSetsNothing", u"timer 600000 hours", {Kind::none}},
    PhraseCase {"Silence", u"   ", {Kind::none}},
    PhraseCase {"Chatter", u"what a lovely smell", {Kind::none}}),
    test::ParamName());

TEST(VoiceCommandParser, TheHeardPhraseIsShownLowerCasedAndTrimmed)
{
    // The line feed at the end is trimmed along with the spaces, while the spaces between the
    // words stay.
    EXPECT_EQ(VoiceCommandParser::normalizePhrase(u"  Set Timer For 5 Minutes \n"), QStringLiteral("set timer for 5 minutes"));
}

} // namespace voice_command_parser_test
} // namespace quillmere
