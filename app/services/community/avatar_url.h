#pragma once

#include <QString>

namespace quillmere {

// The link of a user's avatar: a value that is already a web link stays as it is; a stored
// avatar path becomes the service's avatar address for it. Pure; any thread.
QString resolveAvatarUrl(const QString& value, const QString& apiBaseUrl);

} // namespace quillmere
