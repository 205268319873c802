#pragma once

#include <QWidget>

namespace quillmere {

class DonutChart;
struct NutritionPanelContent;

// The donut form of the nutrition panel: the donut of calorie shares, the carbohydrate, fat and
// protein figures beside it and, below a rule, the other shown nutrients in table order. Built
// from the panel's content and made anew with it. Owned by the panel; UI thread.
class NutritionDonutView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NutritionDonutView)

public:
    NutritionDonutView(const NutritionPanelContent& content, QWidget* parent = nullptr);

    DonutChart* chart() const { return m_chart; }

private:
    DonutChart* m_chart = nullptr;
};

} // namespace quillmere
