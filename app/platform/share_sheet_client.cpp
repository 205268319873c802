/*
 * Turns share requests into calls on a named channel and the replies into a ShareOutcome.
 * shareText() and shareFile() only pack their arguments; invoke() makes the call and does all the
 * mapping.
 */
#include "platform/share_sheet_client.h"

#include "platform/plugin_registry.h"

#include <QVariantMap>

namespace quillmere {

// The channel is looked up once, so its plugin must be registered before this client is built, and
// the registry that owns the channel must outlive it.
ShareSheetClient::ShareSheetClient(const PluginRegistry& registry)
    : m_channel(registry.channel(QStringLiteral("quillmere/share_sheet")))
{
}

QCoro::Task<ShareOutcome> ShareSheetClient::shareText(QString text, QString subject) const
{
    QVariantMap arguments;
    arguments.insert(QStringLiteral("text"), text);
    arguments.insert(QStringLiteral("subject"), subject);
    return invoke(QStringLiteral("shareText"), std::move(arguments));
}

QCoro::Task<ShareOutcome> ShareSheetClient::shareFile(QString path, QString subject) const
{
    QVariantMap arguments;
    arguments.insert(QStringLiteral("path"), path);
    arguments.insert(QStringLiteral("subject"), subject);
    return invoke(QStringLiteral("shareFile"), std::move(arguments));
}

// Parameters are taken by value so that the coroutine holds its own copies while it is suspended.
QCoro::Task<ShareOutcome> ShareSheetClient::invoke(QString method, QVariantMap arguments) const
{
    if (!m_channel)
        co_return ShareOutcome::unavailable;
    const ChannelReply reply = co_await m_channel->invoke(method, arguments);
    if (reply.status == ChannelReply::Status::Unavailable || reply.status == ChannelReply::Status::NotImplemented)
        co_return ShareOutcome::unavailable;
    if (!reply.ok())
        co_return ShareOutcome::failed;
    const QString how = reply.value.toString();
    if (how == QLatin1String("copied"))
        co_return ShareOutcome::copied;
    if (how == QLatin1String("saved"))
        co_return ShareOutcome::saved;
    if (how == QLatin1String("dismissed"))
        co_return ShareOutcome::dismissed;
    // Any other successful reply, an empty one included, counts as shared.
    co_return ShareOutcome::shared;
}

} // namespace quillmere
