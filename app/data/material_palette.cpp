/*
 * Keeps a fixed list of colour shades with their 0xRRGGBB values, handed out whole as a span or
 * searched for one exact colour and shade.
 */
#include "data/material_palette.h"

#include <array>

namespace quillmere {

namespace {

// The count must match the rows: a larger one would append default entries, nameless with rgb 0.
constexpr std::array<MaterialShade, 22> kShades = {{
    {u"red", 500, 0xF44336},
    {u"pink", 200, 0xF48FB1},
    {u"pink", 500, 0xE91E63},
    {u"purple", 500, 0x9C27B0},
    {u"deep-purple", 500, 0x673AB7},
    {u"indigo", 500, 0x3F51B5},
    {u"blue", 500, 0x2196F3},
    {u"light-blue", 500, 0x03A9F4},
    {u"cyan", 500, 0x00BCD4},
    {u"teal", 500, 0x009688},
    {u"green", 500, 0x4CAF50},
    {u"lime", 700, 0xAFB42B},
    {u"yellow", 800, 0xF9A825},
    {u"amber", 500, 0xFFC107},
    {u"amber", 700, 0xFFA000},
    {u"orange", 500, 0xFF9800},
    {u"orange", 800, 0xEF6C00},
    {u"deep-orange", 500, 0xFF5722},
    {u"brown", 400, 0x8D6E63},
    {u"brown", 500, 0x795548},
    {u"grey", 500, 0x9E9E9E},
    {u"blue-grey", 500, 0x607D8B},
}};

} // namespace

std::span<const MaterialShade> materialPalette() { return kShades; }

std::optional<quint32> materialShade(std::u16string_view colour, int shade)
{
    // {"amber", 700} gives 0xFFA000, while {"amber", 600} matches no row and gives nullopt.
    for (const MaterialShade& entry : kShades) {
        if (entry.colour == colour && entry.shade == shade)
            return entry.rgb;
    }
    return std::nullopt;
}

} // namespace quillmere
