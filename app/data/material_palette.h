#pragma once

#include <QtGlobal>

#include <optional>
#include <span>
#include <string_view>

namespace quillmere {

// The shades of the Material Design colour palette that the app names (a colour's 500 shade is
// its "primary"), with their published values. Only the shades in use are listed. Constant data;
// any thread.
struct MaterialShade {
    // The palette's colour name, lower case with hyphens ("deep-orange", "blue-grey").
    std::u16string_view colour;
    int shade = 500;
    quint32 rgb = 0; // 0xRRGGBB
};

std::span<const MaterialShade> materialPalette();

// The value of one listed shade; none for a shade the table does not hold.
std::optional<quint32> materialShade(std::u16string_view colour, int shade);

} // namespace quillmere
