/*
 * Paints the badge as a disc in the theme's surface colour at 90% opacity with an icon over it.
 */
#include "ui/widgets/recipe_cards/recipe_card_badge.h"

#include "theme/app_colors.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QPainter>

namespace quillmere {

void RecipeCardBadge::paint(QPainter& painter, const QWidget* view, const QPointF& topLeft, const AppColors& colors) const
{
    const QRectF circle(topLeft, QSizeF(kDiameter, kDiameter));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(colors.surface, 0.9));
    painter.drawEllipse(circle);
    // An unset iconColor is an invalid QColor and falls back to the theme's ink. The disc comes
    // first, since the icon has to lie on top.
    paintIcon(painter, view, circle, icon, kIconSize, iconColor.isValid() ? iconColor : colors.ink);
    painter.restore();
}

} // namespace quillmere
