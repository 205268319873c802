/*
 * Paints a full-width button with a label icon on the left, elided text and a circled plus on the
 * right. Clicks and the stored text come from QAbstractButton; the drawing here follows the
 * current width, theme and hover state at each paint.
 */
#include "ui/widgets/tag_picker/tag_picker_prompt.h"

#include "theme/app_icons.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"

#include <QPainter>

namespace quillmere {

TagPickerPrompt::TagPickerPrompt(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint when the pointer enters or leaves; without it the fill chosen by
    // underMouse() could stay as it was.
    setAttribute(Qt::WA_Hover);
    // Takes the width on offer but holds the height of sizeHint().
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TagPickerPrompt::paintEvent(QPaintEvent*)
{
    const auto theme = themeOf(this);
    const AppColors colors = appColors(this);
    const QColor outline = theme ? theme->colorScheme.outline : colors.border;
    const QColor muted = theme ? theme->colorScheme.onSurfaceVariant : colors.inkMuted;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color::withOpacity(outline, 0.3), 1));
    painter.setBrush(underMouse() ? color::withOpacity(colors.ink, 0.04) : QColor(Qt::transparent));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);

    const int iconSize = 20;
    painter.drawPixmap(QPointF(14, (height() - iconSize) / 2.0),
        AppIcons::pixmap(QStringLiteral(":/icons/label.svg"), iconSize, muted, devicePixelRatioF()));
    QFont font = this->font();
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(muted);
    // The text starts at 44 and is width - 90 wide, so it ends 12 px before the circle at width -
    // 34. At a width of 240 it runs from 44 to 194 and the circle starts at 206.
    painter.drawText(QRect(14 + iconSize + 10, 0, width() - 90, height()), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(font).elidedText(text(), Qt::ElideRight, width() - 90));

    const QRectF circle(width() - 14 - iconSize, (height() - iconSize) / 2.0, iconSize, iconSize);
    painter.setPen(QPen(muted, 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
    const QPointF c = circle.center();
    painter.drawLine(c - QPointF(4.5, 0), c + QPointF(4.5, 0));
    painter.drawLine(c - QPointF(0, 4.5), c + QPointF(0, 4.5));
}

} // namespace quillmere

#include "moc_tag_picker_prompt.cpp"
