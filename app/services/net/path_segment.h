#pragma once

#include <QString>

#include <optional>

namespace quillmere {

// A value (an id, a code, a resource type) as one percent-encoded segment of a request path,
// so that "/", "?", "#" or a space inside it can never reshape the request. Empty, "." and ".."
// give none: the server would read them as a different path, so nothing may be sent.
std::optional<QString> pathSegment(const QString& value);

} // namespace quillmere
