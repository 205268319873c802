#include "ui/shell/app_icon_tile.h"

#include "theme/bundled_assets.h"
#include "theme/theme_context.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quillmere {

AppIconTile::AppIconTile(int edge, double cornerRadius, QWidget* parent)
    : QWidget(parent), m_image(BundledAssets::loadImage(QStringLiteral("assets/images/icon.png"))),
      m_radius(cornerRadius)
{
    setFixedSize(edge, edge);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AppIconTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.setClipPath(clip);
    if (!m_image.isNull()) {
        painter.drawImage(rect(), m_image);
        return;
    }
    const AppColors colors = appColors(this);
    painter.fillRect(rect(), colors.accent);
    painter.setPen(colors.onAccent);
    QFont f = font();
    f.setPixelSize(std::max(8, height() / 2));
    f.setBold(true);
    painter.setFont(f);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Q"));
}

} // namespace quillmere
