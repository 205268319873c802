/*
 * Scrolls one tab's content and also hands vertical wheel movement to a WheelTabSwitch, whose
 * answer becomes the tab bar's current index. The tab bar and the clock are held by reference and
 * must outlive the body.
 */
#include "ui/screens/editor/wheel_tab_body.h"

#include "utils/clock.h"

#include <QApplication>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace quillmere {

WheelTabBody::WheelTabBody(QWidget* content, QTabBar& tabs, const Clock& clock, QWidget* parent)
    : QScrollArea(parent), m_tabs(tabs), m_clock(clock)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("wheelTabBodyContent"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addWidget(content);
    column->addSpacing(100);
    column->addStretch(1);
    setWidget(holder);
    viewport()->setAutoFillBackground(false);
    // setWidget turns the widget's background fill on, so this has to come after it.
    holder->setAutoFillBackground(false);
}

double WheelTabBody::wheelPixels(const QPoint& pixelDelta, const QPoint& angleDelta) const
{
    if (pixelDelta.y() != 0)
        return -pixelDelta.y();
    // With 3 lines a notch and a single step of 20, an angle delta of -120 gives +60, downwards.
    const double notches = angleDelta.y() / 120.0;
    return -notches * QApplication::wheelScrollLines() * verticalScrollBar()->singleStep();
}

void WheelTabBody::wheelEvent(QWheelEvent* event)
{
    const double dy = wheelPixels(event->pixelDelta(), event->angleDelta());
    const QScrollBar* bar = verticalScrollBar();
    // Read before the area scrolls, so an event that brings the content to its end is judged by
    // where it began and does not count as past the edge.
    const WheelTabSwitch::ScrollPosition position{double(bar->value()), double(bar->minimum()), double(bar->maximum())};
    QScrollArea::wheelEvent(event);
    if (dy == 0)
        return;
    const std::optional<int> target = m_switch.onWheel(dy, position, m_tabs.currentIndex(), m_tabs.count(),
        m_clock.nowMs());
    if (target)
        m_tabs.setCurrentIndex(*target);
}

} // namespace quillmere

#include "moc_wheel_tab_body.cpp"
