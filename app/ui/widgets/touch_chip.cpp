/*
 * Paints a checkable pill whose colours are looked up from the theme whenever it paints. The
 * checked state and m_filledSelection together choose the fill, the outline and the label's colour
 * and weight. A click does not toggle the chip, because nextCheckState does nothing, so the look
 * changes when the owner calls setSelected.
 */
#include "ui/widgets/touch_chip.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetrics>
#include <QPainter>

namespace quillmere {

namespace {

constexpr int kInsetH = 14;
constexpr int kInsetV = 8;

} // namespace

TouchChip::TouchChip(const QString& label, bool selected, std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent)
    , m_label(label)
{
    setCheckable(true);
    setChecked(selected);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TouchChip::setFilledSelection(bool filled)
{
    m_filledSelection = filled;
    // The filled look measures in weight 700 instead of 600, so the size hint can change, and the
    // fixed size policy follows the hint exactly.
    updateGeometry();
    update();
}

QFont TouchChip::labelFont() const
{
    return controlFont(this, {13.5, isSelected() ? boldWeight() : 500});
}

int TouchChip::boldWeight() const
{
    return m_filledSelection ? 700 : 600;
}

QColor TouchChip::primary() const
{
    const std::optional<ThemeData> theme = themeOf(this);
    // Without a theme, or with an invalid primary colour in it, the app's accent stands in;
    // labelColor falls back to onAccent in the same way.
    return theme && theme->colorScheme.primary.isValid() ? theme->colorScheme.primary : appColors(this).accent;
}

QColor TouchChip::labelColor() const
{
    const AppColors colors = appColors(this);
    if (isSelected() && m_filledSelection) {
        const std::optional<ThemeData> theme = themeOf(this);
        return theme && theme->colorScheme.onPrimary.isValid() ? theme->colorScheme.onPrimary : colors.onAccent;
    }
    return isSelected() ? colors.accent : colors.inkSecondary;
}

QSize TouchChip::sizeHint() const
{
    // Measured in the selected weight, so selecting a chip never changes its size.
    const QFontMetrics metrics(controlFont(this, {13.5, boldWeight()}));
    // A label 60 px wide gives 60 + 28 + 2 = 90.
    return {metrics.horizontalAdvance(m_label) + 2 * kInsetH + 2, metrics.height() + 2 * kInsetV};
}

void TouchChip::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const ChromeTones tones = ChromeTones::of(colors);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the 1 px outline covers whole pixels and stays inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    const bool filled = isSelected() && m_filledSelection;
    QColor fill = filled ? primary() : isSelected() ? tones.selectedFill : QColor(Qt::transparent);
    // Pressed wins over selected and hovered, except on a filled chip, which keeps its colour.
    // Hover tints unselected chips only.
    if (isDown() && !filled)
        fill = tones.hairline;
    else if (!isSelected() && isHovered())
        fill = tones.hoverFill;
    painter.setBrush(fill);
    // A filled chip is outlined in its own fill, so no border shows but its outer size matches the
    // other chips.
    painter.setPen(QPen(filled ? fill : isSelected() ? withOpacity(colors.accent, 0.4) : tones.hairline, 1));
    painter.drawRoundedRect(box, radius, radius);
    painter.setFont(labelFont());
    painter.setPen(labelColor());
    painter.drawText(rect(), Qt::AlignCenter, m_label);
    if (hasFocus())
        paintFocusRing(painter, this, rect(), radius);
}

} // namespace quillmere

#include "moc_touch_chip.cpp"
