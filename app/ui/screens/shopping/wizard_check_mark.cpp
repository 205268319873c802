/*
 * Draws the tick box from one number, m_progress, which runs from 0 for empty to 1 for ticked.
 * setChecked changes m_checked at once and lets the animation carry m_progress after it; every
 * step asks for a repaint, and paintEvent takes the fill, border and check from the number.
 */
#include "ui/screens/shopping/wizard_check_mark.h"

#include "theme/app_icons.h"
#include "theme/theme_context.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace quillmere {

WizardCheckMark::WizardCheckMark(QWidget* parent) : QWidget(parent)
{
    setFixedSize(22, 22);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(200);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toDouble();
        update();
    });
}

void WizardCheckMark::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    m_animation->stop();
    // Nobody would see a fade, so a box set before its page is shown appears in its final state.
    if (!isVisible()) {
        m_progress = checked ? 1.0 : 0.0;
        update();
        return;
    }
    // Starts from where the last fade stopped: unticking at 0.4 runs from 0.4 to 0 without a jump.
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(checked ? 1.0 : 0.0);
    m_animation->start();
}

void WizardCheckMark::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void WizardCheckMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    // No colour set leaves m_color invalid, which means the accent.
    const QColor tint = m_color.isValid() ? m_color : colors.accent;
    QColor outline = colors.inkMuted;
    outline.setAlphaF(0.5);
    // Half of the 2 px pen falls outside its path, so 1 px of inset keeps the border inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor fill = tint;
    fill.setAlphaF(m_progress);
    // The border switches at the halfway point, while fill and check fade gradually.
    QColor border = m_progress > 0.5 ? tint : outline;
    painter.setPen(QPen(border, 2));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 6, 6);
    if (m_progress > 0) {
        painter.setOpacity(m_progress);
        painter.drawPixmap(QRect(4, 4, 14, 14), AppIcons::pixmap(QStringLiteral(":/icons/check.svg"), 14, Qt::white,
                                                    devicePixelRatioF()));
    }
}

} // namespace quillmere

#include "moc_wizard_check_mark.cpp"
