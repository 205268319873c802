#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace quillmere {

// Small drawing helpers shared by the painted controls, so that icons, focus rings, text sizes
// and motion look the same in every control.

// The look of one control text; sizes are logical pixels before the user's text scale.
struct TextLook {
    TextLook(double size, int weight_, double spacing = 0.0, const QString& family_ = {}, bool allCapitals = false)
        : pixelSize(size), weight(weight_), letterSpacing(spacing), family(family_), capitals(allCapitals)
    {
    }

    double pixelSize = 14.0;
    int weight = 400;
    double letterSpacing = 0.0; // absolute, in pixels
    QString family;             // empty: the application font's family
    bool capitals = false;
};

// The font of a look under the theme of the widget (its text scale applied).
QFont controlFont(const QWidget* widget, const TextLook& look);

// `font` made `factor` times as large, whether it is sized in points or in pixels (the
// theme sizes in pixels, where pointSizeF() is -1).
QFont scaledFont(QFont font, double factor);

// Paints a bundled icon (":/icons/NAME.svg", see AppIcons) centred in box at size pixels, tinted
// and sharp at the widget's pixel ratio.
void paintIcon(QPainter& painter, const QWidget* widget, const QRectF& box, const QString& icon,
    double size, const QColor& color);

// The keyboard-focus ring drawn around a focused control, in the theme's accent.
void paintFocusRing(QPainter& painter, const QWidget* widget, const QRectF& box, double radius,
    const QColor& color = {});

// The standard easing of the app's size and colour changes, and of things leaving the screen.
QEasingCurve standardEasing();
// The curve of bars and panels coming onto the screen: fast at first, settling softly.
QEasingCurve emphasizedEntryEasing();

} // namespace quillmere
