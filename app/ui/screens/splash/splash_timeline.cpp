/*
 * Turns three clock values into what one frame of the splash needs: fades, a scale, offsets and
 * the sparkle ring. Entrance and exit are windows of the master clock, cut out by interval(), bent
 * by an easing curve and, where the range is not 0 to 1, mapped by lerp(). Glow and shimmer follow
 * clocks of their own. No result is kept between calls, so equal clocks give equal frames.
 */
#include "ui/screens/splash/splash_timeline.h"

#include <QEasingCurve>
#include <QRandomGenerator>
#include <QtMath>

#include <algorithm>

namespace quillmere {

namespace {

// The toolkit's cubic curves, as Bézier segments.
QEasingCurve cubic(double x1, double y1, double x2, double y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

const QEasingCurve& easeOut()
{
    static const QEasingCurve curve = cubic(0.0, 0.0, 0.58, 1.0);
    return curve;
}

const QEasingCurve& easeIn()
{
    static const QEasingCurve curve = cubic(0.42, 0.0, 1.0, 1.0);
    return curve;
}

const QEasingCurve& easeInOut()
{
    static const QEasingCurve curve = cubic(0.42, 0.0, 0.58, 1.0);
    return curve;
}

const QEasingCurve& easeOutCubic()
{
    static const QEasingCurve curve = cubic(0.215, 0.61, 0.355, 1.0);
    return curve;
}

// Overshoots a little before settling.
const QEasingCurve& easeOutBack()
{
    static const QEasingCurve curve = cubic(0.175, 0.885, 0.32, 1.275);
    return curve;
}

// The curve over the part [from, to] of a clock's run.
double interval(double t, double from, double to, const QEasingCurve& curve)
{
    // Held at 0 before the window and at 1 after it; to must be greater than from. For the title's
    // 0.25 to 0.55, a clock at 0.40 gives 0.5 before easing.
    const double local = std::clamp((t - from) / (to - from), 0.0, 1.0);
    return curve.valueForProgress(local);
}

double lerp(double a, double b, double f)
{
    return a + (b - a) * f;
}

} // namespace

double SplashTimeline::iconFade() const
{
    return interval(m_master, 0.0, 0.35, easeOut());
}

double SplashTimeline::iconScale() const
{
    // The curve passes 1 on its way and lerp() does not clamp, so the icon grows slightly beyond
    // full size before it settles.
    return lerp(0.7, 1.0, interval(m_master, 0.0, 0.40, easeOutBack()));
}

double SplashTimeline::titleFade() const
{
    return interval(m_master, 0.25, 0.55, easeOut());
}

double SplashTimeline::titleSlide() const
{
    return lerp(24.0, 0.0, interval(m_master, 0.25, 0.60, easeOutCubic()));
}

double SplashTimeline::subtitleFade() const
{
    return interval(m_master, 0.45, 0.70, easeOut());
}

double SplashTimeline::exitFade() const
{
    // Starts at 0.82 of 2800 ms, about 2296, and reaches 0 just as the clock ends.
    return lerp(1.0, 0.0, interval(m_master, 0.82, 1.0, easeIn()));
}

double SplashTimeline::glowPulse() const
{
    return lerp(0.3, 0.7, easeInOut().valueForProgress(std::clamp(m_glow, 0.0, 1.0)));
}

double SplashTimeline::shimmerPosition() const
{
    return lerp(-1.0, 2.0, easeInOut().valueForProgress(std::clamp(m_shimmer, 0.0, 1.0)));
}

QList<SplashSparkle> SplashTimeline::sparkles() const
{
    const double fade = subtitleFade();
    if (fade < 0.1)
        return {};
    QRandomGenerator random(42);
    const double g = glowPulse();
    QList<SplashSparkle> sparkles;
    for (int i = 0; i < 8; ++i) {
        // Radius is drawn before size; another order or an extra draw would rearrange the ring.
        const double radius = 120 + 20 * random.generateDouble();
        const double size = 2.5 + 3.5 * random.generateDouble();
        // Sparkles sit 45 degrees apart and turn together: with g from 0.3 to 0.7 the ring sways
        // between 0.18 and 0.42 radians.
        const double angle = (i / 8.0) * 2 * M_PI + 0.6 * g;
        sparkles.append({QPointF(150 + std::cos(angle) * radius, 150 + std::sin(angle) * radius), size,
            std::clamp(fade * (0.6 * g + 0.2), 0.0, 1.0)});
    }
    return sparkles;
}

} // namespace quillmere
