#pragma once

#include <QAnimationDriver>

namespace quillmere::test {

// While alive, animations on this thread stand still: nothing advances them, so a test sees
// their first frame however slowly the machine runs, and moves them only by setCurrentTime.
class PausedAnimationClock final : public QAnimationDriver {
public:
    PausedAnimationClock() { install(); }
    ~PausedAnimationClock() override { uninstall(); }
    PausedAnimationClock(const PausedAnimationClock&) = delete;
    PausedAnimationClock& operator=(const PausedAnimationClock&) = delete;

    qint64 elapsed() const override { return 0; }
};

} // namespace quillmere::test
