#pragma once

#include <QString>

namespace quillmere {

// The link of a user's avatar: an https link stays as it is; an http link gives none (empty: the
// placeholder shows, nothing is fetched in the clear); a stored avatar path becomes the
// service's avatar address with each of its parts encoded as one segment, or none when a part
// would name another path. Pure; any thread.
QString resolveAvatarUrl(const QString& value, const QString& apiBaseUrl);

} // namespace quillmere
