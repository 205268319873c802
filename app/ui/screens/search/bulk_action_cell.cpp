/*
 * Paints a button as an icon above one line of text, and reports a size that fits both. Measuring
 * and painting share the icon size and the label font, so a change to either must suit both.
 * Colours are looked up at every paint rather than stored, so a repaint is enough to pick up new
 * ones.
 */
#include "ui/screens/search/bulk_action_cell.h"

#include "theme/app_colors.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetricsF>
#include <QPainter>

namespace quillmere {

namespace {

constexpr int kIcon = 22;
constexpr double kRadius = 12;
const TextLook k_label{10.0, 500};

} // namespace

BulkActionCell::BulkActionCell(const QString& icon, const QString& label, std::function<void()> action, Ink ink,
    QWidget* parent)
    : PaintedButton(std::move(action), parent), m_icon(icon), m_ink(std::move(ink))
{
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
}

QSize BulkActionCell::sizeHint() const
{
    const QFontMetricsF metrics(controlFont(this, k_label));
    // A label 30 wide asks for 46 and is raised to 56, while one 70 wide asks for 86. The 16 of
    // extra height covers the gap of 4 that paintEvent puts under the icon and its inset of 2 at
    // top and bottom.
    return {std::max(56, int(metrics.horizontalAdvance(text())) + 16), kIcon + int(metrics.height()) + 16};
}

void BulkActionCell::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const ChromeTones tones = ChromeTones::of(colors);
    const QColor ink = m_ink ? m_ink(colors) : colors.ink;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    // A button that is both pressed and hovered takes the pressed fill.
    if (isDown() || isHovered()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? tones.selectedFill : tones.hoverFill);
        painter.drawRoundedRect(box, kRadius, kRadius);
    }
    const QFont font = controlFont(this, k_label);
    const QFontMetricsF metrics(font);
    const double block = kIcon + 4 + metrics.height();
    const double top = box.center().y() - block / 2;
    paintIcon(painter, this, QRectF(box.center().x() - kIcon / 2.0, top, kIcon, kIcon), m_icon, kIcon, ink);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(box.left(), top + kIcon + 4, box.width(), metrics.height()),
        Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, metrics.elidedText(text(), Qt::ElideRight, box.width()));
    if (hasFocus())
        paintFocusRing(painter, this, box, kRadius);
}

} // namespace quillmere

#include "moc_bulk_action_cell.cpp"
