#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace quillmere {

// How far each tick and section arrow of a painted recipe list has turned towards its state, so a
// tick or a fold eases in over a moment instead of jumping. A mark seen for the first time stands
// where its state puts it: a list opens, and a page comes back, without motion. The view paints
// each mark at value() and repaints while isMoving(). Owned by its view; GUI thread.
class RecipeMarkMotion final {
public:
    // Milliseconds on a steady clock; the default is the process's monotonic clock.
    using Clock = std::function<qint64()>;

    explicit RecipeMarkMotion(Clock clock = {});

    // The mark's place from 0 (off) to 1 (on). A state other than the one last asked for starts a
    // motion of durationMs from wherever the mark stands then.
    double value(const QString& key, bool on, int durationMs);
    // Whether some mark has not reached its state yet.
    bool isMoving() const;

private:
    struct Mark {
        bool on = false;
        double from = 0;
        qint64 start = 0;
        int duration = 0;
    };
    double at(const Mark& mark, qint64 now) const;

    Clock m_clock;
    QHash<QString, Mark> m_marks;
};

} // namespace quillmere
