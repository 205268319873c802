#pragma once

#include <QString>

namespace quillmere {

// One person seen in the shares of a list, as the server names them: either part may be empty.
// A plain value.
struct ShopMember {
    QString name;
    QString avatarUrl;

    // What tells two members of one list apart.
    QString identity() const { return name + QLatin1Char('|') + avatarUrl; }
    bool operator==(const ShopMember&) const = default;
};

} // namespace quillmere
