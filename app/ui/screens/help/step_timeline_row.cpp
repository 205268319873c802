/*
 * Lays out one step beside a painted circle and connector. The layout's left margin keeps the
 * content clear of the circle, and its bottom margin holds the gap, so the connector can cross it
 * within this row.
 */
#include "ui/screens/help/step_timeline_row.h"

#include "theme/color_math.h"
#include "ui/widgets/control_paint.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>

namespace quillmere {

StepTimelineRow::StepTimelineRow(const QString& icon, const QColor& accent, bool last, QWidget* content, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_accent(accent), m_last(last), m_content(content)
{
    setObjectName(QStringLiteral("stepTimelineRow"));
    auto* row = new QHBoxLayout(this);
    // The left margin is 40 + 16 = 56. bottomGap() reads m_last, which the initialiser list has
    // already set.
    row->setContentsMargins(kCircle + 16, 0, 0, bottomGap());
    row->setSpacing(0);
    row->addWidget(content, 1);
}

void StepTimelineRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel, so the outer half of the 1.5-pixel outline is not cut off.
    const QRectF circle(1, 1, kCircle - 2, kCircle - 2);
    painter.setPen(QPen(color::withOpacity(m_accent, 0.6), 1.5));
    painter.setBrush(color::withOpacity(m_accent, 0.12));
    painter.drawEllipse(circle);
    paintIcon(painter, this, circle, m_icon, 20, m_accent);
    if (m_last)
        return;
    // Down to the bottom edge, where the next step's circle begins.
    const QRectF line(kCircle / 2.0 - 1, kCircle + 4, 2, height() - kCircle - 4);
    // Tied to the line's ends, so the fade spans any row height; a 144-pixel row draws from y = 44
    // to 144.
    QLinearGradient fade(line.topLeft(), line.bottomLeft());
    fade.setColorAt(0, color::withOpacity(m_accent, 0.45));
    fade.setColorAt(1, color::withOpacity(m_accent, 0.05));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fade);
    painter.drawRoundedRect(line, 1, 1);
}

} // namespace quillmere

#include "moc_step_timeline_row.cpp"
