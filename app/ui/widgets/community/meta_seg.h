#pragma once

#include <QString>

#include <optional>

namespace quillmere {

// One fact of a meta line ("12 recipes") with the part of it drawn bold ("12"). A plain value.
struct MetaSeg {
    QString text;
    std::optional<QString> boldPart;

    // None for no text, so a count of 0 (countOrNull) drops out of the line.
    static std::optional<MetaSeg> maybe(const std::optional<QString>& text, std::optional<QString> boldPart = std::nullopt)
    {
        if (!text)
            return std::nullopt;
        return MetaSeg{*text, std::move(boldPart)};
    }

    bool operator==(const MetaSeg&) const = default;
};

} // namespace quillmere
