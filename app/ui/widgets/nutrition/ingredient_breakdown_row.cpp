/*
 * Paints a whole list row by hand and reports a left click as tapped(). paintEvent() works from
 * the outside in: the icon at the left, the chevron at the right, then the chip if there is one,
 * with `right` moving inwards past each so that the title and status get the width that remains.
 * Texts and colours are fixed at construction, so showing different ones takes a new row.
 */
#include "ui/widgets/nutrition/ingredient_breakdown_row.h"

#include "theme/app_icons.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace quillmere {

namespace {

constexpr int k_height = 56;
constexpr int k_icon = 22;

} // namespace

IngredientBreakdownRow::IngredientBreakdownRow(QString title, QString status, QString caloriesChip, Look look,
    QWidget* parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_status(std::move(status))
    , m_chip(std::move(caloriesChip))
    , m_look(std::move(look))
{
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(k_height);
    // The fixed vertical policy holds the row at the height from sizeHint() while its width
    // stretches with the list.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The text is painted rather than held in labels, so assistive tools need the title set here.
    setAccessibleName(m_title);
}

QSize IngredientBreakdownRow::sizeHint() const
{
    return {320, k_height};
}

void IngredientBreakdownRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = rect().adjusted(4, 0, -4, 0);
    painter.drawPixmap(area.left(), area.center().y() - k_icon / 2,
        AppIcons::pixmap(m_look.iconPath, k_icon, m_look.mark, devicePixelRatioF()));

    int right = area.right();
    painter.drawPixmap(right - 18, area.center().y() - 9,
        AppIcons::pixmap(QStringLiteral(":/icons/chevron_right.svg"), 18, m_look.muted, devicePixelRatioF()));
    // 18 for the chevron plus a gap of 8.
    right -= 26;

    QFont chipFont = font();
    chipFont.setPixelSize(12);
    chipFont.setWeight(QFont::DemiBold);
    if (!m_chip.isEmpty()) {
        // The extra 16 is 8 of padding on each side of the text. The corner radius of 12 is half
        // the chip's height of 24, which makes the ends fully round.
        const int width = QFontMetrics(chipFont).horizontalAdvance(m_chip) + 16;
        const QRect chip(right - width, area.center().y() - 12, width, 24);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_look.chip);
        painter.drawRoundedRect(chip, 12, 12);
        painter.setFont(chipFont);
        painter.setPen(m_look.chipInk);
        painter.drawText(chip, Qt::AlignCenter, m_chip);
        right = chip.left() - 8;
    }

    const int left = area.left() + k_icon + 12;
    // A long chip in a narrow row can push `right` past `left`, hence the clamp. In a row 320 wide
    // without a chip, `right` is 315 - 26 = 289 and `left` is 38, leaving 251 for the text.
    const int width = std::max(0, right - left);
    QFont titleFont = font();
    titleFont.setPixelSize(14);
    titleFont.setWeight(QFont::Medium);
    QFont statusFont = font();
    statusFont.setPixelSize(12);
    painter.setFont(titleFont);
    painter.setPen(m_look.ink);
    const QFontMetrics titleMetrics(titleFont);
    // The title takes 8 to 28 and the status 29 to 47 from the top, so both fit the 56 pixel
    // height without overlapping.
    painter.drawText(QRect(left, area.top() + 8, width, 20), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(m_title, Qt::ElideRight, width));
    painter.setFont(statusFont);
    painter.setPen(m_look.muted);
    painter.drawText(QRect(left, area.top() + 29, width, 18), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(statusFont).elidedText(m_status, Qt::ElideRight, width));
}

void IngredientBreakdownRow::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the row does not count, so dragging off it before letting go cancels the
    // tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

} // namespace quillmere

#include "moc_ingredient_breakdown_row.cpp"
