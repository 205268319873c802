#pragma once

#include "platform/platform_channel.h"

namespace quillmere {

// Open and save dialogs: "pickFiles" {allowMultiple, extensions, dialogTitle} answers a list
// of paths (empty when cancelled); "getSaveLocation" {suggestedName, extensions} answers a path
// or null; "getDirectoryPath" answers a folder or null.
QCoro::Task<ChannelReply> handleFileDialog(QString method, QVariant arguments);

} // namespace quillmere
