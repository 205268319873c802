#pragma once

#include "platform/platform_channel.h"

namespace quillmere {

// Handlers of the plugins that only report facts of this machine and this program, and the URL
// launcher. Each is one channel's handler; the registrant wraps them in plugins.
ChannelReply handleDeviceInfo(const QString& method, const QVariant& arguments);
ChannelReply handlePackageInfo(const QString& method, const QVariant& arguments);
ChannelReply handleDisplayInfo(const QString& method, const QVariant& arguments);
// Opens web and mail links in the user's programs; any other scheme (file:, custom handlers)
// is refused, since links reach this from recipes and servers.
ChannelReply handleUrlLauncher(const QString& method, const QVariant& arguments);
bool isLaunchableUrl(const QString& url);

} // namespace quillmere
