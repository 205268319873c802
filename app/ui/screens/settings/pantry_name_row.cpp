/*
 * Shows a pantry name as one painted row and turns mouse input on it into a single remove action.
 * Press, move and release share m_pressed, m_pressX and m_offset: the press records the start,
 * moves set a zero or negative offset that the painter uses to slide the row, and the release
 * decides whether to remove. The row does not delete itself; the action's owner has to take it out
 * of the list.
 */
#include "ui/screens/settings/pantry_name_row.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QMouseEvent>
#include <QPainter>

namespace quillmere {

namespace {

constexpr int kPantryInset = 16;
constexpr int kPantryClose = 32;

} // namespace

PantryNameRow::PantryNameRow(const QString& name, std::function<void()> remove, QWidget* parent)
    : QWidget(parent)
    , m_name(name)
    , m_remove(std::move(remove))
{
    setObjectName(QStringLiteral("pantryNameRow"));
    setAccessibleName(name);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize PantryNameRow::sizeHint() const
{
    return {320, kHeight};
}

QRect PantryNameRow::closeButtonRect() const
{
    // Painting and the hit test on release both use this rectangle, so they cannot drift apart. In
    // a row 320 wide and 48 high it starts at x = 272, y = 8.
    return {width() - kPantryInset - kPantryClose, (height() - kPantryClose) / 2, kPantryClose, kPantryClose};
}

void PantryNameRow::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The red band and bin are painted before the translation and so stay still. What follows is
    // shifted by the offset, and the canvas fill hides the band except where the row has moved
    // away.
    if (m_offset < 0) {
        painter.fillRect(rect(), colors.danger);
        paintIcon(painter, this, QRect(width() - kPantryInset - 24, 0, 24, height()), QStringLiteral(":/icons/delete_outlined.svg"),
            22, QColor(Qt::white));
        painter.translate(m_offset, 0);
        painter.fillRect(rect(), colors.canvas);
    } else if (underMouse()) {
        painter.fillRect(rect(), ChromeTones::of(colors).hoverFill);
    }
    paintIcon(painter, this, QRect(kPantryInset, 0, 24, height()), QStringLiteral(":/icons/kitchen.svg"), 22, colors.inkSecondary);
    const QFont font = controlFont(this, {15, 400});
    painter.setFont(font);
    painter.setPen(colors.ink);
    const QRect close = closeButtonRect();
    // The name starts at 54 and ends 8 pixels before the close button, which leaves 210 pixels in
    // a row 320 wide. The lower bound of 0 keeps the width from going negative in a very narrow
    // row.
    const QRect text(kPantryInset + 24 + 14, 0, std::max(0, close.left() - 8 - (kPantryInset + 24 + 14)), height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(font).elidedText(m_name, Qt::ElideRight, text.width()));
    paintIcon(painter, this, close, QStringLiteral(":/icons/close.svg"), 18, colors.inkMuted);
}

void PantryNameRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    m_pressX = int(event->position().x());
    m_offset = 0;
}

void PantryNameRow::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return QWidget::mouseMoveEvent(event);
    // Only towards the start; a drag the other way leaves the row where it is.
    m_offset = std::min(0, int(event->position().x()) - m_pressX);
    update();
}

void PantryNameRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    // A swipe must pass a third of the width: at 320 the integer division gives 106, so 107 pixels
    // are enough and 106 are not.
    const bool swiped = -m_offset > width() / 3;
    const bool tappedClose = m_offset > -8 && closeButtonRect().contains(event->position().toPoint());
    // The drag state is reset before the action runs, because the action may rebuild the list and
    // hide this row. Nothing in the row is touched after the call.
    m_offset = 0;
    update();
    if ((swiped || tappedClose) && m_remove)
        m_remove();
}

} // namespace quillmere

#include "moc_pantry_name_row.cpp"
