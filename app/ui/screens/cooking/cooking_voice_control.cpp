/*
 * Runs voice control as a loop over the speech recogniser. toggle() starts or stops listening;
 * while it is on, each "done" status starts the next period through listenAgain(), and each result
 * is parsed and sent to one of the commands. The asynchronous calls may outlast this object, so
 * each coroutine checks a QPointer after waiting before it touches a member. changed() tells the
 * owner to read the state again.
 */
#include "ui/screens/cooking/cooking_voice_control.h"

#include "services/cooking/voice_command_parser.h"
#include "utils/diagnostics.h"

#include <QPointer>

namespace quillmere {

CookingVoiceControl::CookingVoiceControl(SpeechRecognitionClient speech, Commands commands, QObject* parent)
    : QObject(parent), m_speech(speech), m_commands(std::move(commands))
{
    // The three handlers are given in a fixed order: result, status, error.
    m_speech.addListeners(this, {[this](const QString& words) { handleResult(words); },
                                    [this](const QString& status) { handleStatus(status); },
                                    [this](const QString& message) { handleError(message); }});
}

CookingVoiceControl::~CookingVoiceControl()
{
    if (m_isListening) {
        // Nothing waits for it: the recogniser stops on its own time, and its events no longer reach us.
        [[maybe_unused]] QCoro::Task<void> stopping = m_speech.stop();
    }
}

QCoro::Task<void> CookingVoiceControl::toggle()
{
    if (m_busy)
        co_return;
    // Every path that ends with the object still alive has to clear this flag, or later presses
    // would be ignored for good.
    m_busy = true;
    QPointer<CookingVoiceControl> self(this);
    // The local copy lives in the coroutine's frame, so the client stays valid during a wait even
    // if this object, and m_speech with it, is destroyed.
    const SpeechRecognitionClient speech = m_speech;
    if (m_isListening) {
        auto stopping = speech.stop();
        co_await stopping;
        if (!self)
            co_return;
        m_isListening = false;
        m_busy = false;
        emit changed();
        co_return;
    }
    if (!m_speechReady) {
        auto initializing = speech.initialize();
        const bool ready = co_await initializing;
        if (!self)
            co_return;
        // Success is remembered, so later presses go straight to listening; after a failure the
        // next press initialises again.
        m_speechReady = ready;
        if (!ready) {
            m_busy = false;
            if (m_commands.showUnavailable)
                m_commands.showUnavailable();
            co_return;
        }
    }
    auto listening = speech.listen();
    const bool started = co_await listening;
    if (!self)
        co_return;
    m_busy = false;
    // A failed start leaves voice control off with nothing new to show, so changed() is not
    // emitted.
    if (!started)
        co_return;
    m_isListening = true;
    emit changed();
}

QCoro::Task<void> CookingVoiceControl::listenAgain()
{
    QPointer<CookingVoiceControl> self(this);
    const SpeechRecognitionClient speech = m_speech;
    auto listening = speech.listen();
    const bool started = co_await listening;
    if (self && !started)
        logLine(u"Voice", u"the next listening period did not start");
}

void CookingVoiceControl::handleResult(const QString& words)
{
    const QString heard = VoiceCommandParser::normalizePhrase(words);
    if (heard.isEmpty())
        return;
    // The phrase is stored and announced before it is parsed, so words that match no command still
    // show as heard.
    m_lastHeard = heard;
    emit changed();
    const VoiceCommand command = VoiceCommandParser::parse(heard);
    switch (command.kind) {
    case VoiceCommand::Kind::nextStep:
        // The step and timer callbacks are called without a check and must be set; only
        // showUnavailable may be empty.
        m_commands.nextStep();
        break;
    case VoiceCommand::Kind::previousStep:
        m_commands.previousStep();
        break;
    case VoiceCommand::Kind::stopTimer:
        if (m_commands.isTimerRunning())
            m_commands.stopTimer();
        break;
    case VoiceCommand::Kind::startTimer:
        m_commands.startTimer(command.seconds);
        break;
    case VoiceCommand::Kind::none:
        break;
    }
}

void CookingVoiceControl::handleStatus(const QString& status)
{
    if (status == QLatin1String(SpeechRecognitionClient::kStatusDone)) {
        // A period ends by itself after at most 30 seconds; voice control stays on until switched off.
        if (m_isListening) {
            [[maybe_unused]] QCoro::Task<void> next = listenAgain();
        }
        return;
    }
    if (status == QLatin1String(SpeechRecognitionClient::kStatusNotListening))
        emit changed();
}

void CookingVoiceControl::handleError(const QString& message)
{
    // An error is only logged and leaves the listening state as it is.
    logLine(u"Voice", QStringLiteral("error: ") + message);
}

} // namespace quillmere

#include "moc_cooking_voice_control.cpp"
