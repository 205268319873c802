#pragma once

#include "data/app_enums.h"
#include "models/nutrition_data.h"

#include <QWidget>

#include <map>

class QPushButton;
class QScrollArea;

namespace quillmere {

class AppContext;
class NutrientSwitchRow;
class NutritionWidget;
class PaletteSwatches;
template <typename T>
class TouchSegmented;

// The page of "nutrition-settings": how the nutrition panel looks (chart style, palette, the
// nutrients shown) over a live preview of the panel filled with a sample record. It keeps no
// state: every choice goes straight through the settings notifier, and the page redraws from
// the settings record whenever it changes. Owned by the router view; UI thread.
class NutritionSettingsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NutritionSettingsScreen)

public:
    static constexpr double kMaxContentWidth = 760;

    explicit NutritionSettingsScreen(AppContext& context, QWidget* parent = nullptr);

    // The record the preview shows, as one serving of a recipe of four.
    static NutritionData sampleNutrition();

    NutritionWidget* preview() const { return m_preview; }
    TouchSegmented<NutritionChartStyle>* styleSwitch() const { return m_style; }
    PaletteSwatches* swatches() const { return m_swatches; }
    QPushButton* resetButton() const { return m_reset; }
    // Null for an identifier without a row of the nutrient table.
    NutrientSwitchRow* switchRow(const QString& identifier) const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildContent();
    void showSettings();
    // A write that was not kept leaves the page as the settings are and says so.
    void report(bool stored, const QString& error);

    AppContext& m_context;
    QScrollArea* m_scroll = nullptr;
    NutritionWidget* m_preview = nullptr;
    TouchSegmented<NutritionChartStyle>* m_style = nullptr;
    PaletteSwatches* m_swatches = nullptr;
    QPushButton* m_reset = nullptr;
    std::map<QString, NutrientSwitchRow*> m_rows;
};

} // namespace quillmere
