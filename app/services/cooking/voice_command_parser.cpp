#include "services/cooking/voice_command_parser.h"

#include "utils/js_regexp.h"
#include "utils/js_string.h"

#include <QStringList>

#include <limits>

namespace quillmere {
namespace {

const QStringList kNextPhrases = {QStringLiteral("next"), QStringLiteral("forward"), QStringLiteral("continue")};
const QStringList kBackPhrases = {QStringLiteral("back"), QStringLiteral("previous"), QStringLiteral("go back")};
const QStringList kStopPhrases = {QStringLiteral("pause"), QStringLiteral("stop"), QStringLiteral("stop timer"),
    QStringLiteral("cancel timer")};

bool matchesPhrase(const QString& text, const QStringList& phrases)
{
    for (const QString& phrase : phrases) {
        if (text == phrase || text.contains(u' ' + phrase + u' ') || text.startsWith(phrase + u' ')
            || text.endsWith(u' ' + phrase))
            return true;
    }
    return false;
}

// Not anchored: "set a timer for 10 minutes" has the pattern in the middle. Hours count too,
// else "timer for 1 hour" would set one minute.
const JsRegExp& timerPattern()
{
    static const JsRegExp pattern(
        uR"((?:set\s+)?timer\s+(?:for\s+)?(\d+)\s*(minute|minutes|min|second|seconds|sec|hour|hours|hr|hrs)?)");
    return pattern;
}

} // namespace

QString VoiceCommandParser::normalizePhrase(QStringView heard)
{
    return jsTrim(heard.toString().toLower());
}

VoiceCommand VoiceCommandParser::parse(QStringView heard)
{
    const QString text = normalizePhrase(heard);
    if (text.isEmpty())
        return {};
    if (matchesPhrase(text, kNextPhrases))
        return {VoiceCommand::Kind::nextStep};
    if (matchesPhrase(text, kBackPhrases))
        return {VoiceCommand::Kind::previousStep};
    if (matchesPhrase(text, kStopPhrases))
        return {VoiceCommand::Kind::stopTimer};

    const std::optional<JsMatch> match = timerPattern().exec(text);
    if (!match)
        return {};
    bool ok = false;
    const qint64 number = match->captured(1).toLongLong(&ok);
    const QString unit = match->hasCaptured(2) ? match->captured(2) : QStringLiteral("minute");
    const qint64 perUnit = unit.startsWith(u"sec") ? 1 : unit.startsWith(u'h') ? 3600 : 60;
    // A number too long to read, or a countdown past what the timer holds, sets nothing.
    if (!ok || number <= 0 || number > std::numeric_limits<int>::max() / perUnit)
        return {};
    return {VoiceCommand::Kind::startTimer, int(number * perUnit)};
}

} // namespace quillmere
