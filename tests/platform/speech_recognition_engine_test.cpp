// The command decoder on real speech: espeak-ng speaks each phrase into a WAV file at test time
// and the samples go through the same conversion and decoder as the microphone's.
#include <gtest/gtest.h>

#include "platform/speech_grammar.h"
#include "platform/speech_recognition_engine.h"
#include "services/cooking/voice_command_parser.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

using namespace quillmere;

namespace speech_engine_test {

// Zero and empty stand for chunks that have not been found, and readWav turns such a result away
// at its end.
struct Wav {
    int sampleRate = 0;
    int channels = 0;
    QByteArray pcm;
};

// The fmt and data chunks of a 16-bit PCM WAV file.
std::optional<Wav> readWav(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // The first 12 bytes are "RIFF", a four-byte size and "WAVE"; the chunks follow from there.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    Wav wav;
    qsizetype at = 12;
    // Each chunk starts with a four-byte name and a four-byte little-endian size, so eight bytes
    // must be left before the next one can be read.
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const qsizetype body = at + 8;
        // Within the chunk's body the channel count is at offset 2 and the sample rate at offset
        // 4. Unknown chunks are passed over.
        if (id == "fmt " && size >= 16) {
            wav.channels = qFromLittleEndian<quint16>(bytes.constData() + body + 2);
            wav.sampleRate = int(qFromLittleEndian<quint32>(bytes.constData() + body + 4));
        } else if (id == "data") {
            // espeak-ng writes a streaming header whose data size may be left open.
            wav.pcm = bytes.mid(body, std::min<qsizetype>(size, bytes.size() - body));
        }
        // RIFF pads chunks to an even length, so a body of 5 bytes moves on by 6. A size left open
        // at a huge value carries the position past the end and so stops the loop.
        at = body + size + (size % 2);
    }
    if (wav.sampleRate <= 0 || wav.channels <= 0 || wav.pcm.isEmpty())
        return std::nullopt;
    return wav;
}

// The fixture has the same name as the class it tests, which is why the engine is written with its
// namespace throughout. Its tests need a speech model and espeak-ng, and a machine without them
// skips instead of failing.
class SpeechRecognitionEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        model = SpeechModel::englishInstalled();
        if (!model)
            GTEST_SKIP() << "pocketsphinx-en-us is not installed";
        espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
        if (espeak.isEmpty())
            GTEST_SKIP() << "espeak-ng is not installed";
    }

    // Every phrase goes into the same file, so a result must be read before the next call, as is
    // done here. On failure the expectations are recorded and an empty Wav comes back, because
    // ASSERT cannot be used in a function that returns a value.
    Wav speak(const QString& phrase)
    {
        const QString path = dir.filePath(QStringLiteral("phrase.wav"));
        QProcess process;
        process.start(espeak, {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-s"), QStringLiteral("140"),
                                  QStringLiteral("-w"), path, phrase});
        EXPECT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        const std::optional<Wav> wav = readWav(path);
        EXPECT_TRUE(wav.has_value());
        return wav.value_or(Wav{});
    }

    // The room is quiet before and after the cook speaks: half a second of silence each side.
    static QStringList decode(quillmere::SpeechRecognitionEngine& engine, const Wav& wav)
    {
        // Bytes, not samples: half a second of frames, times the channels, times two bytes each.
        // At 22050 Hz mono that is 11025 frames, or 22050 bytes.
        const QByteArray silence(wav.sampleRate / 2 * wav.channels * 2, '\0');
        QStringList heard;
        // The order is begin, feed, finish. Starting again for each recording lets one engine
        // serve several phrases in a row.
        engine.begin();
        for (const QByteArray& part : {silence, wav.pcm, silence}) {
            const QList<qint16> samples = quillmere::SpeechRecognitionEngine::toDecoderRate(part, wav.sampleRate, wav.channels);
            heard += engine.feed(std::span<const qint16>(samples.constData(), size_t(samples.size())));
        }
        // Phrases come out in two ways: feed returns those that ended while it was reading, and
        // finish returns one that was still open. Both are collected, so a phrase counts wherever
        // it ended.
        const QString last = engine.finish();
        if (!last.isEmpty())
            heard.append(last);
        return heard;
    }

    std::optional<SpeechModel> model;
    QString espeak;
    test::TempDir dir;
};

struct Spoken {
    const char* phrase;
    VoiceCommand expected;
};

TEST_F(SpeechRecognitionEngine, SpokenPhrasesBecomeTheirCommands)
{
    quillmere::SpeechRecognitionEngine engine(*model);
    ASSERT_TRUE(engine.isReady()) << engine.error().toStdString();
    using Kind = VoiceCommand::Kind;
    // Timer lengths are in seconds, so five minutes is 5 * 60 = 300. Two wordings can lead to one
    // command, as "stop" and "cancel timer" do.
    for (const Spoken& c : {Spoken{"next step", {Kind::nextStep}}, Spoken{"go back", {Kind::previousStep}},
             Spoken{"set timer for five minutes", {Kind::startTimer, 300}}, Spoken{"stop", {Kind::stopTimer}},
             Spoken{"timer for thirty seconds", {Kind::startTimer, 30}}, Spoken{"cancel timer", {Kind::stopTimer}},
             Spoken{"previous", {Kind::previousStep}}}) {
        SCOPED_TRACE(c.phrase);
        const QStringList heard = decode(engine, speak(QString::fromLatin1(c.phrase)));
        // An ASSERT, because the next line takes the first item. A phrase split in two fails here
        // as well, and the joined text shows where it broke.
        ASSERT_EQ(heard.size(), 1) << heard.join(u'|').toStdString();
        EXPECT_EQ(VoiceCommandParser::parse(heard[0]), c.expected) << heard[0].toStdString();
    }
}

TEST_F(SpeechRecognitionEngine, SilenceIsNoPhrase)
{
    quillmere::SpeechRecognitionEngine engine(*model);
    ASSERT_TRUE(engine.isReady());
    // 16000 * 2 * 2 bytes are two seconds of 16-bit mono samples, and decode adds half a second on
    // each side, so three seconds of silence go in.
    const Wav quiet{16000, 1, QByteArray(16000 * 2 * 2, '\0')};
    EXPECT_TRUE(decode(engine, quiet).isEmpty());
}

// Stands outside the fixture because it needs neither the model nor espeak-ng, so it runs on every
// machine. An engine that is not ready must still accept feed and finish, and give nothing.
TEST(SpeechRecognitionEngineModel, AMissingModelLeavesTheEngineNotReadyWithAReason)
{
    quillmere::SpeechRecognitionEngine engine(SpeechModel{QStringLiteral("/nonexistent/en-us"),
        QStringLiteral("/nonexistent/cmudict.dict")});
    EXPECT_FALSE(engine.isReady());
    EXPECT_FALSE(engine.error().isEmpty());
    EXPECT_TRUE(engine.feed({}).isEmpty());
    EXPECT_TRUE(engine.finish().isEmpty());
}

TEST(SpeechGrammar, NumberWordsAreHandedOnAsDigits)
{
    struct Case {
        const char* words;
        const char* expected;
    };
    // A tens word joins a unit that follows it, so "twenty five" is 25, but two tens words stay
    // apart: "twenty twenty" becomes "20 20", not 40. Text without number words passes unchanged.
    for (const Case& c : {Case{"timer for five minutes", "timer for 5 minutes"},
             Case{"set a timer for twenty five minutes", "set a timer for 25 minutes"},
             Case{"timer for ninety", "timer for 90"}, Case{"timer thirty seconds", "timer 30 seconds"},
             Case{"timer for eleven minutes", "timer for 11 minutes"}, Case{"next step", "next step"},
             Case{"twenty twenty", "20 20"}}) {
        SCOPED_TRACE(c.words);
        EXPECT_EQ(withDigitsForNumberWords(QString::fromLatin1(c.words)), QString::fromLatin1(c.expected));
    }
}

TEST(SpeechGrammar, SamplesAreMixedToMonoAndBroughtTo16Kilohertz)
{
    // 48 kHz stereo, the left channel at 1000 and the right at 3000: mono 2000, a third as many.
    QByteArray pcm;
    for (int frame = 0; frame < 480; ++frame) {
        for (const qint16 value : {qint16(1000), qint16(3000)})
            pcm.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    const QList<qint16> out = quillmere::SpeechRecognitionEngine::toDecoderRate(pcm, 48000, 2);
    // 480 frames at 48 kHz last 10 ms, which is 160 samples at 16 kHz, and (1000 + 3000) / 2 gives
    // 2000.
    EXPECT_EQ(out.size(), 160);
    for (const qint16 sample : out)
        ASSERT_EQ(sample, 2000);
    EXPECT_TRUE(quillmere::SpeechRecognitionEngine::toDecoderRate({}, 48000, 2).isEmpty());
    // A sample rate of 0 gives no samples; that is the rate in the empty Wav that speak returns
    // after a failure.
    EXPECT_TRUE(quillmere::SpeechRecognitionEngine::toDecoderRate(pcm, 0, 2).isEmpty());
}

} // namespace speech_engine_test
