/*
 * Checks the colour conversions behind a colour picker and the state the picker keeps. A QColor
 * goes to HSV and back, hex text is written without alpha and read leniently, and ColorPickerState
 * ties both together: moving the HSV value rewrites the hex field unless that field is being
 * edited, and a complete hex code replaces the colour. The last test covers the mapping between
 * pointer positions and colour values, where positions outside the control are clamped.
 */
#include "theme/color_math.h"
#include "theme/color_picker_state.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace hsv_color_test {

TEST(HsvColor, EightBitColoursComeBackExactly)
{
    // The strides 3, 5 and 7 thin the cube to 86 x 52 x 37 = 165,464 colours, and the assertion
    // stops at the first mismatch.
    for (int r = 0; r < 256; r += 3) {
        for (int g = 0; g < 256; g += 5) {
            for (int b = 0; b < 256; b += 7) {
                const QColor color(r, g, b);
                const QColor back = color::fromHsv(color::toHsv(color));
                ASSERT_EQ(back.rgba(), color.rgba()) << r << "," << g << "," << b;
            }
        }
    }
    const QColor translucent = QColor::fromRgba(0x80FF8800);
    EXPECT_EQ(color::fromHsv(color::toHsv(translucent)).rgba(), translucent.rgba());
}

TEST(HsvColor, GreysHaveHueZeroAndPureColoursTheirAngle)
{
    const struct {
        quint32 rgb;
        // Greys have no angle, so 0 is the agreed hue. For 0xFF8000 the hue is 60 x 128 / 255 =
        // 30.1176.
        double hue, saturation, value;
    } cases[] = {{0xFFFFFF, 0, 0, 1}, {0x000000, 0, 0, 0}, {0x808080, 0, 0, 128 / 255.0}, {0xFF0000, 0, 1, 1},
        {0x00FF00, 120, 1, 1}, {0x0000FF, 240, 1, 1}, {0xFF00FF, 300, 1, 1}, {0xFF8000, 30.1176, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rgb);
        const color::Hsv hsv = color::toHsv(QColor::fromRgb(c.rgb));
        EXPECT_NEAR(hsv.hue, c.hue, 1e-3);
        EXPECT_NEAR(hsv.saturation, c.saturation, 1e-9);
        EXPECT_NEAR(hsv.value, c.value, 1e-6);
    }
}

TEST(HsvColor, HexTextIsSixUpperCaseDigitsWithoutAlpha)
{
    EXPECT_EQ(color::colorToHex(QColor::fromRgba(0x80FF9800)), u"FF9800"_qs);
    EXPECT_EQ(color::colorToHex(QColor::fromRgb(0x00000A)), u"00000A"_qs);
}

TEST(HsvColor, HexCodesApplyOnlyWhenSixDigitsRemain)
{
    const struct {
        const char16_t* text;
        // An empty value marks text that must be rejected. "+F9800" has six characters, but a sign
        // is not a digit.
        std::optional<quint32> argb;
    } cases[] = {{u"ff9800", 0xFFFF9800}, {u"#FF9800", 0xFFFF9800}, {u" ##ff9800 ", 0xFFFF9800}, {u"FF980", std::nullopt},
        {u"FF98000", std::nullopt}, {u"GG9800", std::nullopt}, {u"+F9800", std::nullopt}, {u"", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        const std::optional<QColor> parsed = color::parseHexColor(QString::fromUtf16(c.text));
        ASSERT_EQ(parsed.has_value(), c.argb.has_value());
        if (parsed)
            EXPECT_EQ(parsed->rgba(), *c.argb);
    }
}

TEST(HsvColor, PickerKeepsTheFieldWhileItIsEditedAndTheOpacityUntilAHexApplies)
{
    ColorPickerState state(QColor::fromRgba(0x80FF9800));
    EXPECT_EQ(state.hexText(), u"FF9800"_qs);
    EXPECT_EQ(state.color().rgba(), 0x80FF9800u);

    // During an edit the colour follows the new value while the typed text stays; after endHexEdit
    // the next update writes the text again.
    state.beginHexEdit();
    color::Hsv moved = state.hsv();
    moved.value = 0.5;
    state.updateFromHsv(moved);
    EXPECT_EQ(state.hexText(), u"FF9800"_qs);
    EXPECT_NE(state.color().rgb(), QColor(0xFF, 0x98, 0x00).rgb());
    state.endHexEdit();
    state.updateFromHsv(moved);
    EXPECT_EQ(state.hexText(), color::colorToHex(state.color()));

    // Five digits are kept as text but leave the colour alone. The sixth applies the code and sets
    // the opacity to full.
    state.updateFromHex(u"12345"_qs);
    EXPECT_EQ(state.hexText(), u"12345"_qs);
    EXPECT_EQ(state.hsv(), moved);
    state.updateFromHex(u"123456"_qs);
    EXPECT_EQ(state.color().rgba(), 0xFF123456u);
}

TEST(HsvColor, SquareAndSliderClampToTheirRanges)
{
    const QSizeF square(200, 200);
    EXPECT_EQ(ColorPickerState::saturationValueAt({-20, -20}, square), std::make_pair(0.0, 1.0));
    EXPECT_EQ(ColorPickerState::saturationValueAt({250, 260}, square), std::make_pair(1.0, 0.0));
    // Saturation grows to the right and value falls downwards: 50 / 200 = 0.25 and 1 - 150 / 200 =
    // 0.25.
    EXPECT_EQ(ColorPickerState::saturationValueAt({50, 150}, square), std::make_pair(0.25, 0.25));
    // The end of the slider stops just short of 360, which would be the same angle as 0.
    EXPECT_DOUBLE_EQ(ColorPickerState::hueAt(400, 300), 359.99);
    EXPECT_DOUBLE_EQ(ColorPickerState::hueAt(-5, 300), 0.0);
    EXPECT_DOUBLE_EQ(ColorPickerState::hueAt(150, 300), 180.0);
    const ColorPickerState white(Qt::white);
    EXPECT_EQ(ColorPickerState::squareMarker(white.hsv(), square), QPointF(0, 0));
    EXPECT_DOUBLE_EQ(ColorPickerState::hueMarker(white.hsv().hue, 300), 0.0);
}

} // namespace hsv_color_test
} // namespace quillmere
