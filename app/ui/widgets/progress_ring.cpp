/*
 * Turns an open arc by a timer that runs only between show and hide; each tick moves the angle and
 * asks for a repaint.
 */
#include "ui/widgets/progress_ring.h"

#include "theme/theme_context.h"

#include <QPainter>
#include <QTimer>

namespace quillmere {

ProgressRing::ProgressRing(int size, Ink ink, QWidget* parent) : QWidget(parent), m_ink(std::move(ink))
{
    setObjectName(QStringLiteral("progressRing"));
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer = new QTimer(this);
    m_timer->setInterval(60);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // 24 degrees every 60 ms makes a full turn in 15 ticks, about 0.9 seconds.
        m_angle = (m_angle + 24) % 360;
        update();
    });
}

bool ProgressRing::isSpinning() const
{
    return m_timer->isActive();
}

void ProgressRing::showEvent(QShowEvent*)
{
    m_timer->start();
}

void ProgressRing::hideEvent(QHideEvent*)
{
    // A hidden ring costs nothing.
    m_timer->stop();
}

void ProgressRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double pen = std::max(2.0, width() / 10.0);
    // The ink is asked for at each paint, so a repaint after a theme change uses the new colours.
    painter.setPen(QPen(m_ink(appColors(this)), pen, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, counter-clockwise, so the minus sign turns the
    // ring clockwise. The inset by the pen's width keeps the stroke inside the widget.
    painter.drawArc(QRectF(rect()).adjusted(pen, pen, -pen, -pen), -m_angle * 16, 270 * 16);
}

} // namespace quillmere

#include "moc_progress_ring.cpp"
