#pragma once

#include <QString>

#include <optional>

namespace quillmere {

// How server-given ids and picture paths go into a community address. Pure; any thread.

// "/"-separated parts, each one `pathSegment` and joined by "/". None when any part is
// empty, "." or "..", or the path holds a backslash or a ":" (a scheme or a drive).
std::optional<QString> communityPathSegments(const QString& path);

} // namespace quillmere
