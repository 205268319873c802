#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

class QObject;

namespace quillmere {

class MethodChannel;
class PluginRegistry;

// The app's typed view of the speech-recognition channel: initialise, listening periods that
// deliver final phrases only and end by themselves after at most 30 seconds, and stop. The
// plugin reports what it hears and how it is doing as events: a phrase, a status ("listening",
// "notListening", "done" when a period ended) or an error. A missing or failing plugin reads as
// unavailable. The calls touch nothing of the client once started; the channel belongs to the
// registry. UI thread.
class SpeechRecognitionClient {
public:
    struct Listeners {
        std::function<void(const QString& words)> result;
        std::function<void(const QString& status)> status;
        std::function<void(const QString& message)> error;
    };

    explicit SpeechRecognitionClient(const PluginRegistry* registry);

    // Whether recognition can run here (language, model, microphone); a failure answers false.
    QCoro::Task<bool> initialize() const;
    // Starts a listening period; false when it could not start.
    QCoro::Task<bool> listen() const;
    QCoro::Task<void> stop() const;

    // Events of the plugin, for as long as context lives.
    void addListeners(const QObject* context, Listeners listeners) const;

    static constexpr auto kStatusListening = "listening";
    static constexpr auto kStatusNotListening = "notListening";
    static constexpr auto kStatusDone = "done";

private:
    MethodChannel* m_channel = nullptr;
};

} // namespace quillmere
