/*
 * Keeps two views of one state: a flag that flips at once and a progress from 0 to 1 that an
 * animation moves after it. Each animation step stores the progress and asks for a repaint, and
 * the paint helpers derive tint, border and scale from it.
 */
#include "ui/screens/craving/craving_choice_button.h"

#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"

#include <QPainter>
#include <QVariantAnimation>

namespace quillmere {

CravingChoiceButton::CravingChoiceButton(std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent), m_animation(new QVariantAnimation(this))
{
    m_animation->setDuration(kSelectMs);
    m_animation->setEasingCurve(standardEasing());
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_selection = value.toDouble();
        update();
    });
}

void CravingChoiceButton::setSelected(bool selected)
{
    // Setting the same state again must not restart the animation.
    if (selected == m_selected)
        return;
    m_selected = selected;
    setAccessibleDescription(selected ? QStringLiteral("✓") : QString());
    m_animation->stop();
    // Starts from the current progress, so a change of mind halfway runs back from there, say from
    // 0.4 to 0, without a jump.
    m_animation->setStartValue(m_selection);
    m_animation->setEndValue(selected ? 1.0 : 0.0);
    m_animation->start();
}

void CravingChoiceButton::scaleForSelection(QPainter& painter, double growth) const
{
    // With a growth of 0.02 the factor runs from 1.0 to 1.02. The transform stays on the painter,
    // so whatever the caller draws next is scaled too.
    const double factor = 1.0 + growth * m_selection;
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(factor, factor);
    painter.translate(-centre);
}

void CravingChoiceButton::paintFrame(QPainter& painter, const QRectF& box, double radius) const
{
    const AppColors colors = appColors(this);
    QColor tint = colors.accent;
    // The tint lies over the surface fill and reaches 12 % opacity; at half progress it is 6 %.
    tint.setAlphaF(0.12 * m_selection);
    QColor fill = isHovered() || isDown() ? colors.surfaceHigh : colors.surface;
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
    painter.setBrush(tint);
    painter.drawRoundedRect(box, radius, radius);
    const double width = 1.0 + m_selection;
    QColor edge = m_selection > 0.5 ? colors.accent : colors.border;
    painter.setPen(QPen(edge, width));
    painter.setBrush(Qt::NoBrush);
    // Inset by half the pen width, so the stroke stays inside the box as it thickens from 1 to 2
    // pixels.
    painter.drawRoundedRect(box.adjusted(width / 2, width / 2, -width / 2, -width / 2), radius, radius);
    if (hasFocus())
        paintFocusRing(painter, this, box, radius);
}

void CravingChoiceButton::paintCheckBadge(QPainter& painter, const QRectF& box) const
{
    const AppColors colors = appColors(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.accent);
    painter.drawEllipse(box);
    paintIcon(painter, this, box, QStringLiteral(":/icons/check.svg"), box.width() * 0.7, colors.onAccent);
}

} // namespace quillmere

#include "moc_craving_choice_button.cpp"
