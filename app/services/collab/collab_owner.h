#pragma once

#include <QString>

#include <optional>

namespace quillmere {

// The owner of a cookbook shared with this user, as the share named them.
struct CollabOwner {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> avatarUrl;
    bool operator==(const CollabOwner&) const = default;
};

} // namespace quillmere
