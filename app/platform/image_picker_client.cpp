/*
 * Asks the file-open channel for one picture and turns the reply into a path or a reason there is
 * none. The size limits, the quality and the target folder travel with the call, so the picture
 * itself is handled behind the channel and only the outcome is decided here.
 */
#include "platform/image_picker_client.h"

#include "platform/plugin_registry.h"

#include <QVariantMap>

namespace quillmere {

ImagePickerClient::ImagePickerClient(const PluginRegistry* registry, QString picksFolder)
    : m_channel(registry ? registry->channel(QStringLiteral("quillmere/file_open")) : nullptr)
    , m_picksFolder(std::move(picksFolder))
{
}

QCoro::Task<ImagePickResult> ImagePickerClient::pickImage(ImagePickRequest request) const
{
    if (!m_channel)
        co_return ImagePickResult{ImagePickStatus::unavailable, {}, QStringLiteral("This desktop offers no picture picker.")};
    QVariantMap arguments;
    arguments.insert(QStringLiteral("maxWidth"), request.maxWidth);
    arguments.insert(QStringLiteral("maxHeight"), request.maxHeight);
    arguments.insert(QStringLiteral("imageQuality"), request.quality);
    arguments.insert(QStringLiteral("folder"), m_picksFolder);
    const ChannelReply reply = co_await m_channel->invoke(QStringLiteral("pickImage"), arguments);
    if (reply.status == ChannelReply::Status::Unavailable || reply.status == ChannelReply::Status::NotImplemented)
        co_return ImagePickResult{ImagePickStatus::unavailable, {}, QStringLiteral("This desktop offers no picture picker.")};
    if (!reply.ok()) {
        // This one error code gets a status of its own, so callers can tell an unsuitable file
        // from a broken pick; the string must match the code the channel sends.
        const ImagePickStatus status = reply.errorCode == QLatin1String("not_a_picture") ? ImagePickStatus::notAPicture
                                                                                        : ImagePickStatus::failed;
        co_return ImagePickResult{status, {}, reply.errorMessage};
    }
    const QString path = reply.value.toString();
    // Success with an empty path means the user chose nothing, which is no error and carries no
    // text.
    if (path.isEmpty())
        co_return ImagePickResult{ImagePickStatus::cancelled, {}, {}};
    co_return ImagePickResult{ImagePickStatus::picked, path, {}};
}

} // namespace quillmere
