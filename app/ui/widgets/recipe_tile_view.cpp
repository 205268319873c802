#include "ui/widgets/recipe_tile_view.h"

#include "theme/app_icons.h"
#include "theme/color_math.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillmere {

RecipeTileView::RecipeTileView(QWidget* parent)
    : QWidget(parent)
{
}

void RecipeTileView::setTile(const RecipeTile& tile)
{
    m_tile = tile;
    update();
}

void RecipeTileView::setUnboundedHeight(std::optional<int> requestedHeight)
{
    m_unbounded = true;
    m_requestedHeight = requestedHeight;
    update();
}

double RecipeTileView::glyphSize() const
{
    const double available = m_unbounded ? double(m_requestedHeight.value_or(96)) : double(height());
    return std::clamp(available * 0.42, 18.0, 72.0);
}

void RecipeTileView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0.0, m_tile.colors[0]);
    gradient.setColorAt(1.0, m_tile.colors[1]);
    painter.fillRect(box, gradient);

    const QColor mark = color::withOpacity(Qt::white, 0.9);
    const int side = int(std::lround(glyphSize()));
    if (m_tile.icon) {
        const QPixmap icon
            = AppIcons::pixmap(tileIconAsset(*m_tile.icon), side, mark, devicePixelRatioF());
        painter.drawPixmap(QPointF(box.center().x() - side / 2.0, box.center().y() - side / 2.0), icon);
        return;
    }
    QFont font = painter.font();
    font.setPixelSize(side);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(mark);
    painter.drawText(box, Qt::AlignCenter, m_tile.letter);
}

} // namespace quillmere

#include "moc_recipe_tile_view.cpp"
