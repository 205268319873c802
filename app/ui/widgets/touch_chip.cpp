#include "ui/widgets/touch_chip.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetrics>
#include <QPainter>

namespace quillmere {

namespace {

constexpr int kInsetH = 14;
constexpr int kInsetV = 8;

} // namespace

TouchChip::TouchChip(const QString& label, bool selected, std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent)
    , m_label(label)
{
    setCheckable(true);
    setChecked(selected);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont TouchChip::labelFont() const
{
    return controlFont(this, {13.5, isSelected() ? 600 : 500});
}

QColor TouchChip::labelColor() const
{
    const AppColors colors = appColors(this);
    return isSelected() ? colors.accent : colors.inkSecondary;
}

QSize TouchChip::sizeHint() const
{
    // Measured semi-bold, so selecting a chip never changes its size.
    const QFontMetrics metrics(controlFont(this, {13.5, 600}));
    return {metrics.horizontalAdvance(m_label) + 2 * kInsetH + 2, metrics.height() + 2 * kInsetV};
}

void TouchChip::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const ChromeTones tones = ChromeTones::of(colors);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    QColor fill = isSelected() ? tones.selectedFill : QColor(Qt::transparent);
    if (isDown())
        fill = tones.hairline;
    else if (!isSelected() && isHovered())
        fill = tones.hoverFill;
    painter.setBrush(fill);
    painter.setPen(QPen(isSelected() ? withOpacity(colors.accent, 0.4) : tones.hairline, 1));
    painter.drawRoundedRect(box, radius, radius);
    painter.setFont(labelFont());
    painter.setPen(labelColor());
    painter.drawText(rect(), Qt::AlignCenter, m_label);
    if (hasFocus())
        paintFocusRing(painter, this, rect(), radius);
}

} // namespace quillmere

#include "moc_touch_chip.cpp"
