/*
 * Pins down which texts readTagColor takes as a colour: six or eight hex digits with at most one
 * leading hash, outer blanks ignored. Other texts give the caller's fallback, or nothing when none
 * was passed.
 */
#include "services/editor/tag_color.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace tag_color_test {

TEST(TagColor, ReadsSixOrEightHexDigitsWithOrWithoutAHash)
{
    // Equals none of the readable colours below, so a refusal is plain to see.
    const QColor fallback(Qt::magenta);
    const struct {
        const char* text;
        QRgb expected;
    } cases[] = {
        {"#4CAF50", 0xFF4CAF50}, {"4CAF50", 0xFF4CAF50}, {"#4caf50", 0xFF4CAF50},
        {"#804CAF50", 0x804CAF50}, {"804CAF50", 0x804CAF50}, {" #4CAF50 ", 0xFF4CAF50},
        // Once read as a decimal number by one of the two readers.
        {"123456", 0xFF123456},
        {"red", fallback.rgba()}, {"", fallback.rgba()}, {"#abc", fallback.rgba()},
        {"##4CAF50", fallback.rgba()}, {"#4CAF5G", fallback.rgba()}, {"+4CAF50", fallback.rgba()},
        {"0x4CAF50", fallback.rgba()}, {"#4CAF500", fallback.rgba()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readTagColor(QString::fromLatin1(c.text), fallback).rgba(), c.expected);
    }
    // Without a fallback the result is optional, which lets a caller tell a refused text from a
    // real colour.
    EXPECT_EQ(readTagColor(u"#4CAF50"), QColor::fromRgba(0xFF4CAF50));
    EXPECT_EQ(readTagColor(u"red"), std::nullopt);
}

} // namespace tag_color_test
} // namespace quillmere
