/*
 * Works out eased positions between 0 and 1 for on/off marks from the clock each time a value is
 * asked for. No timer runs here, so a motion shows only as long as the painter keeps asking, and
 * isMoving tells whether that is still needed.
 */
#include "ui/screens/recipe/recipe_mark_motion.h"

#include <QElapsedTimer>

#include <algorithm>

namespace quillmere {

namespace {

qint64 markClockMs()
{
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

} // namespace

RecipeMarkMotion::RecipeMarkMotion(Clock clock) : m_clock(clock ? std::move(clock) : Clock(&markClockMs)) {}

double RecipeMarkMotion::at(const Mark& mark, qint64 now) const
{
    const double target = mark.on ? 1.0 : 0.0;
    if (mark.duration <= 0)
        return target;
    const double t = std::clamp(double(now - mark.start) / mark.duration, 0.0, 1.0);
    // Eases out: quick at first, settling into place.
    const double eased = 1 - (1 - t) * (1 - t);
    return mark.from + (target - mark.from) * eased;
}

double RecipeMarkMotion::value(const QString& key, bool on, int durationMs)
{
    const qint64 now = m_clock();
    auto found = m_marks.find(key);
    if (found == m_marks.end()) {
        // A mark seen for the first time stands at its end position without moving.
        m_marks.insert(key, Mark {on, on ? 1.0 : 0.0, now, 0});
        return on ? 1.0 : 0.0;
    }
    // Turning back midway starts from the present position: halfway through the time that is 0.75,
    // not 1.
    if (found->on != on)
        *found = Mark {on, at(*found, now), now, durationMs};
    return at(*found, now);
}

bool RecipeMarkMotion::isMoving() const
{
    const qint64 now = m_clock();
    return std::any_of(m_marks.cbegin(), m_marks.cend(),
        [now](const Mark& mark) { return mark.duration > 0 && now - mark.start < mark.duration; });
}

} // namespace quillmere
