#include "ui/widgets/nutrition/nutrition_box.h"

#include <QPainter>

namespace quillmere {

namespace {

constexpr qreal k_radius = 12;

} // namespace

NutritionBox::NutritionBox(QColor fill, QColor border, QWidget* parent)
    : QFrame(parent)
    , m_fill(std::move(fill))
    , m_border(std::move(border))
{
    // The border's pixel stays outside the contents, as it did under a style sheet.
    setContentsMargins(1, 1, 1, 1);
}

void NutritionBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_border, 1));
    painter.setBrush(m_fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), k_radius, k_radius);
}

} // namespace quillmere

#include "moc_nutrition_box.cpp"
