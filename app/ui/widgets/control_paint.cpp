#include "ui/widgets/control_paint.h"

#include "theme/app_icons.h"
#include "theme/theme_context.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace quillmere {

QFont controlFont(const QWidget* widget, const TextLook& look)
{
    const std::optional<ThemeData> theme = themeOf(widget);
    const double scale = theme ? theme->textScale : 1.0;
    QFont font = widget ? widget->font() : QFont();
    if (!look.family.isEmpty())
        font.setFamilies({look.family});
    font.setPixelSize(std::max(1, int(std::lround(look.pixelSize * scale))));
    font.setWeight(QFont::Weight(look.weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, look.letterSpacing);
    if (look.capitals)
        font.setCapitalization(QFont::AllUppercase);
    return font;
}

QFont scaledFont(QFont font, double factor)
{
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
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius, radius);
    painter.restore();
}

QEasingCurve standardEasing()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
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
