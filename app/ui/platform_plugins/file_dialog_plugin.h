#pragma once

#include "platform/platform_channel.h"

namespace quillmere {

// Open and save dialogs: "pickFiles" {allowMultiple, extensions, dialogTitle} answers a list
// of paths (empty when cancelled); "getSaveLocation" {suggestedName, extensions} answers a path
// or null; "getDirectoryPath" answers a folder or null; "pickImage" {maxWidth, maxHeight,
// imageQuality, folder} answers the path of an upright JPEG copy of the chosen picture written
// into that folder, null when cancelled, or the error "not_a_picture".
QCoro::Task<ChannelReply> handleFileDialog(QString method, QVariant arguments);

} // namespace quillmere
