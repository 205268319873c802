#pragma once

#include "data/app_enums.h"
#include "ui/widgets/painted_button.h"

namespace quillmere {

// One nutrition palette to choose: three dots in its carbohydrate, fat and protein colours and
// its name. The current one has a bold name, a 1.6-pixel border in the primary colour and a
// light tint of it; the others a thin faint border. Owned by the palette swatches; UI thread.
class PaletteSwatch final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaletteSwatch)

public:
    static constexpr double kSelectedBorder = 1.6;

    PaletteSwatch(NutritionPalette palette, const QString& name, std::function<void()> action, QWidget* parent = nullptr);

    NutritionPalette palette() const { return m_palette; }
    QString name() const { return m_name; }
    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected) { setChecked(selected); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {} // the settings decide
    void themeChanged() override { updateGeometry(); }

private:
    NutritionPalette m_palette;
    QString m_name;
};

} // namespace quillmere
