/*
 * Keeps the HSV colour and the hex text in step, with the HSV value as the source of color(), and
 * converts between positions in the picker and colour components.
 */
#include "theme/color_picker_state.h"

#include <algorithm>

namespace quillmere {

ColorPickerState::ColorPickerState(const QColor& initial)
    : m_hsv(color::toHsv(initial)), m_hexText(color::colorToHex(initial))
{
}

void ColorPickerState::updateFromHsv(const color::Hsv& hsv)
{
    m_hsv = hsv;
    if (!m_editingHex)
        m_hexText = color::colorToHex(color());
}

void ColorPickerState::updateFromHex(QStringView text)
{
    m_hexText = text.toString();
    // Incomplete text is kept as typed, and the colour stays at its last value.
    if (const std::optional<QColor> parsed = color::parseHexColor(text))
        m_hsv = color::toHsv(*parsed);
}

std::pair<double, double> ColorPickerState::saturationValueAt(QPointF point, QSizeF size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return {0.0, 0.0};
    // Screen y grows downwards, so value is flipped: a quarter of the way down gives 0.75.
    return {std::clamp(point.x() / size.width(), 0.0, 1.0), std::clamp(1.0 - point.y() / size.height(), 0.0, 1.0)};
}

QPointF ColorPickerState::squareMarker(const color::Hsv& hsv, QSizeF size)
{
    return {hsv.saturation * size.width(), (1.0 - hsv.value) * size.height()};
}

double ColorPickerState::hueAt(double x, double width)
{
    if (width <= 0)
        return 0.0;
    return std::clamp(x / width * 360.0, 0.0, 359.99);
}

} // namespace quillmere
