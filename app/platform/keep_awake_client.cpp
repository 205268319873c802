#include "platform/keep_awake_client.h"

#include "platform/plugin_registry.h"
#include "utils/diagnostics.h"

namespace quillmere {

KeepAwakeClient::KeepAwakeClient(const PluginRegistry* registry)
    : m_channel(registry ? registry->channel(QStringLiteral("quillmere/keep_awake")) : nullptr)
{
}

QCoro::Task<bool> KeepAwakeClient::enable() const
{
    // Copied first: the client may be gone by the time the answer comes.
    MethodChannel* channel = m_channel;
    if (!channel) {
        logLine(u"KeepAwake", u"the display may sleep: no keep-awake plugin");
        co_return false;
    }
    // Named before it is awaited: GCC 12 frees temporaries of a co_await expression twice.
    auto call = channel->invoke(QStringLiteral("enable"));
    const ChannelReply reply = co_await call;
    if (reply.ok())
        co_return reply.value.toBool();
    logLine(u"KeepAwake", QStringLiteral("the display may sleep: ") + reply.errorMessage);
    co_return false;
}

QCoro::Task<void> KeepAwakeClient::disable() const
{
    // Copied first: the client may be gone by the time the answer comes.
    MethodChannel* channel = m_channel;
    if (!channel)
        co_return;
    auto call = channel->invoke(QStringLiteral("disable"));
    const ChannelReply reply = co_await call;
    if (!reply.ok() && reply.status != ChannelReply::Status::Unavailable)
        logLine(u"KeepAwake", QStringLiteral("release failed: ") + reply.errorMessage);
}

} // namespace quillmere
