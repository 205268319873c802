#pragma once

#include <QWidget>

namespace quillmere {

struct NutritionPanelContent;

// The bar form of the nutrition panel: the calories with their line for the other mode, then one
// bar against the daily value for each shown nutrient in the user's order. Built from the panel's
// content and made anew with it. Owned by the panel; UI thread.
class NutritionBarView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NutritionBarView)

public:
    NutritionBarView(const NutritionPanelContent& content, QWidget* parent = nullptr);
};

} // namespace quillmere
