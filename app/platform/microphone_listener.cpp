/*
 * Records from the default microphone and turns the audio into phrases. start() sets up the engine
 * once, picks a sample format, opens the source and starts a one-shot timer; readAudio() then
 * pulls bytes as they arrive, converts them and emits heard() for what the engine recognises. A
 * period ends in endPeriod(), called by the timer or by stop(). m_source doubles as the mark of a
 * running period: it stays set from a successful start() until endPeriod().
 */
#include "platform/microphone_listener.h"

#include "platform/speech_recognition_engine.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>
#include <QTimer>

#include <span>

namespace quillmere {

MicrophoneListener::MicrophoneListener(QObject* parent) : QObject(parent) {}

MicrophoneListener::~MicrophoneListener()
{
    // The source is a child object and is deleted after m_engine, so capture is ended before the
    // members go.
    if (m_source)
        m_source->stop();
}

void MicrophoneListener::start()
{
    // A start during a running period is answered as success and leaves the period and its timer
    // alone.
    if (m_source) {
        emit started({});
        return;
    }
    if (!m_engine) {
        const std::optional<SpeechModel> model = SpeechModel::englishInstalled();
        if (!model) {
            emit started(QStringLiteral("the English speech model is not installed"));
            return;
        }
        m_engine = std::make_unique<SpeechRecognitionEngine>(*model);
    }
    if (!m_engine->isReady()) {
        emit started(m_engine->error());
        return;
    }
    const QAudioDevice input = QMediaDevices::defaultAudioInput();
    if (input.isNull()) {
        emit started(QStringLiteral("no microphone"));
        return;
    }
    QAudioFormat wanted;
    wanted.setSampleRate(SpeechRecognitionEngine::kSampleRate);
    wanted.setChannelCount(1);
    wanted.setSampleFormat(QAudioFormat::Int16);
    // A device that cannot give 16 kHz mono gives its own rate, converted on the way in.
    m_format = input.isFormatSupported(wanted) ? wanted : input.preferredFormat();
    // A device preferring 48 kHz stereo float, say, is asked for 48 kHz stereo Int16; readAudio()
    // hands rate and channel count to the conversion.
    if (m_format.sampleFormat() != QAudioFormat::Int16) {
        m_format.setSampleFormat(QAudioFormat::Int16);
        if (!input.isFormatSupported(m_format)) {
            emit started(QStringLiteral("the microphone gives no 16-bit samples"));
            return;
        }
    }
    m_source = new QAudioSource(input, m_format, this);
    m_device = m_source->start();
    if (!m_device || m_source->error() != QAudio::NoError) {
        delete m_source;
        m_source = nullptr;
        m_device = nullptr;
        emit started(QStringLiteral("the microphone could not be opened"));
        return;
    }
    connect(m_device, &QIODevice::readyRead, this, &MicrophoneListener::readAudio);
    m_engine->begin();
    if (!m_period) {
        m_period = new QTimer(this);
        m_period->setSingleShot(true);
        connect(m_period, &QTimer::timeout, this, [this] { endPeriod(true); });
    }
    m_period->start(kPeriodMs);
    emit started({});
}

void MicrophoneListener::stop()
{
    if (m_source)
        endPeriod(false);
    emit stopped();
}

void MicrophoneListener::readAudio()
{
    if (!m_device)
        return;
    const QByteArray bytes = m_device->readAll();
    const QList<qint16> samples =
        SpeechRecognitionEngine::toDecoderRate(bytes, m_format.sampleRate(), m_format.channelCount());
    for (const QString& phrase : m_engine->feed(std::span<const qint16>(samples.constData(), size_t(samples.size()))))
        emit heard(phrase);
}

void MicrophoneListener::endPeriod(bool byItself)
{
    if (m_period)
        m_period->stop();
    if (m_source) {
        // Fetches what is still buffered before the source is stopped and its device let go.
        readAudio();
        m_source->stop();
        m_source->deleteLater();
        m_source = nullptr;
        m_device = nullptr;
    }
    // finish() runs for both endings, but only a timed-out period reports the last phrase; stop()
    // drops it.
    const QString last = m_engine ? m_engine->finish() : QString();
    if (byItself && !last.isEmpty())
        emit heard(last);
    if (byItself)
        emit periodEnded();
}

} // namespace quillmere

#include "moc_microphone_listener.cpp"
