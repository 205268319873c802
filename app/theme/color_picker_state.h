#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringView>

#include "theme/color_math.h"

namespace quillmere {

// What the colour dialog holds while it is open: the colour as hue, saturation and value, the
// hex field's text and whether the user is typing in it (the square and the slider then leave
// the field alone). Owned by the dialog, UI thread; no widgets.
class ColorPickerState {
public:
    explicit ColorPickerState(const QColor& initial);

    const color::Hsv& hsv() const { return m_hsv; }
    const QString& hexText() const { return m_hexText; }
    bool isEditingHex() const { return m_editingHex; }
    // The colour Select returns: the initial opacity, unless a hex code made it opaque.
    QColor color() const { return color::fromHsv(m_hsv); }

    // A change from the square or the slider.
    void updateFromHsv(const color::Hsv& hsv);
    // Every change of the hex field; six hex digits (after "#" and blanks are dropped) apply.
    void updateFromHex(QStringView text);
    void beginHexEdit() { m_editingHex = true; }
    void endHexEdit() { m_editingHex = false; }

    // The square: saturation across, value upwards, each clamped to 0-1.
    static std::pair<double, double> saturationValueAt(QPointF point, QSizeF size);
    static QPointF squareMarker(const color::Hsv& hsv, QSizeF size);
    // The slider: hue across, clamped to 0-359.99 so that the end is never 360.
    static double hueAt(double x, double width);
    static double hueMarker(double hue, double width) { return hue / 360.0 * width; }

private:
    color::Hsv m_hsv;
    QString m_hexText;
    bool m_editingHex = false;
};

} // namespace quillmere
