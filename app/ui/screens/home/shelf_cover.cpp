/*
 * Paints a bordered frame and a name, with the picture as a child widget laid inside the frame.
 * One number, m_raise, runs from 0 to 1 and drives the lift, the border colour and the picture's
 * place: pointer and focus events start the animation, and each of its steps stores the value,
 * moves the picture and repaints. heightFor must agree with the frame and name positions used for
 * painting.
 */
#include "ui/screens/home/shelf_cover.h"

#include "theme/theme_context.h"
#include "ui/screens/home/cookbook_cover_picture.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace quillmere {

namespace {

constexpr int kDecodeHeight = 360;
constexpr double kOuterRadius = 8;
// Outer radius less the 1 wide border, so both curves share a centre; the picture is given it too.
constexpr double kInnerRadius = 7;
constexpr int kMotionMs = 120;

QFont shelfNameFont(const QWidget* widget)
{
    return controlFont(widget, {13.5, 600});
}

} // namespace

ShelfCover::ShelfCover(AppContext& context, const Cookbook& cookbook, bool selected, std::function<void()> action,
    QWidget* parent)
    : QWidget(parent), m_cookbook(cookbook), m_selected(selected), m_action(std::move(action))
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(cookbook.name);
    m_picture = makeCookbookCoverPicture(context, cookbook, kDecodeHeight, kInnerRadius, this);
    m_motion = new QVariantAnimation(this);
    m_motion->setDuration(kMotionMs);
    m_motion->setEasingCurve(standardEasing());
    connect(m_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_raise = value.toDouble();
        placePicture();
        update();
    });
}

// The lift is included, so the frame has room to rise: at width 150 the result is 200 + 2 + 8 plus
// the name's line.
int ShelfCover::heightFor(int width) const
{
    const double frame = width * 4.0 / 3.0;
    return int(std::ceil(frame)) + kLift + kNameGap + QFontMetrics(shelfNameFont(this)).height();
}

QRectF ShelfCover::frameRect() const
{
    const double frame = width() * 4.0 / 3.0;
    // Top is 2 at rest and 0 when fully raised; the height does not change.
    return {0.0, kLift - kLift * m_raise, double(width()), frame};
}

void ShelfCover::placePicture()
{
    const double inset = m_selected ? 2 : 1;
    // Inset by the border's width, so the picture does not cover the border.
    m_picture->setGeometry(frameRect().adjusted(inset, inset, -inset, -inset).toAlignedRect());
}

void ShelfCover::resizeEvent(QResizeEvent*)
{
    placePicture();
}

void ShelfCover::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double border = m_selected ? 2 : 1;
    const QRectF frame = frameRect();
    painter.setPen(Qt::NoPen);
    const QColor hairline = ChromeTones::of(colors).hairline;
    const QColor hovered = ChromeTones::of(colors).selectedFill.darker(105);
    QColor edge = m_selected ? colors.accent : hairline;
    // Each channel is blended by m_raise, so at 0.5 the border is midway; a selected cover keeps
    // its accent.
    if (!m_selected && m_raise > 0)
        edge = QColor::fromRgbF(hairline.redF() + (hovered.redF() - hairline.redF()) * m_raise,
            hairline.greenF() + (hovered.greenF() - hairline.greenF()) * m_raise,
            hairline.blueF() + (hovered.blueF() - hairline.blueF()) * m_raise,
            hairline.alphaF() + (hovered.alphaF() - hairline.alphaF()) * m_raise);
    painter.setBrush(edge);
    painter.drawRoundedRect(frame, kOuterRadius, kOuterRadius);
    painter.setBrush(colors.canvas);
    painter.drawRoundedRect(frame.adjusted(border, border, -border, -border), kInnerRadius, kInnerRadius);
    painter.setFont(shelfNameFont(this));
    painter.setPen(colors.ink);
    const QFontMetrics metrics(painter.font());
    // Adding back the lift keeps the name still: at width 150 its top is 2 + 200 + 0 + 8 = 210 at
    // rest and 0 + 200 + 2 + 8 = 210 raised.
    const QRectF name(0, frame.bottom() + kLift * m_raise + kNameGap, width(), metrics.height());
    painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(m_cookbook.name, Qt::ElideRight, width()));
    if (hasFocus())
        paintFocusRing(painter, this, frame, kOuterRadius);
}

void ShelfCover::setRaised(bool raised)
{
    // Starts from the present value, so a reversal halfway does not jump.
    m_motion->stop();
    m_motion->setStartValue(m_raise);
    m_motion->setEndValue(raised ? 1.0 : 0.0);
    m_motion->start();
}

void ShelfCover::enterEvent(QEnterEvent*)
{
    setRaised(true);
}

void ShelfCover::leaveEvent(QEvent*)
{
    // Focus holds the frame up after the pointer leaves; focusOutEvent does the same for the
    // pointer.
    if (!hasFocus())
        setRaised(false);
}

void ShelfCover::focusInEvent(QFocusEvent*)
{
    setRaised(true);
}

void ShelfCover::focusOutEvent(QFocusEvent*)
{
    if (!underMouse())
        setRaised(false);
}

void ShelfCover::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the cover cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_action)
        m_action();
}

void ShelfCover::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && m_action) {
        m_action();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillmere

#include "moc_shelf_cover.cpp"
