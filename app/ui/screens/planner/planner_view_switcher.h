#pragma once

#include "providers/planner_state.h"

#include <QWidget>

#include <functional>

namespace quillmere {

// The month / week / day segmented control of the planner header on wide windows. Exactly one
// segment is selected; picking another reports its mode, picking the selected one does nothing.
// Owned by the header; GUI thread.
class PlannerViewSwitcher final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlannerViewSwitcher)

public:
    PlannerViewSwitcher(PlannerViewMode mode, std::function<void(PlannerViewMode)> onPick, QWidget* parent = nullptr);

    PlannerViewMode mode() const { return m_mode; }
    void setMode(PlannerViewMode mode);
    QRectF segmentRect(PlannerViewMode mode) const;
    QString segmentLabel(PlannerViewMode mode) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double segmentWidth() const;

    PlannerViewMode m_mode;
    std::function<void(PlannerViewMode)> m_onPick;
};

} // namespace quillmere
