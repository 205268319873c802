/*
 * Paints a round icon button whose size and colours follow from a look fixed at construction. Only
 * the touch look uses the progress: fillColor() and glyphColor() blend with it, and paintEvent()
 * asks them anew at each repaint, so setProgress() has only to store the value and request one.
 */
#include "ui/screens/recipe/header_circle_button.h"

#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillmere {

HeaderCircleButton::HeaderCircleButton(QString icon, const QString& tooltip, Look look, QWidget* parent)
    : QAbstractButton(parent), m_icon(std::move(icon)), m_look(look)
{
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    const int side = look == Look::touch ? kTouchSize : kDesktopSize;
    setFixedSize(side, side);
}

void HeaderCircleButton::setProgress(double progress)
{
    // Clamped before the comparison, so values beyond an end do not repaint a button that is
    // already there.
    progress = std::clamp(progress, 0.0, 1.0);
    if (progress == m_progress)
        return;
    m_progress = progress;
    update();
}

QColor HeaderCircleButton::fillColor() const
{
    if (m_look == Look::bare)
        return Qt::transparent;
    if (m_look == Look::desktop)
        return QColor(0, 0, 0, int(255 * 0.30));
    QColor from(0, 0, 0, int(std::lround(255 * 0.32)));
    QColor to = appColors(this).canvas;
    // The blend ends in the page colour with no alpha, so at progress 1 the circle is gone.
    to.setAlpha(0);
    return color::mix(from, to, m_progress);
}

QColor HeaderCircleButton::glyphColor() const
{
    if (m_look != Look::touch)
        return Qt::white;
    return color::mix(QColor(Qt::white), appColors(this).ink, m_progress);
}

QSize HeaderCircleButton::sizeHint() const
{
    return size();
}

void HeaderCircleButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor fill = fillColor();
    // Skips the circle for the bare look and for a touch button at progress 1.
    if (fill.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(isDown() ? fill.darker(130) : fill);
        p.drawEllipse(box);
    }
    paintIcon(p, this, rect(), m_icon, m_look == Look::touch ? 21 : 20, glyphColor());
    if (hasFocus())
        paintFocusRing(p, this, box, box.height() / 2);
}

} // namespace quillmere

#include "moc_header_circle_button.cpp"
