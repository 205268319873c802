/*
 * Draws a clickable card whose background, circle and icon are painted by hand while two child
 * labels carry the text. The layout's top margin reserves the room in which paintEvent() places
 * the circle, so the two must change together. m_reason is the single state behind availability:
 * setUnavailable() writes it, and painting and run() read it through isAvailable(). Mouse and
 * keyboard both end in run(), which guards the action.
 */
#include "ui/widgets/new_recipe_dialog/option_card.h"

#include "theme/app_icons.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

namespace {
constexpr int kCardCircle = 64;
constexpr int kCardIcon = 32;
constexpr double kRadius = 20.0;
} // namespace

OptionCard::OptionCard(Look look, std::function<void()> action, QWidget* parent)
    : QWidget(parent), m_look(std::move(look)), m_action(std::move(action))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(m_look.title);
    auto* column = new QVBoxLayout(this);
    // The top margin is 20 above the circle, 64 for the circle and 14 below it, so the title
    // starts 98 pixels down.
    column->setContentsMargins(16, 20 + kCardCircle + 14, 16, 18);
    column->setSpacing(6);
    auto* title = new QLabel(m_look.title, this);
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignHCenter);
    QFont titleFont = title->font();
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(appColors(this).ink.name(QColor::HexArgb)));
    column->addWidget(title);
    m_subtitle = new QLabel(m_look.subtitle, this);
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setAlignment(Qt::AlignHCenter);
    m_subtitle->setWordWrap(true);
    QFont small = m_subtitle->font();
    small.setPixelSize(12);
    m_subtitle->setFont(small);
    m_subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(appColors(this).inkSecondary.name(QColor::HexArgb)));
    column->addWidget(m_subtitle);
    column->addStretch(1);
}

// Works in both directions: an empty reason brings back the original subtitle, the hand cursor and
// the enabled state. m_look.subtitle is never overwritten, which is what makes that possible.
void OptionCard::setUnavailable(const QString& reason)
{
    m_reason = reason;
    m_subtitle->setText(reason.isEmpty() ? m_look.subtitle : reason);
    setCursor(reason.isEmpty() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setToolTip(reason);
    setEnabled(reason.isEmpty());
    update();
}

QString OptionCard::subtitleText() const
{
    return m_subtitle->text();
}

void OptionCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tint = isAvailable() ? m_look.color : appColors(this).inkMuted;
    p.setPen(Qt::NoPen);
    // Availability is tested along with the hover because m_hovered can still be set when the card
    // is turned off under the pointer.
    p.setBrush(color::withOpacity(tint, m_hovered && isAvailable() ? 0.16 : 0.10));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    if (hasFocus()) {
        p.setPen(QPen(color::withOpacity(tint, 0.6), 2));
        p.setBrush(Qt::NoBrush);
        // The inset of 1 is half the pen's width of 2, so the whole focus stroke stays inside the
        // widget instead of being clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kRadius, kRadius);
    }
    // Centred across, at a fixed 20 from the top: a card 180 wide puts the left edge at (180 - 64)
    // / 2 = 58.
    const QRectF circle((width() - kCardCircle) / 2.0, 20, kCardCircle, kCardCircle);
    p.setPen(Qt::NoPen);
    p.setBrush(color::withOpacity(tint, 0.15));
    p.drawEllipse(circle);
    const QPixmap icon = AppIcons::pixmap(m_look.icon, kCardIcon, tint, devicePixelRatioF());
    p.drawPixmap(QPointF(circle.center().x() - kCardIcon / 2.0, circle.center().y() - kCardIcon / 2.0), icon);
}

void OptionCard::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that was pressed even when the pointer has left it, so
    // the bounds test lets a user cancel by dragging off the card.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        run();
}

void OptionCard::keyPressEvent(QKeyEvent* event)
{
    // Return is the main key and Enter the keypad's. Other keys go to the base class, which leaves
    // them unaccepted so that a parent can handle them.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        run();
    else
        QWidget::keyPressEvent(event);
}

void OptionCard::enterEvent(QEnterEvent*)
{
    m_hovered = true;
    update();
}

void OptionCard::leaveEvent(QEvent*)
{
    m_hovered = false;
    update();
}

void OptionCard::run()
{
    // The action may close the sheet that owns this card, so it stays the last step and no member
    // is touched after it.
    if (isAvailable() && m_action)
        m_action();
}

} // namespace quillmere

#include "moc_option_card.cpp"
