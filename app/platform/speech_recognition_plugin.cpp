/*
 * Answers the channel on the UI thread while a MicrophoneListener does its work on m_thread.
 * Requests reach the listener as queued calls, and its signals come back through the UI event
 * loop; its start and stop signals are re-emitted as this object's own, which handle() awaits with
 * a time limit. m_listening is read and written on the UI thread only: it is set once a start has
 * succeeded, cleared by a stop or the end of a period, and decides whether phrases are passed on.
 */
#include "platform/speech_recognition_plugin.h"

#include "platform/microphone_listener.h"
#include "platform/speech_recognition_engine.h"

#include <QAudioDevice>
#include <QLocale>
#include <QMediaDevices>
#include <QVariantMap>

#include <qcoro/qcorosignal.h>

#include <chrono>

namespace quillmere {

namespace {

// Loading the model takes about a second; a start that takes far longer has failed.
constexpr std::chrono::seconds kStartTimeout{15};

} // namespace

SpeechRecognitionPlugin::SpeechRecognitionPlugin()
{
    m_thread.setObjectName(QStringLiteral("speech"));
    m_listener = new MicrophoneListener;
    // An object with a parent cannot change threads, so the listener has none; the connection to
    // finished below is what deletes it.
    m_listener->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_listener, &QObject::deleteLater);
    connect(m_listener, &MicrophoneListener::started, this, &SpeechRecognitionPlugin::listenerStarted);
    connect(m_listener, &MicrophoneListener::stopped, this, &SpeechRecognitionPlugin::listenerStopped);
    connect(m_listener, &MicrophoneListener::heard, this, [this](const QString& words) {
        // A phrase may already be queued from the worker when listening ends; the flag keeps it
        // from going out after that.
        if (m_channel && m_listening)
            m_channel->sendEvent(QVariantMap{{QStringLiteral("type"), QStringLiteral("result")},
                {QStringLiteral("words"), words}});
    });
    connect(m_listener, &MicrophoneListener::failed, this, [this](const QString& message) {
        if (m_channel)
            m_channel->sendEvent(QVariantMap{{QStringLiteral("type"), QStringLiteral("error")},
                {QStringLiteral("message"), message}});
    });
    connect(m_listener, &MicrophoneListener::periodEnded, this, [this] {
        // Cleared before the events go out, so a "listen" made in response to them starts a new
        // period instead of being answered as already running. Only this path sends "done"; an
        // explicit stop does not.
        m_listening = false;
        sendStatus("notListening");
        sendStatus("done");
    });
    m_thread.start();
}

SpeechRecognitionPlugin::~SpeechRecognitionPlugin()
{
    // The event loop must end and the thread finish before the QThread member is destroyed, as
    // destroying a running QThread aborts the program.
    m_thread.quit();
    m_thread.wait();
}

void SpeechRecognitionPlugin::registerWith(PluginRegistrar& registrar)
{
    m_channel = &registrar.channel(QString::fromLatin1(kChannel));
    m_channel->setAsyncHandler([this](QString method, QVariant arguments) {
        return handle(std::move(method), std::move(arguments));
    });
}

QString SpeechRecognitionPlugin::unavailableReason()
{
    // The first obstacle found is the one reported, and an empty text means there is none. Only
    // the language is compared, so English of any region passes.
    if (QLocale::system().language() != QLocale::English)
        return QStringLiteral("recognition speaks English only");
    if (!SpeechModel::englishInstalled())
        return QStringLiteral("the English speech model is not installed");
    if (QMediaDevices::defaultAudioInput().isNull())
        return QStringLiteral("no microphone");
    return {};
}

QCoro::Task<ChannelReply> SpeechRecognitionPlugin::handle(QString method, QVariant)
{
    if (method == QLatin1String("initialize")) {
        const QString reason = unavailableReason();
        if (!reason.isEmpty())
            co_return ChannelReply::unavailable(reason);
        co_return ChannelReply::success(true);
    }
    if (method == QLatin1String("listen")) {
        // A repeated "listen" during a period succeeds without touching the worker or sending
        // another status.
        if (m_listening)
            co_return ChannelReply::success(true);
        // The listener's answer arrives through this thread's event loop, which does not run again
        // before the co_await below suspends, so even a very quick start is not missed.
        QMetaObject::invokeMethod(m_listener, &MicrophoneListener::start, Qt::QueuedConnection);
        auto starting = qCoro(this, &SpeechRecognitionPlugin::listenerStarted, kStartTimeout);
        const std::optional<QString> error = co_await starting;
        // Three outcomes share this value: no value means the time ran out, an empty text means
        // the microphone started, and any other text is the reason it did not.
        if (!error)
            co_return ChannelReply::error(QStringLiteral("timeout"), QStringLiteral("the microphone did not start"));
        if (!error->isEmpty())
            co_return ChannelReply::error(QStringLiteral("listen_failed"), *error);
        m_listening = true;
        sendStatus("listening");
        co_return ChannelReply::success(true);
    }
    if (method == QLatin1String("stop")) {
        QMetaObject::invokeMethod(m_listener, &MicrophoneListener::stop, Qt::QueuedConnection);
        auto stopping = qCoro(this, &SpeechRecognitionPlugin::listenerStopped, kStartTimeout);
        co_await stopping;
        // Read after the wait, because the period may have ended by itself meanwhile. The flag is
        // then already clear and "notListening" has been sent, so it is not repeated.
        const bool was = m_listening;
        m_listening = false;
        if (was)
            sendStatus("notListening");
        co_return ChannelReply::success();
    }
    co_return ChannelReply::notImplemented(method);
}

void SpeechRecognitionPlugin::sendStatus(const char* status)
{
    if (m_channel)
        m_channel->sendEvent(QVariantMap{{QStringLiteral("type"), QStringLiteral("status")},
            {QStringLiteral("status"), QString::fromLatin1(status)}});
}

} // namespace quillmere

#include "moc_speech_recognition_plugin.cpp"
