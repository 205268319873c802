/*
 * Paints a selectable card around a preview widget and animates the change of its selection. Two
 * values carry the state: m_selected is the choice itself and switches the mark and title at once,
 * while m_selection runs between 0 and 1 and blends the fill, border colour and border width.
 * setSelected() starts the animation, each of its steps stores m_selection and asks for a repaint,
 * and paintEvent() draws from both. The description and preview are child widgets, so the layout's
 * spacings must agree with the painted parts.
 */
#include "ui/screens/settings/layout_option_card.h"

#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/elided_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr double kOptionCardRadius = 14;
constexpr double kOptionFrameRadius = 10;
constexpr int kOptionMark = 22;
constexpr int kOptionInset = 14;
constexpr int kOptionTitleHeight = 22;

} // namespace

// The preview must not be null, since it is used unchecked; the frame becomes its parent and so
// its owner.
LayoutOptionCard::LayoutOptionCard(Parts parts, std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent)
    , m_preview(parts.preview)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    setAccessibleName(parts.title);
    setCursor(Qt::PointingHandCursor);
    m_title = parts.title;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kOptionInset, kOptionInset, kOptionInset, kOptionInset);
    column->setSpacing(3);
    // The title is painted beside the mark (its weight follows the selection); the description
    // sits under it.
    column->addSpacing(kOptionTitleHeight);
    auto* description = new QHBoxLayout;
    // The indent of 22 + 12 = 34, added to the card's inset of 14, starts the description at x =
    // 48, where paintEvent() starts the title.
    description->setContentsMargins(kOptionMark + 12, 0, 0, 0);
    description->addWidget(
        new ElidedLabel(parts.description, TextLook(13, 400), [](const AppColors& c) { return c.inkSecondary; }, 2, this));
    column->addLayout(description);
    column->addSpacing(10);

    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("layoutPreviewFrame"));
    auto* inFrame = new QVBoxLayout(m_frame);
    // One pixel on each side keeps the preview off the frame's border line, which the card paints.
    inFrame->setContentsMargins(1, 1, 1, 1);
    m_preview->setParent(m_frame);
    inFrame->addWidget(m_preview);
    if (parts.previewHeight)
        m_frame->setFixedHeight(*parts.previewHeight);
    column->addWidget(m_frame);

    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kChangeMs);
    m_animation->setEasingCurve(standardEasing());
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_selection = value.toDouble();
        update();
    });
}

void LayoutOptionCard::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_animation->stop();
    if (!isVisible()) {
        // A page that opens shows its choice at once; only a change on screen moves.
        m_selection = selected ? 1.0 : 0.0;
        update();
        return;
    }
    // Starting from the present value avoids a jump when the choice flips midway: a card stopped
    // at 0.4 on its way to 1 goes from 0.4 back to 0.
    m_animation->setStartValue(m_selection);
    m_animation->setEndValue(selected ? 1.0 : 0.0);
    m_animation->start();
    update();
}

QString LayoutOptionCard::title() const
{
    return m_title;
}

void LayoutOptionCard::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = m_selection;
    // The pen is centred on the outline, so the box is inset by half its width to keep the whole
    // stroke inside the card. Halfway through the change, t = 0.5 gives a pen of 1.5 and an inset
    // of 0.75.
    const double pen = 1.0 + t;
    const QRectF box = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    const QColor neutral = colors.surface;
    const QColor tinted = color::mix(colors.surface, colors.accent, 0.12);
    QColor fill = color::mix(neutral, tinted, t);
    // Hover or press is mixed in after the selection tint, so a selected card keeps part of its
    // tint under the pointer.
    if (isDown() || isHovered())
        fill = color::mix(fill, ChromeTones::of(this).hoverFill, 0.5);
    painter.setPen(QPen(color::mix(withOpacity(colors.border, 0.6), colors.accent, t), pen));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, kOptionCardRadius, kOptionCardRadius);

    const QRectF mark(kOptionInset, kOptionInset, kOptionMark, kOptionMark);
    paintIcon(painter, this, mark,
        m_selected ? QStringLiteral(":/icons/check_circle.svg") : QStringLiteral(":/icons/radio_button_unchecked.svg"), kOptionMark,
        m_selected ? colors.accent : colors.inkMuted);

    painter.setFont(controlFont(this, TextLook(15, m_selected ? 700 : 500)));
    painter.setPen(m_selected ? colors.accent : colors.ink);
    // What is left of the width is the card less 62 px: two insets, the mark and the gap. A 300 px
    // card gives the title 238 before it is elided.
    const QRectF titleBox(kOptionInset + kOptionMark + 12, kOptionInset, width() - 2 * kOptionInset - kOptionMark - 12, kOptionTitleHeight);
    painter.drawText(titleBox, Qt::AlignVCenter | Qt::AlignLeft,
        painter.fontMetrics().elidedText(m_title, Qt::ElideRight, int(titleBox.width())));

    // The frame's ground is painted by the card because a parent paints before its children, so
    // the preview lands on top. The half-pixel inset puts the 1 px line on whole pixels.
    const QRectF frame = QRectF(m_frame->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withOpacity(colors.border, 0.7), 1));
    painter.setBrush(colors.canvas);
    painter.drawRoundedRect(frame, kOptionFrameRadius, kOptionFrameRadius);
    if (hasFocus())
        paintFocusRing(painter, this, QRectF(rect()).adjusted(1, 1, -1, -1), kOptionCardRadius);
}

} // namespace quillmere

#include "moc_layout_option_card.cpp"
