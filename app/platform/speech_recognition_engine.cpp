/*
 * Runs pocketsphinx over a stream of samples and cuts it into phrases wherever speech falls back
 * to silence. The constructor loads the model and activates the grammar; if that fails, m_decoder
 * stays null, m_error holds the reason, and begin(), feed() and finish() do nothing. Otherwise
 * audio in the format toDecoderRate() produces goes to feed(), which opens a new utterance after
 * each phrase, and finish() closes the last one. m_inUtterance records whether the decoder has an
 * utterance open, because starts and ends must alternate.
 */
#include "platform/speech_recognition_engine.h"

#include "platform/speech_grammar.h"

#include <QFileInfo>

#include <pocketsphinx.h>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

const QString kModelRoot = QStringLiteral("/usr/share/pocketsphinx/model/en-us");
constexpr auto kSearchName = "cooking";

} // namespace

// Only the presence of the directory and the dictionary file is checked; whether they can be
// loaded shows when an engine is constructed.
std::optional<SpeechModel> SpeechModel::englishInstalled()
{
    SpeechModel model{kModelRoot + QStringLiteral("/en-us"), kModelRoot + QStringLiteral("/cmudict-en-us.dict")};
    if (!QFileInfo(model.acousticModel).isDir() || !QFileInfo(model.dictionary).isFile())
        return std::nullopt;
    return model;
}

SpeechRecognitionEngine::SpeechRecognitionEngine(const SpeechModel& model)
{
    // Named locals, because the pointers from constData() must stay valid while the configuration
    // is parsed.
    const QByteArray hmm = QFile::encodeName(model.acousticModel);
    const QByteArray dict = QFile::encodeName(model.dictionary);
    // The decoder's own log goes nowhere: failures come back as m_error.
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-dict", dict.constData(),
        "-logfn", "/dev/null", "-samprate", "16000", nullptr);
    if (!config) {
        m_error = QStringLiteral("the speech model could not be read");
        return;
    }
    m_decoder = ps_init(config);
    // The decoder keeps its own reference to the configuration, so ours is released whether or not
    // ps_init() succeeded.
    cmd_ln_free_r(config);
    if (!m_decoder) {
        m_error = QStringLiteral("the speech decoder did not start");
        return;
    }
    const QByteArray grammar = cookingCommandGrammar().toUtf8();
    // The first call only registers the grammar under a name; the second makes it the active
    // search. Both answer 0 on success.
    if (ps_set_jsgf_string(m_decoder, kSearchName, grammar.constData()) != 0 || ps_set_search(m_decoder, kSearchName) != 0) {
        m_error = QStringLiteral("the command grammar was refused");
        // A decoder without its grammar is discarded, so isReady() is true only when both are in
        // place and the destructor does not free it twice.
        ps_free(m_decoder);
        m_decoder = nullptr;
    }
}

SpeechRecognitionEngine::~SpeechRecognitionEngine()
{
    if (m_decoder)
        ps_free(m_decoder);
}

void SpeechRecognitionEngine::begin()
{
    if (!m_decoder)
        return;
    // An utterance still open must be ended before another can start. Its hypothesis is not
    // fetched, which is how the earlier speech is dropped.
    if (m_inUtterance)
        ps_end_utt(m_decoder);
    ps_start_utt(m_decoder);
    m_inUtterance = true;
    m_inSpeech = false;
}

QStringList SpeechRecognitionEngine::feed(std::span<const qint16> samples)
{
    QStringList phrases;
    if (!m_decoder)
        return phrases;
    if (!m_inUtterance)
        begin();
    // In small blocks, so a pause that ends a phrase is noticed where it falls.
    constexpr size_t kBlock = 1024;
    // For example, 2500 samples go in as blocks of 1024, 1024 and 452; a full block lasts 64 ms at
    // 16 kHz.
    for (size_t start = 0; start < samples.size(); start += kBlock) {
        const size_t count = std::min(kBlock, samples.size() - start);
        ps_process_raw(m_decoder, samples.data() + start, count, FALSE, FALSE);
        const bool inSpeech = ps_get_in_speech(m_decoder) != 0;
        // Only the change from speech to silence ends a phrase, so leading silence does not. The
        // previous state is a member, so a pause that falls between two feed() calls is noticed
        // too.
        if (m_inSpeech && !inSpeech) {
            // Ending the utterance makes the hypothesis final, so it comes before
            // takeHypothesis(); a new one starts at once to receive the next block.
            ps_end_utt(m_decoder);
            m_inUtterance = false;
            const QString phrase = takeHypothesis();
            if (!phrase.isEmpty())
                phrases.append(phrase);
            ps_start_utt(m_decoder);
            m_inUtterance = true;
        }
        m_inSpeech = inSpeech;
    }
    return phrases;
}

QString SpeechRecognitionEngine::finish()
{
    if (!m_decoder || !m_inUtterance)
        return {};
    ps_end_utt(m_decoder);
    m_inUtterance = false;
    const bool spoke = m_inSpeech;
    m_inSpeech = false;
    const QString phrase = takeHypothesis();
    return spoke || !phrase.isEmpty() ? phrase : QString();
}

QString SpeechRecognitionEngine::takeHypothesis()
{
    int32 score = 0;
    // Null means that nothing was recognised. The text belongs to the decoder, so it is copied
    // into a QString before the decoder is used again.
    const char* hypothesis = ps_get_hyp(m_decoder, &score);
    if (!hypothesis)
        return {};
    return withDigitsForNumberWords(QString::fromUtf8(hypothesis).simplified());
}

QList<qint16> SpeechRecognitionEngine::toDecoderRate(QByteArrayView pcm, int sampleRate, int channels)
{
    QList<qint16> out;
    if (sampleRate <= 0 || channels <= 0)
        return out;
    const auto* data = reinterpret_cast<const qint16*>(pcm.data());
    // The division drops an incomplete last frame: 10 bytes of stereo make 2 frames of 4 bytes,
    // and the last 2 bytes are ignored.
    const qsizetype frames = pcm.size() / qsizetype(sizeof(qint16) * channels);
    const auto mono = [&](qsizetype frame) {
        int sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += data[frame * channels + c];
        return double(sum) / channels;
    };
    if (frames == 0)
        return out;
    // Linear interpolation is enough for speech: the decoder looks below 8 kHz only.
    const double step = double(sampleRate) / kSampleRate;
    // Counts the output positions that do not pass the last frame. With 480 frames at 48000 Hz,
    // step is 3 and count is floor(479 / 3) + 1 = 160, the last position being 477.
    const qsizetype count = qsizetype(std::floor(double(frames - 1) / step)) + 1;
    out.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        // At 44100 Hz step is 2.75625, so output 1 mixes about 24% of frame 2 with 76% of frame 3.
        const double position = i * step;
        const qsizetype left = qsizetype(position);
        const double fraction = position - double(left);
        // The last frame has no right neighbour and stands in for it, which keeps the read inside
        // the buffer.
        const double right = left + 1 < frames ? mono(left + 1) : mono(left);
        const double value = mono(left) * (1 - fraction) + right * fraction;
        out.append(qint16(std::clamp(std::lround(value), -32768L, 32767L)));
    }
    return out;
}

} // namespace quillmere
