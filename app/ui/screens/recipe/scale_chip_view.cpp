/*
 * Paints a pill-shaped button whose whole look hangs on one number between 0 and 1. setSelected
 * flips the logical state at once and starts an animation; each animation step stores the number
 * and asks for a repaint, and paintEvent blends fill, outline and label colour from it.
 */
#include "ui/screens/recipe/scale_chip_view.h"

#include "theme/color_math.h"
#include "theme/theme_context.h"

#include <QFontMetrics>
#include <QPainter>
#include <QVariantAnimation>

namespace quillmere {

namespace {

QColor mix(const QColor& from, const QColor& to, double t)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    // Each channel moves linearly, alpha included: red from 0.2 to 0.6 at t = 0.5 gives 0.4.
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

} // namespace

ScaleChipView::ScaleChipView(const QString& label, bool selected, std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent), m_label(label), m_selected(selected), m_selection(selected ? 1.0 : 0.0)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kAnimationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_selection = value.toDouble();
        update();
    });
}

void ScaleChipView::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_animation->stop();
    // Starting from the present value rather than 0 or 1 keeps a change of mind halfway from
    // jumping: a chip caught at 0.6 runs back from 0.6.
    m_animation->setStartValue(m_selection);
    m_animation->setEndValue(selected ? 1.0 : 0.0);
    m_animation->start();
}

QFont ScaleChipView::labelFont(bool bold) const
{
    QFont font = this->font();
    font.setPixelSize(14);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

QSize ScaleChipView::sizeHint() const
{
    // Measured in bold whatever the state, so the chip keeps its size and the grid does not shift
    // when the label changes weight.
    const QFontMetrics metrics(labelFont(true));
    return {metrics.horizontalAdvance(m_label) + 32, metrics.height() + 20};
}

QColor ScaleChipView::fillColor() const
{
    const AppColors colors = appColors(this);
    return mix(colors.surface, colors.accent, m_selection);
}

void ScaleChipView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    // The half-pixel inset centres the 1-pixel outline inside the widget, where it is not clipped.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor border = color::withOpacity(colors.border, 0.3 * (1 - m_selection));
    // The outline fades as the accent comes in: opacity 0.3 at 0, 0.15 at 0.5, and no pen at 1.
    painter.setPen(m_selection < 1 ? QPen(border, 1) : Qt::NoPen);
    painter.setBrush(fillColor());
    painter.drawRoundedRect(box, 20, 20);
    // The weight is not blended, so it switches once, at the halfway point.
    painter.setFont(labelFont(m_selection >= 0.5));
    painter.setPen(mix(colors.ink, colors.onAccent, m_selection));
    painter.drawText(rect(), Qt::AlignCenter, m_label);
}

} // namespace quillmere

#include "moc_scale_chip_view.cpp"
