#pragma once

#include <QString>

#include <optional>

namespace quillmere {

// How the open items of the shopping screen are grouped; stored by its value name.
enum class ShoppingGroupMode { section, recipe };

inline QString groupModeName(ShoppingGroupMode mode)
{
    return mode == ShoppingGroupMode::recipe ? QStringLiteral("recipe") : QStringLiteral("section");
}

// The mode a stored text names; `section` for any other text.
inline ShoppingGroupMode groupModeFromName(const std::optional<QString>& name)
{
    return name && *name == u"recipe" ? ShoppingGroupMode::recipe : ShoppingGroupMode::section;
}

} // namespace quillmere
