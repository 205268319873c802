#pragma once

#include "platform/speech_recognition_client.h"

#include <QObject>
#include <QString>

#include <functional>

namespace quillmere {

// Voice control of cooking mode: the microphone toggle, the recogniser's events and the turning
// of heard phrases into step and timer commands. The recogniser is initialised at the first
// press that finds it ready and at most once successfully; listening periods follow each other
// while voice control is on. Events that arrive after the cooking view has gone change nothing.
// Owned by the cooking screen; UI thread.
class CookingVoiceControl final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookingVoiceControl)

public:
    struct Commands {
        std::function<void()> nextStep;
        std::function<void()> previousStep;
        std::function<void()> stopTimer;
        std::function<void(int seconds)> startTimer;
        std::function<bool()> isTimerRunning;
        // Recognition is not available: the plain bottom message.
        std::function<void()> showUnavailable;
    };

    CookingVoiceControl(SpeechRecognitionClient speech, Commands commands, QObject* parent = nullptr);
    ~CookingVoiceControl() override;

    QCoro::Task<void> toggle();

    bool isListening() const { return m_isListening; }
    bool isSpeechReady() const { return m_speechReady; }
    // The last phrase heard, lower-cased and trimmed; kept across toggles.
    const QString& lastHeard() const { return m_lastHeard; }

    void handleResult(const QString& words);
    void handleStatus(const QString& status);
    void handleError(const QString& message);

signals:
    // Something the listening strip or the microphone shows changed (or a rebuild was asked).
    void changed();

private:
    QCoro::Task<void> listenAgain();

    SpeechRecognitionClient m_speech;
    Commands m_commands;
    bool m_speechReady = false;
    bool m_isListening = false;
    // A press while the last one is still waiting for the recogniser is ignored.
    bool m_busy = false;
    QString m_lastHeard;
};

} // namespace quillmere
