/*
 * Links wait in a list until the channel's subscribe call, whose reply carries them in order of
 * arrival; later ones go out at once as events.
 */
#include "ui/platform_plugins/app_links_plugin.h"

namespace quillmere {

void AppLinksPlugin::registerWith(PluginRegistrar& registrar)
{
    m_channel = &registrar.channel(QString::fromLatin1(kChannel));
    m_channel->setHandler([this](const QString& method, const QVariant&) {
        if (method != QLatin1String("subscribe"))
            return ChannelReply::notImplemented(method);
        m_subscribed = true;
        // Emptied as it is read, so a second subscribe does not get the same links again.
        const QStringList pending = std::exchange(m_pending, {});
        return ChannelReply::success(pending);
    });
}

void AppLinksPlugin::deliver(const QString& link)
{
    if (!m_subscribed || !m_channel) {
        m_pending.append(link);
        return;
    }
    m_channel->sendEvent(link);
}

} // namespace quillmere
