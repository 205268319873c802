/*
 * Draws a pill for one meal type and reports taps on it. The background follows m_fill, which an
 * animation moves between 0 and 1, while the label's weight and colour switch at once with
 * m_selected. A tap only runs the callback; the selection changes when the owner calls
 * setSelected().
 */
#include "ui/screens/planner/meal_type_chip.h"

#include "theme/color_math.h"
#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace quillmere {

namespace {

constexpr int kChipHeight = 36;
constexpr int kChipPadding = 14;
constexpr int kEmojiGap = 6;

// Blends each channel in a straight line, alpha included: from 0.2 to 0.6 at t = 0.25 gives 0.3.
QColor mixed(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

} // namespace

// The fill starts at its end value, so a chip created as selected appears filled without a fade.
MealTypeChip::MealTypeChip(QString emoji, QString label, bool selected, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_emoji(std::move(emoji)), m_label(std::move(label)), m_selected(selected),
      m_onTap(std::move(onTap)), m_fill(selected ? 1 : 0)
{
    setObjectName(QStringLiteral("plannerMealTypeChip"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    setAccessibleName(m_label);
}

QSize MealTypeChip::sizeHint() const
{
    // The label is measured in bold even when it is not selected, so the fixed size fits both
    // states and the chip does not change width. An emoji of 20 and a label of 50 give 28 + 20 + 6
    // + 50 = 104.
    const QFontMetricsF label(controlFont(this, {14, 700}));
    const QFontMetricsF emoji(withColorEmoji(controlFont(this, {15, 400})));
    return {int(std::ceil(2 * kChipPadding + emoji.horizontalAdvance(m_emoji) + kEmojiGap + label.horizontalAdvance(m_label))),
        kChipHeight};
}

void MealTypeChip::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    // The animation is made at the first change, so a chip that never changes has none.
    if (!m_fade) {
        m_fade = new QVariantAnimation(this);
        m_fade->setDuration(kFadeMs);
        connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_fill = value.toDouble();
            update();
        });
    }
    m_fade->stop();
    // Starts from the fill now on screen. A chip deselected at 0.6 fades from 0.6 to 0 without a
    // jump, though still over the full duration.
    m_fade->setStartValue(m_fill);
    m_fade->setEndValue(selected ? 1.0 : 0.0);
    m_fade->start();
}

void MealTypeChip::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the chip cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

void MealTypeChip::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const std::optional<ThemeData> theme = themeOf(this);
    // Falls back to the app's surface colour when there is no theme or its colour is not set.
    const QColor plain = theme && theme->colorScheme.surfaceContainerHigh.isValid() ? theme->colorScheme.surfaceContainerHigh
                                                                                      : colors.surface;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mixed(plain, colors.accent, m_fill));
    painter.drawRoundedRect(QRectF(rect()), 20, 20);
    const QFont emoji = withColorEmoji(controlFont(this, {15, 400}));
    const double emojiWidth = QFontMetricsF(emoji).horizontalAdvance(m_emoji);
    painter.setFont(emoji);
    painter.setPen(colors.ink);
    painter.drawText(QRectF(kChipPadding, 0, emojiWidth + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, m_emoji);
    const QFont label = controlFont(this, {14, m_selected ? 700 : 400});
    painter.setFont(label);
    painter.setPen(m_selected ? QColor(Qt::white) : (theme ? theme->colorScheme.onSurface : colors.ink));
    painter.drawText(QRectF(kChipPadding + emojiWidth + kEmojiGap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
        m_label);
}

} // namespace quillmere

#include "moc_meal_type_chip.cpp"
