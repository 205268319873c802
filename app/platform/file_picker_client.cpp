/*
 * Turns file dialog requests into channel calls and sorts each reply into picked, cancelled,
 * unavailable or failed. Both methods take the same path: answer at once without a channel, send a
 * map of named arguments, suspend until the reply arrives, then test for unavailability before
 * other errors. A successful reply that names no path counts as cancelled.
 */
#include "platform/file_picker_client.h"

#include "platform/plugin_registry.h"

#include <QVariantMap>

namespace quillmere {

namespace {

const QString kUnavailable = QStringLiteral("This desktop offers no file dialog.");

} // namespace

FilePickerClient::FilePickerClient(const PluginRegistry* registry)
    : m_channel(registry ? registry->channel(QStringLiteral("quillmere/file_open")) : nullptr)
{
}

// The request is taken by value so that the coroutine owns it: allowMultiple is read again after
// the await, when the caller's own may be gone.
QCoro::Task<FilePickResult> FilePickerClient::pickFiles(FilePickRequest request) const
{
    if (!m_channel)
        co_return FilePickResult{FilePickStatus::unavailable, {}, kUnavailable};
    QVariantMap arguments;
    arguments.insert(QStringLiteral("allowMultiple"), request.allowMultiple);
    arguments.insert(QStringLiteral("extensions"), request.extensions);
    arguments.insert(QStringLiteral("filterName"), request.filterName);
    arguments.insert(QStringLiteral("dialogTitle"), request.dialogTitle);
    const ChannelReply reply = co_await m_channel->invoke(QStringLiteral("pickFiles"), arguments);
    // Tested before ok(), or a missing plugin or method would be reported as a failed dialog.
    if (reply.status == ChannelReply::Status::Unavailable || reply.status == ChannelReply::Status::NotImplemented)
        co_return FilePickResult{FilePickStatus::unavailable, {}, kUnavailable};
    if (!reply.ok())
        co_return FilePickResult{FilePickStatus::failed, {},
            reply.errorMessage.isEmpty() ? reply.errorCode : reply.errorMessage};
    QStringList paths;
    for (const QVariant& path : reply.value.toList()) {
        // Empty entries are dropped before the count matters: a reply of one empty string is a
        // cancel, not a pick.
        if (const QString text = path.toString(); !text.isEmpty())
            paths.append(text);
    }
    if (paths.isEmpty())
        co_return FilePickResult{FilePickStatus::cancelled, {}, {}};
    // A single pick keeps just the first usable path, even if the reply lists several.
    if (!request.allowMultiple)
        paths = paths.mid(0, 1);
    co_return FilePickResult{FilePickStatus::picked, paths, {}};
}

QCoro::Task<SaveLocationResult> FilePickerClient::saveLocation(
    QString suggestedName, QStringList extensions, QString title) const
{
    if (!m_channel)
        co_return SaveLocationResult{FilePickStatus::unavailable, {}, kUnavailable};
    QVariantMap arguments;
    arguments.insert(QStringLiteral("suggestedName"), suggestedName);
    arguments.insert(QStringLiteral("extensions"), extensions);
    arguments.insert(QStringLiteral("dialogTitle"), title);
    const ChannelReply reply = co_await m_channel->invoke(QStringLiteral("getSaveLocation"), arguments);
    if (reply.status == ChannelReply::Status::Unavailable || reply.status == ChannelReply::Status::NotImplemented)
        co_return SaveLocationResult{FilePickStatus::unavailable, {}, kUnavailable};
    if (!reply.ok())
        co_return SaveLocationResult{FilePickStatus::failed, {},
            reply.errorMessage.isEmpty() ? reply.errorCode : reply.errorMessage};
    // A reply without a value converts to an empty string and so also reads as cancelled.
    const QString path = reply.value.toString();
    if (path.isEmpty())
        co_return SaveLocationResult{FilePickStatus::cancelled, {}, {}};
    co_return SaveLocationResult{FilePickStatus::picked, path, {}};
}

} // namespace quillmere
