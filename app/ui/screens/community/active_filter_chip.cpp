/*
 * Paints a removable pill by hand and does its own hit test, without child widgets. sizeHint,
 * closeRect and paintEvent repeat the same horizontal arithmetic, so a change to a gap or the
 * padding in one must be carried into the others. The removal itself is left to the callback.
 */
#include "ui/screens/community/active_filter_chip.h"

#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace quillmere {

namespace {

constexpr double kIcon = 12;
constexpr double kPadding = 10;
constexpr double kGap = 4;

} // namespace

ActiveFilterChip::ActiveFilterChip(const QString& label, const QString& icon, std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent), m_label(label), m_icon(icon), m_onRemove(std::move(onRemove))
{
    setAccessibleName(label);
}

QFont ActiveFilterChip::labelFont() const
{
    return controlFont(this, TextLook(11, 500));
}

QSize ActiveFilterChip::sizeHint() const
{
    const double text = std::ceil(QFontMetricsF(labelFont()).horizontalAdvance(m_label));
    const double icon = m_icon.isEmpty() ? 0 : kIcon + kGap;
    // With an icon and a 50 px label: 10 + 16 + 50 + 4 + 12 + 10 - 2 = 100 px wide, and 84 without
    // the icon. The 2 px taken off leave 8 px to the right of the close mark.
    return {int(kPadding + icon + text + kGap + kIcon + kPadding - 2), 26};
}

QRectF ActiveFilterChip::closeRect() const
{
    // The 12 px mark grown by 4 px on each side into an easier target. In a 100 x 26 chip it is 20
    // x 20 at (76, 3); paintEvent takes the 4 px off again before drawing.
    return QRectF(width() - kPadding + 2 - kIcon - 4, (height() - kIcon) / 2 - 4, kIcon + 8, kIcon + 8);
}

void ActiveFilterChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    const std::optional<ThemeData> theme = themeOf(this);
    const QColor primary = theme ? theme->colorScheme.primary : colors.accent;
    const QColor container = theme ? theme->colorScheme.primaryContainer : colors.surfaceHigh;
    painter.setPen(Qt::NoPen);
    painter.setBrush(color::withOpacity(container, container.alphaF() * 0.5));
    // At the hinted height of 26 the radius is 13, a half circle at each end; 16 applies from 32
    // px up.
    painter.drawRoundedRect(QRectF(rect()), std::min(16.0, height() / 2.0), std::min(16.0, height() / 2.0));
    double x = kPadding;
    if (!m_icon.isEmpty()) {
        paintIcon(painter, this, QRectF(x, (height() - kIcon) / 2, kIcon, kIcon), m_icon, kIcon, primary);
        x += kIcon + kGap;
    }
    painter.setFont(labelFont());
    painter.setPen(primary);
    const QRectF text(x, 0, width() - x - kGap - kIcon - kPadding + 2, height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
        QFontMetricsF(labelFont()).elidedText(m_label, Qt::ElideRight, text.width()));
    const QRectF close = closeRect().adjusted(4, 4, -4, -4);
    paintIcon(painter, this, close, QStringLiteral(":/icons/close.svg"), kIcon, primary);
}

void ActiveFilterChip::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && closeRect().contains(event->position()) && m_onRemove)
        m_onRemove();
}

} // namespace quillmere

#include "moc_active_filter_chip.cpp"
