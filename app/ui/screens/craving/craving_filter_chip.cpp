/*
 * Sizes a pill to its text and paints it in a faint accent tint.
 */
#include "ui/screens/craving/craving_filter_chip.h"

#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"

#include <QPainter>

#include <cmath>

namespace quillmere {

CravingFilterChip::CravingFilterChip(const QString& text, QWidget* parent) : QWidget(parent), m_text(text)
{
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CravingFilterChip::sizeHint() const
{
    const double width = QFontMetricsF(controlFont(this, {13, 500})).horizontalAdvance(m_text);
    // Rounded up, then 12 pixels of padding on each side: a text 70.2 wide gives 71 + 24 = 95. The
    // painting does not elide, so it has to use this same font.
    return QSize(int(std::ceil(width)) + 24, 30);
}

void CravingFilterChip::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = colors.accent;
    tint.setAlphaF(0.10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A radius of half the height makes the ends full semicircles.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(controlFont(this, {13, 500}));
    painter.setPen(colors.accent);
    painter.drawText(box, Qt::AlignCenter, m_text);
}

} // namespace quillmere

#include "moc_craving_filter_chip.cpp"
