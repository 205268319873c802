#pragma once

#include "platform/platform_channel.h"

namespace quillmere {

// The share sheet's desktop form. The Linux desktop has no system share sheet, so a shared
// text is put on the clipboard and the answer says "copied"; the app then tells the user.
ChannelReply handleShareSheet(const QString& method, const QVariant& arguments);

} // namespace quillmere
