#pragma once

#include <QString>

namespace quillmere {

// The app's one emoji filter for printed and exported text. Removes, by code point (a
// surrogate pair goes whole), U+1F000-1FFFF, the variation selectors U+FE00-FE0F, the
// zero-width joiner U+200D, the keycap U+20E3 and the tags U+E0020-E007F; then turns every run
// of two or more white spaces into one space and trims the ends. A single line feed stays, so
// it still breaks the line. Symbols of the basic plane (U+2600 sun, U+2764 heart) stay.
QString stripEmoji(const QString& text);

} // namespace quillmere
