/*
 * Paints a round icon button as a translucent black disc whose darkness follows the pointer, while
 * clicks run the action handed to the base button.
 */
#include "ui/widgets/photo_picker/image_action_button.h"

#include "ui/widgets/control_paint.h"

#include <QPainter>

namespace quillmere {

ImageActionButton::ImageActionButton(QString icon, QString tooltip, std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent)
    , m_icon(std::move(icon))
{
    setFixedSize(kSide, kSide);
    setToolTip(tooltip);
    setAccessibleName(tooltip);
}

void ImageActionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Pressed wins over hovered: the alpha is 175 while down, 160 under the pointer and 138 at
    // rest (138 / 255 is about 54 %).
    painter.setBrush(QColor(0, 0, 0, isDown() ? 175 : isHovered() ? 160 : 138));
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.drawEllipse(circle);
    if (hasFocus())
        paintFocusRing(painter, this, circle, circle.width() / 2);
    paintIcon(painter, this, circle, m_icon, 20, Qt::white);
}

} // namespace quillmere

#include "moc_image_action_button.cpp"
