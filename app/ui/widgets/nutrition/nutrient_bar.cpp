/*
 * Paints a rounded track over the whole widget and a second rounded bar on top of it, as wide as
 * the stored fill share. The share is fixed at construction and multiplied by the current width on
 * each paint, so the bar follows a resize.
 */
#include "ui/widgets/nutrition/nutrient_bar.h"

#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/nutrition/nutrition_style.h"

#include <QPainter>

#include <algorithm>

namespace quillmere {

NutrientBar::NutrientBar(qint64 percent, const QColor& color, QWidget* parent)
    : QWidget(parent)
    , m_fill(double(std::clamp<qint64>(percent, 0, 100)) / 100.0)
    , m_color(color)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void NutrientBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double radius = kHeight / 2.0;
    painter.setBrush(withOpacity(NutritionInks::of(this).outline, kTrackOpacity));
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    // At 0 only the track is painted. A fill of 0.45 in a widget 200 wide gives a bar of 90.
    if (m_fill > 0) {
        painter.setBrush(m_color);
        painter.drawRoundedRect(QRectF(0, 0, width() * m_fill, height()), radius, radius);
    }
}

} // namespace quillmere

#include "moc_nutrient_bar.cpp"
