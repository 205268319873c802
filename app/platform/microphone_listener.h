#pragma once

#include <QAudioFormat>
#include <QObject>
#include <QString>

#include <memory>

class QAudioSource;
class QIODevice;
class QTimer;

namespace quillmere {

class SpeechRecognitionEngine;

// One listening period after another on the default microphone, each fed to the command
// decoder and ended after at most 30 seconds. Lives on the speech plugin's worker thread, so
// neither the audio nor the decoding ever waits on the window; it talks to the plugin only
// through its queued signals and slots.
class MicrophoneListener final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MicrophoneListener)

public:
    static constexpr int kPeriodMs = 30'000;

    explicit MicrophoneListener(QObject* parent = nullptr);
    ~MicrophoneListener() override;

public slots:
    // Starts a period; `started` answers with an empty text, or why it could not.
    void start();
    void stop();

signals:
    void started(const QString& error);
    void heard(const QString& words);
    // The period ran its 30 seconds.
    void periodEnded();
    void stopped();
    void failed(const QString& message);

private:
    void readAudio();
    void endPeriod(bool byItself);

    std::unique_ptr<SpeechRecognitionEngine> m_engine;
    QAudioSource* m_source = nullptr;
    QIODevice* m_device = nullptr;
    QAudioFormat m_format;
    QTimer* m_period = nullptr;
};

} // namespace quillmere
