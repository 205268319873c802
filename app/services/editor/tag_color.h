#pragma once

#include <QColor>
#include <QStringView>

#include <optional>

namespace quillmere {

// The one reading of a tag's stored colour, shared by the tag picker and the tag chips:
// "#RRGGBB" or "RRGGBB" (opaque), "#AARRGGBB" or "AARRGGBB", as hexadecimal digits after the
// surrounding blanks are trimmed. Anything else (a name, three digits, a decimal number) is no
// colour, and the caller's fallback stands.
std::optional<QColor> readTagColor(QStringView text);
QColor readTagColor(QStringView text, const QColor& fallback);

} // namespace quillmere
