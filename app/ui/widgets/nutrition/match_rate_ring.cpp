/*
 * Paints a full track circle, an arc over it for the percentage and the rounded figure in the
 * middle. The share is worked out from the stored percentage on each paint.
 */
#include "ui/widgets/nutrition/match_rate_ring.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace quillmere {

MatchRateRing::MatchRateRing(double percentage, const QColor& color, const QColor& track, QWidget* parent)
    : QWidget(parent)
    , m_percentage(percentage)
    , m_color(color)
    , m_track(track)
{
    setFixedSize(kSize, kSize);
}

QString MatchRateRing::centreText() const
{
    return QString::number(std::llround(m_percentage)) + u'%';
}

void MatchRateRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the circle moves in by half the stroke, 3 pixels, or its
    // outer half would be cut off at the widget's edge.
    const double inset = kStroke / 2.0;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPen pen(m_track, kStroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawEllipse(ring);
    // Only the arc is limited: 120 gives a full ring with "120%" inside.
    const double share = std::clamp(m_percentage / 100.0, 0.0, 1.0);
    if (share > 0) {
        pen.setColor(m_color);
        painter.setPen(pen);
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. The arc
        // starts at the top and the minus turns it clockwise: 25 % gives -1440, a quarter turn.
        painter.drawArc(ring, 90 * 16, -int(std::lround(share * 360 * 16)));
    }
    QFont font = painter.font();
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(m_color);
    painter.drawText(rect(), Qt::AlignCenter, centreText());
}

} // namespace quillmere

#include "moc_match_rate_ring.cpp"
