/*
 * Keeps one entry per bar on screen, holding its direction and its time along the matching easing
 * curve. showOnly sends the other bars away and brings one in, head starts or turns a run, and
 * onStep stores each step and emits moved so that the owner reads presence again. A run that ends
 * in leaving goes through finishLeaving, which drops the entry, hides the bar and reports it.
 * Entries are looked up again by widget in each callback, because signal handlers and destroyed
 * widgets can change the list.
 */
#include "ui/shell/shell_bar_motion.h"

#include "ui/widgets/control_paint.h"

#include <QSignalBlocker>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

QEasingCurve curveFor(bool entering)
{
    return entering ? emphasizedEntryEasing() : standardEasing();
}

// The time along curve at which it reaches value; both curves only ever rise.
double timeAt(const QEasingCurve& curve, double value)
{
    // Bisection: each pass halves the interval that holds the answer, so 40 passes narrow it to
    // about 1e-12. This works only because the curves rise.
    double low = 0;
    double high = 1;
    for (int i = 0; i < 40; ++i) {
        const double mid = (low + high) / 2;
        (curve.valueForProgress(mid) < value ? low : high) = mid;
    }
    return (low + high) / 2;
}

double presenceOf(bool entering, double progress)
{
    return std::clamp(curveFor(entering).valueForProgress(progress), 0.0, 1.0);
}

} // namespace

ShellBarMotion::ShellBarMotion(QObject* parent) : QObject(parent) {}

ShellBarMotion::~ShellBarMotion() = default;

void ShellBarMotion::showOnly(QWidget* bar, bool animate)
{
    prune();
    // A copy of the list, since finishLeaving removes entries while the loop runs.
    const QList<QWidget*> others = [&] {
        QList<QWidget*> list = bars();
        list.removeAll(bar);
        return list;
    }();
    for (QWidget* other : others) {
        Entry* entry = find(other);
        if (!entry)
            continue;
        // A bar with no progress has nothing to animate away, so it is finished at once.
        if (!animate || entry->progress <= 0) {
            finishLeaving(other);
            continue;
        }
        // A bar already on its way out keeps its run instead of starting again.
        if (entry->entering)
            head(*entry, false, true);
    }
    if (!bar)
        return;
    Entry& entry = track(bar);
    // Drawn over the ones leaving.
    m_entries.move(int(&entry - m_entries.data()), m_entries.size() - 1);
    // After the move the reference above may name another bar's entry, so the last one is fetched
    // anew.
    Entry& last = m_entries.last();
    if (!animate)
        head(last, true, false);
    else if (!last.entering || (last.progress < 1 && last.animation->state() != QAbstractAnimation::Running))
        head(last, true, true);
    bar->show();
}

bool ShellBarMotion::tracks(const QWidget* bar) const
{
    // The null test matters: an entry whose widget has died holds a null pointer and would match a
    // null bar.
    return bar && find(bar);
}

double ShellBarMotion::presence(const QWidget* bar) const
{
    const Entry* entry = find(bar);
    return entry ? presenceOf(entry->entering, entry->progress) : 0.0;
}

QList<QWidget*> ShellBarMotion::bars() const
{
    QList<QWidget*> list;
    for (const Entry& entry : m_entries) {
        if (entry.bar)
            list.append(entry.bar);
    }
    return list;
}

QVariantAnimation* ShellBarMotion::animation(const QWidget* bar) const
{
    const Entry* entry = find(bar);
    return entry ? entry->animation : nullptr;
}

ShellBarMotion::Entry* ShellBarMotion::find(const QWidget* bar)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [bar](const Entry& e) { return e.bar == bar; });
    return it == m_entries.end() ? nullptr : &*it;
}

const ShellBarMotion::Entry* ShellBarMotion::find(const QWidget* bar) const
{
    return const_cast<ShellBarMotion*>(this)->find(bar);
}

ShellBarMotion::Entry& ShellBarMotion::track(QWidget* bar)
{
    if (Entry* entry = find(bar))
        return *entry;
    Entry entry;
    entry.bar = bar;
    entry.animation = new QVariantAnimation(this);
    // The captured pointer serves only as a key for find and is not dereferenced, so a late step
    // for a dropped bar does nothing.
    connect(entry.animation, &QVariantAnimation::valueChanged, this,
        [this, bar](const QVariant& value) { onStep(bar, value.toDouble()); });
    connect(bar, &QObject::destroyed, this, [this](QObject* gone) {
        prune(gone);
        emit moved();
    });
    // Appending may move the entries in memory, so references and pointers taken before this call
    // must not be used after it.
    m_entries.append(entry);
    return m_entries.last();
}

void ShellBarMotion::head(Entry& entry, bool entering, bool animate)
{
    QVariantAnimation* animation = entry.animation;
    animation->stop();
    // The new curve starts at the point where the bar stands now, so it never jumps.
    if (entering != entry.entering) {
        // Progress is time, not presence, and the two curves differ. A bar at presence 0.5 gets
        // the time at which the new curve also reads 0.5.
        entry.progress = timeAt(curveFor(entering), presenceOf(entry.entering, entry.progress));
        entry.entering = entering;
    }
    // Leaving runs the time from 1 down to 0, which plays its curve backwards.
    const double target = entering ? 1.0 : 0.0;
    if (!animate) {
        entry.progress = target;
        emit moved();
        return;
    }
    {
        // Setting the values of a finished run would report its end value as a step.
        const QSignalBlocker quiet(animation);
        // The time left scales with the distance: from 0.25 to 1 takes 135 of the 180 ms. The
        // floor of 1 ms avoids a run of zero length.
        animation->setDuration(std::max(1, int(std::lround(std::abs(target - entry.progress) * kDurationMs))));
        animation->setStartValue(entry.progress);
        animation->setEndValue(target);
    }
    // Drops the connection of an earlier leave; otherwise a bar turned back would be hidden when
    // it arrives.
    disconnect(animation, &QAbstractAnimation::finished, this, nullptr);
    if (!entering)
        connect(animation, &QAbstractAnimation::finished, this, [this, bar = entry.bar.data()] { finishLeaving(bar); });
    animation->start();
}

void ShellBarMotion::onStep(QWidget* bar, double progress)
{
    Entry* entry = find(bar);
    if (!entry)
        return;
    entry->progress = progress;
    emit moved();
}

void ShellBarMotion::finishLeaving(QWidget* bar)
{
    Entry* entry = find(bar);
    if (!entry)
        return;
    // forget destroys the entry, so the widget pointer is copied first. Forgetting comes before
    // the signals, so handlers of left already see the bar as untracked.
    QPointer<QWidget> guard = entry->bar;
    forget(bar);
    if (guard) {
        guard->hide();
        emit left(guard);
    }
    emit moved();
}

void ShellBarMotion::forget(const QWidget* bar)
{
    Entry* entry = find(bar);
    if (!entry)
        return;
    QVariantAnimation* animation = entry->animation;
    animation->stop();
    // It may be the sender of the signal being handled.
    animation->disconnect(this);
    animation->deleteLater();
    // Otherwise a bar tracked again later would carry two destroyed connections.
    if (entry->bar)
        disconnect(entry->bar, &QObject::destroyed, this, nullptr);
    m_entries.removeAt(int(entry - m_entries.data()));
}

void ShellBarMotion::prune(const QObject* destroyed)
{
    // Runs backwards so that a removal does not shift the entries still to be checked.
    for (int i = int(m_entries.size()) - 1; i >= 0; --i) {
        // A widget being destroyed may still be reachable through its guard.
        if (m_entries[i].bar && m_entries[i].bar.data() != destroyed)
            continue;
        m_entries[i].animation->stop();
        m_entries[i].animation->disconnect(this);
        m_entries[i].animation->deleteLater();
        m_entries.removeAt(i);
    }
}

} // namespace quillmere

#include "moc_shell_bar_motion.cpp"
