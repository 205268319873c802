/*
 * Paints a rounded accent button whose width is the only thing that changes between its short and
 * its labelled form. m_width is the width shown now: the animation writes it on each step, and the
 * size hint and painting read it, while m_extended holds the form being aimed for. Theme changes
 * recolour the shadow and measure the label again.
 */
#include "ui/widgets/accent_fab.h"

#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"

#include <algorithm>
#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QVariantAnimation>

namespace quillmere {

namespace {

constexpr int kRadius = 16;
constexpr int kIconSize = 24;
constexpr int kInset = 16;
constexpr int kExtendedInset = 20;
constexpr int kLabelGap = 8;
const TextLook kLabel{15.0, 600};

} // namespace

AccentFab::AccentFab(const QString& icon, const QString& label, bool extended,
    std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent)
    , m_icon(icon)
    , m_label(label)
    , m_extended(extended)
{
    setToolTip(label);
    setAccessibleName(label);
    // The first form is sized directly, so a new button appears at its full width without
    // animating.
    m_width = targetWidth(extended);
    setFixedSize(m_width, kHeight);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kResizeMs);
    m_animation->setEasingCurve(standardEasing());
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_width = value.toInt();
        setFixedSize(m_width, kHeight);
        update();
    });
    applyShadow();
}

int AccentFab::targetWidth(bool extended) const
{
    // 16 + 24 + 16 gives 56, the same as kHeight, so the collapsed button is square.
    if (!extended)
        return kInset + kIconSize + kInset;
    const QFontMetrics metrics(controlFont(this, kLabel));
    // The fixed parts add up to 72, so a label 60 pixels wide makes the button 132 wide.
    return kExtendedInset + kIconSize + kLabelGap + metrics.horizontalAdvance(m_label) + kExtendedInset;
}

void AccentFab::setExtended(bool extended)
{
    if (extended == m_extended)
        return;
    m_extended = extended;
    // Starting from m_width lets a change of mind halfway turn back without a jump.
    m_animation->stop();
    m_animation->setStartValue(m_width);
    m_animation->setEndValue(targetWidth(extended));
    m_animation->start();
}

QSize AccentFab::sizeHint() const
{
    return {m_width, kHeight};
}

void AccentFab::themeChanged()
{
    if (!m_animation)
        return;
    applyShadow();
    // A running animation goes on setting the width itself; at rest the label is measured again,
    // as its font may differ now.
    if (m_animation->state() != QAbstractAnimation::Running) {
        m_width = targetWidth(m_extended);
        setFixedSize(m_width, kHeight);
    }
}

void AccentFab::applyShadow()
{
    QColor shadow = shadowColor(this);
    shadow.setAlphaF(0.4f);
    // The widget owns its effect, so later calls find the first one and only recolour it.
    auto* effect = qobject_cast<QGraphicsDropShadowEffect*>(graphicsEffect());
    if (!effect) {
        effect = new QGraphicsDropShadowEffect(this);
        effect->setBlurRadius(8);
        effect->setOffset(0, 3);
        setGraphicsEffect(effect);
    }
    effect->setColor(shadow);
}

void AccentFab::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? colors.accent.darker(110) : colors.accent);
    painter.drawRoundedRect(box, kRadius, kRadius);
    painter.setClipRect(box);

    // The icon keeps its inset while the width animates; the label is cut by the pill.
    const bool wide = m_width > targetWidth(false);
    const double inset = wide ? kExtendedInset : kInset;
    const QRectF iconBox(inset, (kHeight - kIconSize) / 2.0, kIconSize, kIconSize);
    paintIcon(painter, this, iconBox, m_icon, kIconSize, colors.onAccent);
    if (wide) {
        painter.setFont(controlFont(this, kLabel));
        painter.setPen(colors.onAccent);
        painter.drawText(QRectF(iconBox.right() + kLabelGap, 0, box.width(), kHeight),
            Qt::AlignLeft | Qt::AlignVCenter, m_label);
    }
    // The ring sits 2 pixels inside the edge, and a radius smaller by 2 keeps its corners parallel
    // to the button's.
    if (hasFocus())
        paintFocusRing(painter, this, box.adjusted(2, 2, -2, -2), kRadius - 2, colors.onAccent);
}

} // namespace quillmere

#include "moc_accent_fab.cpp"
