/*
 * Registers a single handler, synchronous or asynchronous, on a single named channel, and can
 * build a plugin whose handler turns down every call.
 */
#include "ui/platform_plugins/simple_plugin.h"

namespace quillmere {

// Each constructor fills one handler and leaves the other empty; registerWith tells the two kinds
// apart by that.
SimplePlugin::SimplePlugin(QString registrationName, QString channelName, MethodChannel::SyncHandler handler)
    : m_registrationName(std::move(registrationName)), m_channelName(std::move(channelName)),
      m_sync(std::move(handler))
{
}

SimplePlugin::SimplePlugin(QString registrationName, QString channelName, MethodChannel::AsyncHandler handler)
    : m_registrationName(std::move(registrationName)), m_channelName(std::move(channelName)),
      m_async(std::move(handler))
{
}

void SimplePlugin::registerWith(PluginRegistrar& registrar)
{
    MethodChannel& channel = registrar.channel(m_channelName);
    if (m_async)
        channel.setAsyncHandler(m_async);
    else
        channel.setHandler(m_sync);
}

std::unique_ptr<SimplePlugin> SimplePlugin::unavailable(QString registrationName, QString channelName)
{
    // Naming SyncHandler settles which constructor is meant. The handler ignores its method and
    // arguments.
    return std::make_unique<SimplePlugin>(std::move(registrationName), std::move(channelName),
        MethodChannel::SyncHandler([](const QString&, const QVariant&) {
            return ChannelReply::unavailable(QStringLiteral("not available on this desktop"));
        }));
}

} // namespace quillmere
