/*
 * Draws a pill-shaped sort choice and fades its colours between the neutral and the selected look.
 * setSelected() retargets one animation, whose value runs from 0 (neutral) to 1 (selected); each
 * step asks for a repaint, and paintEvent() mixes its colours by that value. The label's weight
 * follows the flag itself, so it switches at once while the colours still move.
 */
#include "ui/screens/community/community_sort_chip.h"

#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace quillmere {

CommunitySortChip::CommunitySortChip(const QString& label, bool selected, std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent), m_label(label), m_selected(selected), m_fade(new QVariantAnimation(this))
{
    // A click does not toggle the check mark, because nextCheckState() is empty; after
    // construction it moves only through setSelected().
    setCheckable(true);
    setChecked(selected);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    m_fade->setDuration(kFadeMs);
    m_fade->setStartValue(selected ? 1.0 : 0.0);
    m_fade->setEndValue(selected ? 1.0 : 0.0);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void CommunitySortChip::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    setChecked(selected);
    m_fade->stop();
    // The fade starts from the colour now on screen, so a change in mid-fade does not jump.
    m_fade->setStartValue(m_fade->currentValue().isValid() ? m_fade->currentValue() : QVariant(selected ? 0.0 : 1.0));
    m_fade->setEndValue(selected ? 1.0 : 0.0);
    m_fade->start();
    updateGeometry();
}

QFont CommunitySortChip::labelFont() const
{
    QFont font = controlFont(this, TextLook(12.5, m_selected ? 700 : 500));
    return font;
}

QSize CommunitySortChip::sizeHint() const
{
    // Measured in bold whatever the state, so that selecting a chip does not widen it and push its
    // neighbours. The extra 28 leaves 14 px on each side of the centred text.
    const QFontMetricsF metrics(controlFont(this, TextLook(12.5, 700)));
    return {int(std::ceil(metrics.horizontalAdvance(m_label))) + 28, 32};
}

void CommunitySortChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    const std::optional<ThemeData> theme = themeOf(this);
    const QColor primary = theme ? theme->colorScheme.primary : colors.accent;
    const QColor onPrimary = theme ? theme->colorScheme.onPrimary : colors.onAccent;
    const double t = m_fade->currentValue().isValid() ? m_fade->currentValue().toDouble() : (m_selected ? 1.0 : 0.0);
    const QColor neutral = isHovered() ? colors.surfaceHigh.darker(104) : colors.surfaceHigh;
    QColor outline = colors.border;
    outline.setAlphaF(outline.alphaF() * 0.6 * (1 - t));
    painter.setPen(outline.alpha() > 0 ? QPen(outline, 1) : Qt::NoPen);
    painter.setBrush(color::mix(neutral, primary, t));
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // At the hinted height of 32 the box is 31 high, so the radius is 15.5 and the ends are half
    // circles.
    painter.drawRoundedRect(box, std::min(20.0, box.height() / 2), std::min(20.0, box.height() / 2));
    painter.setPen(color::mix(colors.inkSecondary, onPrimary, t));
    painter.setFont(labelFont());
    painter.drawText(rect(), Qt::AlignCenter, m_label);
}

} // namespace quillmere

#include "moc_community_sort_chip.cpp"
