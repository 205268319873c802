/*
 * Sizes and paints a bar button with an icon above one line of text. sizeHint and paintEvent use
 * the same font, icon size and gap, so a cell given its hinted size has 8 free above and below its
 * content; a change to one needs the same change in the other. A background is painted only while
 * the cell is hovered or pressed.
 */
#include "ui/screens/library/bulk_bar_cell.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetrics>
#include <QPainter>

namespace quillmere {

namespace {

constexpr int kIcon = 22;
constexpr double kCellRadius = 12;

} // namespace

BulkBarCell::BulkBarCell(const QString& icon, const QString& label, QColor color, std::function<void()> action,
    QWidget* parent)
    : PaintedButton(std::move(action), parent), m_icon(icon), m_color(color)
{
    setText(label);
    setAccessibleName(label);
    setObjectName(label);
    setCursor(Qt::PointingHandCursor);
}

QSize BulkBarCell::sizeHint() const
{
    const QFontMetrics metrics(controlFont(this, {11, 500}));
    // A label 40 wide still gets the minimum of 64, one 70 wide gets 86. With a text height of 14
    // the cell is 8 + 22 + 4 + 14 + 8 = 56 high.
    return {std::max(64, metrics.horizontalAdvance(text()) + 16), 8 + kIcon + 4 + metrics.height() + 8};
}

void BulkBarCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    const ChromeTones tones = ChromeTones::of(colors);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (isDown() || isHovered()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? tones.selectedFill : tones.hoverFill);
        painter.drawRoundedRect(box, kCellRadius, kCellRadius);
    }
    const QColor ink = m_color.isValid() ? m_color : colors.ink;
    const QFont font = controlFont(this, {11, 500});
    const int textHeight = QFontMetrics(font).height();
    const int top = (height() - kIcon - 4 - textHeight) / 2;
    paintIcon(painter, this, QRectF((width() - kIcon) / 2.0, top, kIcon, kIcon), m_icon, kIcon, ink);
    painter.setFont(font);
    painter.setPen(ink);
    // The text is cut at 4 less than the cell's width, which leaves 2 on either side. The hinted
    // width has 16 to spare, so the label is shortened only when the bar squeezes the cell.
    painter.drawText(QRect(0, top + kIcon + 4, width(), textHeight), Qt::AlignCenter,
        QFontMetrics(font).elidedText(text(), Qt::ElideRight, width() - 4));
    if (hasFocus())
        paintFocusRing(painter, this, box, kCellRadius);
}

} // namespace quillmere

#include "moc_bulk_bar_cell.cpp"
