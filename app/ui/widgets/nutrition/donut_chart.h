#pragma once

#include "ui/widgets/nutrition/donut_painter.h"

#include <QWidget>

#include <vector>

namespace quillmere {

// The nutrition panel's donut, 120 by 120, with the calories in its centre. Repaints from its
// segments on every paint, so a theme change shows at once. Owned by the donut view; UI thread.
class DonutChart final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DonutChart)

public:
    static constexpr int kSide = 120;

    DonutChart(std::vector<DonutSegment> segments, qint64 calories, QWidget* parent = nullptr);

    const std::vector<DonutSegment>& segments() const { return m_segments; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<DonutSegment> m_segments;
    qint64 m_calories = 0;
};

} // namespace quillmere
