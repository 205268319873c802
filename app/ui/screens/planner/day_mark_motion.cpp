/*
 * Fades a set of marks between two stored lists of levels, with one animation driving the progress
 * they share.
 */
#include "ui/screens/planner/day_mark_motion.h"

#include <QVariantAnimation>
#include <QWidget>

namespace quillmere {

DayMarkMotion::DayMarkMotion(int durationMs, QWidget* view) : m_view(view), m_run(new QVariantAnimation(view))
{
    m_run->setDuration(durationMs);
    m_run->setStartValue(0.0);
    m_run->setEndValue(1.0);
    // No easing of its own: the fill changes at an even pace over the run.
    m_run->setEasingCurve(QEasingCurve::Linear);
    QObject::connect(m_run, &QVariantAnimation::valueChanged, view, [this](const QVariant& value) {
        m_progress = value.toDouble();
        m_view->update();
    });
}

// From 0.2 to 1 at progress 0.5 this gives 0.2 + 0.8 * 0.5 = 0.6. An index without a target gives
// 0, as does any index before the first setTargets.
double DayMarkMotion::level(int index) const
{
    if (index < 0 || index >= m_to.size())
        return 0;
    return m_from[index] + (m_to[index] - m_from[index]) * m_progress;
}

void DayMarkMotion::setTargets(const QList<double>& targets)
{
    if (targets == m_to)
        return;
    const bool jump = m_to.size() != targets.size() || !m_view->isVisible();
    QList<double> from = targets;
    if (!jump) {
        // Has to run before m_from, m_to and m_progress are overwritten, since level() reads all
        // three: a mark caught at 0.6 starts its next run at 0.6.
        for (qsizetype i = 0; i < targets.size(); ++i)
            from[i] = level(int(i));
    }
    m_run->stop();
    m_from = std::move(from);
    m_to = targets;
    m_progress = jump ? 1.0 : 0.0;
    if (jump)
        m_view->update();
    else
        m_run->start();
}

} // namespace quillmere
