/*
 * Each call here becomes one method call on the quillmere/speech_recognition channel, awaited for
 * its reply, while what the plugin hears comes back separately as events that addListeners() sorts
 * by their type. The only state is the channel pointer, taken once at construction and tested by
 * each method before use. A failed reply is logged and turned into a plain answer, so callers
 * never see the error text.
 */
#include "platform/speech_recognition_client.h"

#include "platform/plugin_registry.h"
#include "utils/diagnostics.h"

#include <QVariantMap>

namespace quillmere {

SpeechRecognitionClient::SpeechRecognitionClient(const PluginRegistry* registry)
    : m_channel(registry ? registry->channel(QStringLiteral("quillmere/speech_recognition")) : nullptr)
{
}

QCoro::Task<bool> SpeechRecognitionClient::initialize() const
{
    // The pointer is copied into the coroutine frame, so nothing reads the client after the first
    // suspension and it may be destroyed while the reply is pending.
    MethodChannel* channel = m_channel;
    if (!channel)
        co_return false;
    auto call = channel->invoke(QStringLiteral("initialize"));
    const ChannelReply reply = co_await call;
    if (!reply.ok())
        logLine(u"Voice", QStringLiteral("recognition unavailable: ") + reply.errorMessage);
    // A successful reply is not enough: one that carries false, or no value, also reads as
    // unavailable.
    co_return reply.ok() && reply.value.toBool();
}

QCoro::Task<bool> SpeechRecognitionClient::listen() const
{
    MethodChannel* channel = m_channel;
    if (!channel)
        co_return false;
    auto call = channel->invoke(QStringLiteral("listen"));
    const ChannelReply reply = co_await call;
    if (!reply.ok())
        logLine(u"Voice", QStringLiteral("listening did not start: ") + reply.errorMessage);
    // Only the status counts here, unlike initialize(), which also needs a true value.
    co_return reply.ok();
}

QCoro::Task<void> SpeechRecognitionClient::stop() const
{
    MethodChannel* channel = m_channel;
    if (!channel)
        co_return;
    auto call = channel->invoke(QStringLiteral("stop"));
    const ChannelReply reply = co_await call;
    if (!reply.ok())
        logLine(u"Voice", QStringLiteral("stop failed: ") + reply.errorMessage);
}

void SpeechRecognitionClient::addListeners(const QObject* context, Listeners listeners) const
{
    if (!m_channel)
        return;
    // The callbacks move into the closure and so do not depend on this client staying alive. An
    // event of another type, or one whose callback was left empty, is dropped; calling an empty
    // std::function would throw.
    m_channel->addEventListener(context, [listeners = std::move(listeners)](const QVariant& event) {
        const QVariantMap map = event.toMap();
        const QString type = map.value(QStringLiteral("type")).toString();
        if (type == QLatin1String("result") && listeners.result)
            listeners.result(map.value(QStringLiteral("words")).toString());
        else if (type == QLatin1String("status") && listeners.status)
            listeners.status(map.value(QStringLiteral("status")).toString());
        else if (type == QLatin1String("error") && listeners.error)
            listeners.error(map.value(QStringLiteral("message")).toString());
    });
}

} // namespace quillmere
