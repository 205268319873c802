#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

struct ps_decoder_s;

namespace quillmere {

// Where the installed US English model is (pocketsphinx-en-us).
struct SpeechModel {
    QString acousticModel;
    QString dictionary;

    // None when the model is not installed.
    static std::optional<SpeechModel> englishInstalled();
};

// The decoder behind cooking mode's voice commands: pocketsphinx limited to the grammar of the
// commands, so it only ever hears one of them. It takes 16 kHz mono samples and hands back each
// phrase once a pause in speech ends it, numbers as digits. Made and used on one thread (the
// microphone's worker, or a test).
class SpeechRecognitionEngine {
public:
    static constexpr int kSampleRate = 16000;

    explicit SpeechRecognitionEngine(const SpeechModel& model);
    ~SpeechRecognitionEngine();
    SpeechRecognitionEngine(const SpeechRecognitionEngine&) = delete;
    SpeechRecognitionEngine& operator=(const SpeechRecognitionEngine&) = delete;

    bool isReady() const { return m_decoder != nullptr; }
    const QString& error() const { return m_error; }

    // Starts listening afresh; what was heard before and not finished is dropped.
    void begin();
    // The phrases that a pause in speech ended within these samples.
    QStringList feed(std::span<const qint16> samples);
    // Ends listening: the phrase still being spoken, or an empty text.
    QString finish();

    // Signed 16-bit interleaved samples at any rate and channel count, as mono at kSampleRate.
    static QList<qint16> toDecoderRate(QByteArrayView pcm, int sampleRate, int channels);

private:
    QString takeHypothesis();

    ps_decoder_s* m_decoder = nullptr;
    QString m_error;
    bool m_inUtterance = false;
    bool m_inSpeech = false;
};

} // namespace quillmere
