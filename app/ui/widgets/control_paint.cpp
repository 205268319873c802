/*
 * Turns theme-dependent looks into fonts, and paints icons and focus rings for other widgets.
 * Fonts are built once per combination of base font, scaled size and look, then served from a list
 * shared by all callers in the process. The painting helpers work on the caller's painter, and the
 * easing functions build a new curve at each call.
 */
#include "ui/widgets/control_paint.h"

#include "theme/app_icons.h"
#include "theme/theme_context.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quillmere {

namespace {

// A font made for a look, with what it was made of.
struct MadeFont {
    QFont base;
    int pixels = 0;
    TextLook look;
    QFont font;
};

// Leaves out pixelSize on purpose of the lookup: the caller compares the scaled and rounded size
// instead, which is what the font is really made with.
bool sameLook(const TextLook& a, const TextLook& b)
{
    return a.weight == b.weight && a.letterSpacing == b.letterSpacing && a.capitals == b.capitals
        && a.family == b.family;
}

} // namespace

QFont controlFont(const QWidget* widget, const TextLook& look)
{
    const std::optional<ThemeData> theme = themeOf(widget);
    const double scale = theme ? theme->textScale : 1.0;
    const QFont base = widget ? widget->font() : QFont();
    // A look of 11 pixels at a text scale of 1.25 gives 13.75 and so 14. The lower bound of 1
    // matters because Qt rejects a pixel size of 0 or less.
    const int pixels = std::max(1, int(std::lround(look.pixelSize * scale)));
    // The same font object is handed out again for the same look: nothing to build, and the text is
    // measured and painted through the engine the kept font holds.
    static std::vector<MadeFont> made;
    // QFont's equality ignores the resolve mask, which records the attributes set explicitly
    // rather than inherited. It is compared separately, so that fonts that inherit differently do
    // not share an entry.
    for (const MadeFont& entry : made) {
        if (entry.pixels == pixels && sameLook(entry.look, look) && entry.base.resolveMask() == base.resolveMask()
            && entry.base == base)
            return entry.font;
    }
    QFont font = base;
    if (!look.family.isEmpty())
        font.setFamilies({look.family});
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(look.weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, look.letterSpacing);
    if (look.capitals)
        font.setCapitalization(QFont::AllUppercase);
    // Bounded for a process that goes through many fonts (tests, a changing text scale).
    if (made.size() >= 256)
        made.clear();
    made.push_back({base, pixels, look, font});
    return made.back().font;
}

QFont scaledFont(QFont font, double factor)
{
    // Only one of the two sizes is set on a font, the other being -1. 14 pixels at a factor of 1.5
    // become 21.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * factor))));
    return font;
}

void paintIcon(QPainter& painter, const QWidget* widget, const QRectF& box, const QString& icon,
    double size, const QColor& color)
{
    if (icon.isEmpty())
        return;
    const qreal ratio = widget ? widget->devicePixelRatioF() : painter.device()->devicePixelRatioF();
    const int side = int(std::lround(size));
    const QPixmap pixmap = AppIcons::pixmap(icon, side, color, ratio);
    // The offset uses the logical side, not the pixmap's device pixels, since drawPixmap honours
    // the pixmap's own pixel ratio.
    const QPointF topLeft(box.center().x() - side / 2.0, box.center().y() - side / 2.0);
    painter.drawPixmap(topLeft, pixmap);
}

void paintFocusRing(QPainter& painter, const QWidget* widget, const QRectF& box, double radius,
    const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color.isValid() ? color : appColors(widget).accent, 2));
    // A pen 2 wide reaches 1 to each side of its path, so the inset of 1 keeps the whole ring
    // inside the box.
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius, radius);
    painter.restore();
}

QEasingCurve standardEasing()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The last point has to be (1, 1), where QEasingCurve expects a spline to end. The first two
    // are the control points.
    curve.addCubicBezierSegment(QPointF(0.2, 0.0), QPointF(0.0, 1.0), QPointF(1.0, 1.0));
    return curve;
}

QEasingCurve emphasizedEntryEasing()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.32, 0.72), QPointF(0.0, 1.0), QPointF(1.0, 1.0));
    return curve;
}

} // namespace quillmere
