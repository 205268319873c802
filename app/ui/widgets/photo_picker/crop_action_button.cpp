/*
 * Paints a pill-shaped button with an icon and label, or a turning ring and busy label while work
 * runs. The base class handles clicks and keys; setBusy swaps the content and starts or stops the
 * animation. Each animation step only requests a repaint, and paintEvent reads the current angle
 * from it, so no angle is stored here.
 */
#include "ui/widgets/photo_picker/crop_action_button.h"

#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace quillmere {

namespace {

const TextLook kLabelLook{15, 600};
constexpr int kHeight = 48;
constexpr int kIconSize = 20;
constexpr int kRingSize = 18;

} // namespace

CropActionButton::CropActionButton(Look look, QString icon, QString label, std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent)
    , m_look(look)
    , m_icon(std::move(icon))
    , m_label(std::move(label))
    , m_spin(new QVariantAnimation(this))
{
    // Replaces the base class's Tab-only focus, so a click focuses this button too.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(360.0);
    m_spin->setDuration(900);
    // Loops until stop() is called; a turn takes 900 ms, so a quarter turn takes 225 ms.
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void CropActionButton::setBusy(bool busy, const QString& busyLabel)
{
    // Only the look changes here; enabling and disabling stay with the caller. Calling it without
    // a busy label clears the old one.
    m_busy = busy;
    m_busyLabel = busyLabel;
    if (busy)
        m_spin->start();
    else
        m_spin->stop();
    update();
}

QSize CropActionButton::sizeHint() const
{
    const QFontMetrics metrics(controlFont(this, kLabelLook));
    // Measures the normal label even while busy, so the hint does not change when work starts. A
    // label 60 wide gives 20 + 8 + 60 + 48 = 136.
    return {kIconSize + 8 + metrics.horizontalAdvance(m_label) + 48, kHeight};
}

void CropActionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);
    // The inset of 1 leaves room for the outer half of the 1.5 wide outline.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = box.height() / 2;
    const AppColors colors = appColors(this);
    QColor ink = Qt::white;
    if (m_look == Look::filled) {
        painter.setPen(Qt::NoPen);
        QColor fill = colors.accent;
        // Tested before hovering, because the pointer is usually still over a pressed button.
        if (isDown())
            fill = fill.darker(115);
        else if (isHovered())
            fill = fill.lighter(110);
        painter.setBrush(fill);
        painter.drawRoundedRect(box, radius, radius);
    } else {
        if (isHovered() || isDown()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255, isDown() ? 50 : 28));
            painter.drawRoundedRect(box, radius, radius);
        }
        painter.setPen(QPen(QColor(255, 255, 255, 180), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, radius, radius);
    }
    if (hasFocus())
        paintFocusRing(painter, this, box, radius);

    const QFont font = controlFont(this, kLabelLook);
    const QString text = shownText();
    const double textWidth = QFontMetricsF(font).horizontalAdvance(text);
    const double mark = m_busy ? kRingSize : kIconSize;
    // Mark, gap and text are centred as one group. In a button 200 wide with a text of 72 the
    // group is 100 wide: the icon starts at 50 and the text at 78.
    const double start = box.center().x() - (mark + 8 + textWidth) / 2;
    const QRectF markBox(start, box.center().y() - mark / 2, mark, mark);
    if (m_busy) {
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the negated start
        // turns the ring clockwise. At 90 degrees the arc starts at -1440 and spans 4320, three
        // quarters of a circle.
        const int angle = int(m_spin->currentValue().toDouble() * 16);
        painter.drawArc(markBox.adjusted(1, 1, -1, -1), -angle, 270 * 16);
    } else {
        paintIcon(painter, this, markBox, m_icon, kIconSize, ink);
    }
    painter.setPen(ink);
    painter.setFont(font);
    // The 2 extra keep rounding from clipping the end of the text.
    painter.drawText(QRectF(markBox.right() + 8, box.top(), textWidth + 2, box.height()),
        Qt::AlignVCenter | Qt::AlignLeft, text);
}

} // namespace quillmere

#include "moc_crop_action_button.cpp"
