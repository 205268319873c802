#pragma once

#include "platform/plugin_registry.h"

#include <QObject>
#include <QThread>

#include <qcoro/qcorotask.h>

namespace quillmere {

class MicrophoneListener;

// Speech recognition on the "quillmere/speech_recognition" channel, for English only: the
// default microphone through Qt Multimedia, decoded by pocketsphinx against the grammar of
// cooking mode's commands, on a worker thread of its own. "initialize" answers whether it can
// run (an English language, the model installed, a microphone); "listen" starts a period of at
// most 30 seconds; "stop" ends it. Phrases, statuses ("listening", "notListening", "done") and
// errors go out as channel events. Owned by the registry; UI thread.
class SpeechRecognitionPlugin final : public QObject, public PlatformPlugin {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpeechRecognitionPlugin)

public:
    static constexpr auto kChannel = "quillmere/speech_recognition";

    SpeechRecognitionPlugin();
    ~SpeechRecognitionPlugin() override;

    QString registrationName() const override { return QStringLiteral("SpeechRecognitionPlugin"); }
    void registerWith(PluginRegistrar& registrar) override;

    // Whether recognition can run here now, and if not, why.
    static QString unavailableReason();

signals:
    // Relayed from the worker, so the channel's handlers can wait on the UI thread.
    void listenerStarted(const QString& error);
    void listenerStopped();

private:
    QCoro::Task<ChannelReply> handle(QString method, QVariant arguments);
    void sendStatus(const char* status);

    QThread m_thread;
    MicrophoneListener* m_listener = nullptr;
    MethodChannel* m_channel = nullptr;
    bool m_listening = false;
};

} // namespace quillmere
