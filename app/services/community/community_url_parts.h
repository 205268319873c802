#pragma once

#include <QString>

#include <optional>

namespace quillmere {

// How server-given ids and picture paths go into a community address. Pure; any thread.

// The id as one percent-encoded path segment, or none for an empty, "." or ".." id, which
// would name another path.
std::optional<QString> communityIdSegment(const QString& id);

// "/"-separated parts, each encoded as its own segment and joined by "/". None when any part is
// empty, "." or "..", or the path holds a backslash or a ":" (a scheme or a drive).
std::optional<QString> communityPathSegments(const QString& path);

} // namespace quillmere
