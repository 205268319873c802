#pragma once

#include <QList>

class QVariantAnimation;
class QWidget;

namespace quillmere {

// How far each mark of a painted week (a day's selected fill, today's frame) has moved towards
// its look, from 0 (off) to 1 (on), so that picking another day fades one fill out and the other
// in instead of jumping. The first look, and any change while the view is hidden, take effect at
// once. Owned by its view, which it repaints while moving; GUI thread.
class DayMarkMotion final {
    Q_DISABLE_COPY_MOVE(DayMarkMotion)

public:
    DayMarkMotion(int durationMs, QWidget* view);

    // A target other than the current one starts a run from wherever each mark stands then.
    void setTargets(const QList<double>& targets);
    double level(int index) const;

    QVariantAnimation* animation() const { return m_run; }

private:
    QWidget* m_view = nullptr;
    QVariantAnimation* m_run = nullptr;
    QList<double> m_from;
    QList<double> m_to;
    double m_progress = 1;
};

} // namespace quillmere
