#include "platform/share_sheet_client.h"

#include "platform/plugin_registry.h"

#include <QVariantMap>

namespace quillmere {

ShareSheetClient::ShareSheetClient(const PluginRegistry& registry)
    : m_channel(registry.channel(QStringLiteral("quillmere/share_sheet")))
{
}

QCoro::Task<ShareOutcome> ShareSheetClient::shareText(QString text, QString subject) const
{
    if (!m_channel)
        co_return ShareOutcome::unavailable;
    QVariantMap arguments;
    arguments.insert(QStringLiteral("text"), text);
    arguments.insert(QStringLiteral("subject"), subject);
    const ChannelReply reply = co_await m_channel->invoke(QStringLiteral("shareText"), arguments);
    if (reply.status == ChannelReply::Status::Unavailable || reply.status == ChannelReply::Status::NotImplemented)
        co_return ShareOutcome::unavailable;
    if (!reply.ok())
        co_return ShareOutcome::failed;
    const QString how = reply.value.toString();
    if (how == QLatin1String("copied"))
        co_return ShareOutcome::copied;
    if (how == QLatin1String("dismissed"))
        co_return ShareOutcome::dismissed;
    co_return ShareOutcome::shared;
}

} // namespace quillmere
