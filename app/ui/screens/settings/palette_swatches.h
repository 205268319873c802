#pragma once

#include "data/app_enums.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace quillmere {

class PaletteSwatch;

// The four nutrition palettes as swatches in the order classic, warm, cool, mono, wrapped onto
// further lines as the width requires. Reports a tap on any swatch, the current one included.
// Owned by the nutrition settings screen; UI thread.
class PaletteSwatches final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaletteSwatches)

public:
    static constexpr int kSpacing = 10;

    explicit PaletteSwatches(std::function<void(NutritionPalette)> onChosen, QWidget* parent = nullptr);

    void setCurrent(NutritionPalette palette);
    PaletteSwatch* swatch(NutritionPalette palette) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Places the swatches line by line within the width; gives the height used.
    int place(int width, bool move) const;

    std::vector<PaletteSwatch*> m_swatches;
};

} // namespace quillmere
