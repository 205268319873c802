/*
 * Draws a row of numbered circles joined by thin bars, spread over the width the widget has.
 * setSteps() brings both numbers into range, stores them and asks for a repaint. paintEvent()
 * works the positions out afresh from the current width, so no geometry is stored.
 */
#include "ui/screens/community/publish/publish_step_indicator.h"

#include "theme/theme_context.h"

#include <QPainter>

namespace quillmere {

PublishStepIndicator::PublishStepIndicator(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("publishStepIndicator"));
    setFixedHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PublishStepIndicator::setSteps(int current, int total)
{
    m_total = std::max(total, 1);
    // The total is raised to at least 1 first, because std::clamp needs an upper bound no lower
    // than its lower one. Step 5 of 3 becomes 3.
    m_current = std::clamp(current, 1, m_total);
    setAccessibleName(QStringLiteral("%1 / %2").arg(m_current).arg(m_total));
    update();
}

QSize PublishStepIndicator::sizeHint() const
{
    return {64 + m_total * kCircle + (m_total - 1) * 40, 48};
}

void PublishStepIndicator::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int left = 32;
    const int right = width() - 32;
    const int top = (height() - kCircle) / 2;
    const int free = std::max(0, right - left - m_total * kCircle);
    // At width 400 with three steps, 336 - 84 leaves 252 free, so the gap is 126 and the circles
    // start at 32, 186 and 340, the last ending at 368. A single step skips the division by zero.
    const double gap = m_total > 1 ? double(free) / (m_total - 1) : 0.0;
    QFont font = this->font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    for (int k = 1; k <= m_total; ++k) {
        const double x = left + (k - 1) * (kCircle + gap);
        if (k < m_total) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(k < m_current ? colors.accent : colors.surfaceHigh);
            painter.drawRect(QRectF(x + kCircle, top + kCircle / 2.0 - 1, gap, 2));
        }
        const QRectF circle(x, top, kCircle, kCircle);
        const bool reached = k <= m_current;
        painter.setBrush(reached ? colors.accent : colors.surfaceHigh);
        if (k == m_current)
            painter.setPen(QPen(colors.accent, 2));
        else
            painter.setPen(Qt::NoPen);
        painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
        painter.setPen(reached ? colors.onAccent : colors.inkMuted);
        painter.drawText(circle, Qt::AlignCenter, QString::number(k));
    }
}

} // namespace quillmere

#include "moc_publish_step_indicator.cpp"
