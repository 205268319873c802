/*
 * Builds the row of palette buttons and lays them out by hand, without a QLayout. One routine,
 * place, does both the measuring and the moving, so the height promised to the parent layout
 * matches the lines the swatches end up on. A click is passed to the callback and leaves the
 * selection alone; the highlight moves when the owner calls setCurrent.
 */
#include "ui/screens/settings/palette_swatches.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "ui/screens/settings/palette_swatch.h"

#include <QResizeEvent>

#include <algorithm>
#include <limits>

namespace quillmere {

PaletteSwatches::PaletteSwatches(std::function<void(NutritionPalette)> onChosen, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("paletteSwatches"));
    const auto l10n = contextCatalogue(parent);
    const std::pair<NutritionPalette, QString> palettes[] = {
        {NutritionPalette::classic, l10n->paletteClassic()},
        {NutritionPalette::warm, l10n->paletteWarm()},
        {NutritionPalette::cool, l10n->paletteCool()},
        {NutritionPalette::mono, l10n->paletteMono()},
    };
    for (const auto& [palette, name] : palettes) {
        // The palette is copied into the action, because the loop binding refers to an array that
        // is gone once the constructor returns. The swatch is a child of this widget, which
        // deletes it; the vector merely points to it.
        auto* swatch = new PaletteSwatch(palette, name, [onChosen, palette = palette] {
            if (onChosen)
                onChosen(palette);
        }, this);
        m_swatches.push_back(swatch);
    }
    // Tells the parent layout to ask for a height to suit the width, which it needs because
    // narrower widths wrap onto more lines.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void PaletteSwatches::setCurrent(NutritionPalette palette)
{
    for (PaletteSwatch* swatch : m_swatches)
        swatch->setSelected(swatch->palette() == palette);
}

PaletteSwatch* PaletteSwatches::swatch(NutritionPalette palette) const
{
    const auto found = std::find_if(m_swatches.begin(), m_swatches.end(),
        [palette](const PaletteSwatch* swatch) { return swatch->palette() == palette; });
    return found == m_swatches.end() ? nullptr : *found;
}

int PaletteSwatches::place(int width, bool move) const
{
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    for (PaletteSwatch* swatch : m_swatches) {
        const QSize size = swatch->sizeHint();
        // A swatch at the start of a line stays there even if it is too wide, so no empty line
        // appears above it. With four swatches 120 by 44 in a width of 300, the second sits at
        // 130, the third would end at 380 and wraps to y = 54, and the height is 98.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += lineHeight + kSpacing;
            lineHeight = 0;
        }
        if (move)
            swatch->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + kSpacing;
        lineHeight = std::max(lineHeight, size.height());
    }
    return y + lineHeight;
}

int PaletteSwatches::heightForWidth(int width) const
{
    return place(width, false);
}

QSize PaletteSwatches::sizeHint() const
{
    int width = 0;
    for (PaletteSwatch* swatch : m_swatches)
        width += swatch->sizeHint().width() + kSpacing;
    // The hint is for a single line, without the gap after the last swatch. Half the largest int
    // is wide enough never to wrap and leaves room for the sums in place, which would overflow
    // near the full value.
    return {std::max(0, width - kSpacing), place(std::numeric_limits<int>::max() / 2, false)};
}

QSize PaletteSwatches::minimumSizeHint() const
{
    int width = 0;
    for (PaletteSwatch* swatch : m_swatches)
        width = std::max(width, swatch->sizeHint().width());
    // The narrowest useful width is that of the widest swatch; the height is what wrapping at that
    // width needs.
    return {width, place(width, false)};
}

void PaletteSwatches::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place(event->size().width(), true);
}

} // namespace quillmere

#include "moc_palette_swatches.cpp"
