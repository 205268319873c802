#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace quillmere {

// The value, or JSON null when there is none: the wire's form of an optional field.
inline Json toJsonOrNull(const std::optional<QString>& text)
{
    return text ? toJson(*text) : Json(nullptr);
}

inline Json toJsonOrNull(const std::optional<qint64>& number)
{
    return number ? Json(*number) : Json(nullptr);
}

} // namespace quillmere
