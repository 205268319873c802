#pragma once

#include <QString>

#include <optional>

namespace quillmere {

// What reading one community record from the server's JSON gave: the record, or why it failed
// (naming the member). A plain value.
template <typename T>
struct [[nodiscard]] CommunityRead {
    std::optional<T> record;
    QString error;

    static CommunityRead failed(QString why) { return {std::nullopt, std::move(why)}; }
};

} // namespace quillmere
