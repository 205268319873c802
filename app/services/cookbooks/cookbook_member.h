#pragma once

#include <QString>

#include <optional>

namespace quillmere {

// One person of a shared cookbook as its tile and members sheet show them. A plain value.
struct CookbookMember {
    std::optional<QString> name;
    std::optional<QString> avatarUrl;

    // The first character of the trimmed name in upper case, or "?" without a name.
    QString initial() const;
    // Name, "|" and avatar address, absent parts empty: the same person met twice has one key.
    QString key() const;

    bool operator==(const CookbookMember&) const = default;
};

} // namespace quillmere
