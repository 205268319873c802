/*
 * Lays the pages out in one row and slides the view along it. One fractional offset, in page
 * widths, drives everything: the animation writes it, and place() turns it into geometry on each
 * tick and on each resize. The current index changes as soon as a slide is asked for, while the
 * offset catches up.
 */
#include "ui/screens/cooking/cooking_step_pager.h"

#include <QVariantAnimation>

#include <cmath>

namespace quillmere {

CookingStepPager::CookingStepPager(QWidget* parent) : QWidget(parent), m_animation(new QVariantAnimation(this))
{
    m_animation->setDuration(kSlideMs);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_offset = value.toDouble();
        place();
    });
}

void CookingStepPager::setPages(const QList<QWidget*>& pages)
{
    // The pager owns its pages, so replacing them destroys the old widgets.
    qDeleteAll(m_pages);
    m_pages = pages;
    for (QWidget* page : m_pages)
        page->setParent(this);
    m_current = 0;
    m_offset = 0;
    place();
}

void CookingStepPager::slideTo(int index)
{
    if (index < 0 || index >= m_pages.size() || index == m_current)
        return;
    m_current = index;
    m_animation->stop();
    // Starting from the present offset lets a call made mid-slide continue without a jump.
    m_animation->setStartValue(m_offset);
    m_animation->setEndValue(double(index));
    m_animation->start();
    emit currentChanged(index);
}

void CookingStepPager::resizeEvent(QResizeEvent*)
{
    place();
}

void CookingStepPager::place()
{
    const int w = width();
    for (int i = 0; i < m_pages.size(); ++i) {
        // With a width of 400 and an offset of 0.25, page 0 sits at -100, page 1 at 300, and page
        // 2 at 700, out of view.
        const int x = int(std::lround((i - m_offset) * w));
        m_pages[i]->setGeometry(x, 0, w, height());
        // Pages out of view are hidden so their text is not laid out or painted for nothing.
        m_pages[i]->setVisible(x > -w && x < w);
    }
}

} // namespace quillmere

#include "moc_cooking_step_pager.cpp"
