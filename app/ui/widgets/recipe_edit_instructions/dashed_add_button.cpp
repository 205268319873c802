/*
 * Paints an add button in layers: a tint while hovered or pressed, the dashed outline, icon and
 * label as one centred group, and the focus ring on top. The outline comes from a kept pixmap that
 * outline() checks against the current colour, size and screen scale on each paint, so nothing
 * else has to mark it as stale.
 */
#include "ui/widgets/recipe_edit_instructions/dashed_add_button.h"

#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace quillmere {

// penWidth is a divisor and must be above zero. At the button's 1.4 pixel stroke, a dash of 5 and
// a gap of 4 become about 3.57 and 2.86 pen widths.
QList<qreal> dashPatternForWidth(double penWidth, double dash, double gap)
{
    return {dash / penWidth, gap / penWidth};
}

DashedAddButton::DashedAddButton(const QString& icon, const QString& label, std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent)
    , m_icon(icon)
    , m_label(label)
{
    // Painting reads m_label, so a later setText on the button would not change what is drawn.
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize DashedAddButton::sizeHint() const
{
    return {160, 48};
}

const QPixmap& DashedAddButton::outline()
{
    const QColor color = color::withOpacity(appColors(this).border, 0.7);
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels: a 200 by 48 button at ratio 1.5 needs 300 by 72.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (color == m_outlineColor && m_outline.size() == pixels && m_outline.devicePixelRatio() == ratio)
        return m_outline;
    m_outlineColor = color;
    m_outline = QPixmap(pixels);
    // Set before the painter opens, so that the stroke, the radius and rect() below count in
    // widget pixels at any scale.
    m_outline.setDevicePixelRatio(ratio);
    m_outline.fill(Qt::transparent);
    QPainter painter(&m_outline);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, kStrokeWidth);
    pen.setDashPattern(dashPatternForWidth(kStrokeWidth));
    // QPen's default square cap would lengthen each dash by half the stroke at both ends and
    // shrink the 4 pixel gap to 2.6.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // Half the stroke lies outside the path; without this inset the pixmap's edge would cut it
    // off.
    const double inset = kStrokeWidth / 2;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kRadius, kRadius);
    // The dashes run from the outline's start; the one that would pass its end is cut there.
    painter.drawPath(path);
    ++m_outlinePaints;
    return m_outline;
}

void DashedAddButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    if (isDown() || isHovered()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color::withOpacity(colors.accent, isDown() ? 0.12 : 0.06));
        painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    }
    painter.drawPixmap(0, 0, outline());
    const QFont font = controlFont(this, TextLook(14, 600));
    const QFontMetricsF metrics(font);
    const double iconSize = 18;
    const double gap = 6;
    // The 24 keeps at least 12 pixels free on each side. A button 200 wide leaves 152 for the
    // label; a label that fills it makes total 176 and left 12, and one of 80 makes total 104 and
    // left 48.
    const double room = width() - 24 - iconSize - gap;
    const QString label = metrics.elidedText(m_label, Qt::ElideRight, room);
    const double total = iconSize + gap + metrics.horizontalAdvance(label);
    const double left = (width() - total) / 2;
    paintIcon(painter, this, QRectF(left, 0, iconSize, height()), m_icon, iconSize, colors.accent);
    painter.setFont(font);
    painter.setPen(colors.accent);
    painter.drawText(QRectF(left + iconSize + gap, 0, room, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    if (hasFocus())
        paintFocusRing(painter, this, QRectF(rect()).adjusted(1, 1, -1, -1), kRadius);
}

} // namespace quillmere

#include "moc_dashed_add_button.cpp"
