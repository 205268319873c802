#pragma once

class QWidget;

namespace quillmere {

class AdaptiveSheet;

// "How to Improve Accuracy": four tips and a Got it button, as a dialog over context's window.
AdaptiveSheet* showNutritionTips(QWidget* context);

} // namespace quillmere
