#pragma once

#include "ui/widgets/nutrition/nutrition_panel_content.h"
#include "ui/widgets/nutrition/nutrition_panel_inputs.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace quillmere {

class NutritionBarView;
class NutritionDonutView;

// The nutrition panel: a card with a header, the donut or the bars, the other chosen nutrients
// and the link to the nutrition settings; or, without nutrition to show, an empty card that can
// start a calculation. It shows plain values handed in and keeps only its per-serving mode,
// which starts on and lives as long as the panel. Owned by its screen; UI thread.
class NutritionWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NutritionWidget)

public:
    explicit NutritionWidget(NutritionPanelInputs inputs, QWidget* parent = nullptr);

    // Redraws with new inputs; the per-serving mode stays as it is.
    void setInputs(NutritionPanelInputs inputs);
    const NutritionPanelInputs& inputs() const { return m_inputs; }
    bool isPerServing() const { return m_perServing; }
    void toggleServingsMode();

    const NutritionPanelContent& content() const { return m_content; }
    QLabel* titleLabel() const { return m_title; }
    // Null while there is no chip (one serving or none) or the panel is empty.
    QPushButton* servingsChip() const { return m_chip; }
    QPushButton* settingsLink() const { return m_settingsLink; }
    NutritionDonutView* donutView() const { return m_donut; }
    NutritionBarView* barView() const { return m_bars; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    QWidget* buildEmpty();
    QWidget* buildPanel();
    void runCalculate();
    void openSettings();

    NutritionPanelInputs m_inputs;
    bool m_perServing = true;
    NutritionPanelContent m_content;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_body = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_chip = nullptr;
    QPushButton* m_settingsLink = nullptr;
    NutritionDonutView* m_donut = nullptr;
    NutritionBarView* m_bars = nullptr;
};

} // namespace quillmere
