#pragma once

#include <QList>
#include <QPointF>

namespace quillmere {

// One sparkle of the ring around the splash icon, in the icon block's 300 x 300 square.
struct SplashSparkle {
    QPointF centre;
    double diameter = 0;
    double opacity = 0;
};

// The splash's values at a moment of its three clocks: the master timeline (0 ... 1 over
// 2.8 s), the glow going back and forth (0 ... 1) and the shimmer (0 ... 1). Pure; any thread.
class SplashTimeline {
public:
    static constexpr int kDurationMs = 2800;
    static constexpr int kGlowLegMs = 2000;
    static constexpr int kShimmerMs = 1800;
    static constexpr int kGlowStartMs = 400;
    static constexpr int kShimmerStartMs = 1100;

    SplashTimeline(double master, double glow, double shimmer) : m_master(master), m_glow(glow), m_shimmer(shimmer) {}

    double iconFade() const;
    double iconScale() const;
    double titleFade() const;
    // Downward offset in logical pixels.
    double titleSlide() const;
    double subtitleFade() const;
    double exitFade() const;
    double glowPulse() const;
    double shimmerPosition() const;
    // None until the ornament is 10 % visible; the same seed every time, so they stay put.
    QList<SplashSparkle> sparkles() const;

private:
    double m_master = 0;
    double m_glow = 0;
    double m_shimmer = 0;
};

} // namespace quillmere
