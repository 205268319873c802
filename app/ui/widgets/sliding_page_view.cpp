/*
 * Keeps one fractional position, counted in pages, and places the pages from it. Glides, drags and
 * wheel swipes all move the view through setPosition, which clamps, lays out and reports a new
 * nearest page. A release or a swipe picks a whole page and leaves the way there to the animation.
 * Starting a drag or a glide first stops a running animation, so the two do not compete for the
 * position.
 */
#include "ui/widgets/sliding_page_view.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

// A wheel swipe turns a page once it has travelled this far (pixels, or eighths of a degree).
constexpr double kSlidingWheelTurn = 60;

} // namespace

SlidingPageView::SlidingPageView(const QList<QWidget*>& pages, int initialPage, QWidget* parent)
    : QWidget(parent)
    , m_pages(pages)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    for (QWidget* page : m_pages)
        page->setParent(this);
    // The inner max keeps the bounds in order when there are no pages. The starting page is set
    // without a signal.
    m_reported = std::clamp(initialPage, 0, std::max(0, count() - 1));
    m_position = m_reported;
    m_glide = new QVariantAnimation(this);
    m_glide->setDuration(kGlideMs);
    m_glide->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_glide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { setPosition(value.toDouble()); });
    connect(m_glide, &QVariantAnimation::finished, this, [this] { m_wheelTravel = 0; });
    placePages();
}

void SlidingPageView::animateToPage(int page)
{
    if (count() == 0)
        return;
    page = std::clamp(page, 0, count() - 1);
    m_glide->stop();
    // Already there: no glide is started, but the position is set to the exact page to drop any
    // rounding remainder.
    if (std::abs(m_position - page) < 1e-9) {
        setPosition(page);
        return;
    }
    m_glide->setStartValue(m_position);
    m_glide->setEndValue(double(page));
    m_glide->start();
}

void SlidingPageView::setPosition(double position)
{
    m_position = std::clamp(position, 0.0, double(std::max(0, count() - 1)));
    placePages();
    // The report changes halfway: 1.4 is nearest to page 1, 1.5 to page 2.
    const int nearest = int(std::lround(m_position));
    if (nearest != m_reported) {
        m_reported = nearest;
        emit pageChanged(nearest);
    }
}

void SlidingPageView::placePages()
{
    const int w = width();
    // At width 400 and position 1.25, page 1 starts at -100 and page 2 at 300.
    for (int i = 0; i < count(); ++i)
        m_pages[i]->setGeometry(int(std::lround((i - m_position) * w)), 0, w, height());
}

void SlidingPageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePages();
}

void SlidingPageView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || width() <= 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_glide->stop();
    m_dragging = true;
    m_dragStartX = event->position().x();
    m_dragStartPosition = m_position;
}

void SlidingPageView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    // Measured from the press, not from the last event, so movement past either end does not add
    // up. Dragging 100 px left at width 400 adds 0.25.
    setPosition(m_dragStartPosition - (event->position().x() - m_dragStartX) / width());
}

void SlidingPageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    const double moved = m_position - m_dragStartPosition;
    // The press may have caught a glide midway, so the start is rounded to a page first. From 1.0,
    // a drag to 1.25 goes on to page 2, and one to 1.15 returns to page 1.
    const double from = std::round(m_dragStartPosition);
    int target = int(from);
    if (moved > kSettleFraction)
        target = int(from) + 1;
    else if (moved < -kSettleFraction)
        target = int(from) - 1;
    animateToPage(target);
}

void SlidingPageView::wheelEvent(QWheelEvent* event)
{
    const double dx = !event->pixelDelta().isNull() ? event->pixelDelta().x() : event->angleDelta().x();
    if (dx == 0) {
        event->ignore(); // vertical wheels scroll the page around the view
        return;
    }
    event->accept();
    // The rest of a swipe is swallowed during the glide, so that one swipe does not turn several
    // pages.
    if (m_glide->state() == QAbstractAnimation::Running)
        return;
    // Small steps add up: -25, -25 and -10 reach -60 and turn to the next page.
    m_wheelTravel += dx;
    if (std::abs(m_wheelTravel) < kSlidingWheelTurn)
        return;
    // Content follows the fingers: a swipe to the left shows the next page.
    const int step = m_wheelTravel < 0 ? 1 : -1;
    m_wheelTravel = 0;
    animateToPage(m_reported + step);
}

} // namespace quillmere

#include "moc_sliding_page_view.cpp"
