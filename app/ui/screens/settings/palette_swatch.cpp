/*
 * Draws a checkable button for a single nutrition palette. The size hint and the painting use the
 * same spacing constants, so the width measured for the dots and the name is the width the painter
 * later fills. A click runs the action but does not change the checked state; the owner does that
 * through setSelected, and the paint code then picks the border, fill and text weight from it.
 */
#include "ui/screens/settings/palette_swatch.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/nutrition/nutrition_colors.h"
#include "ui/widgets/nutrition/nutrition_style.h"

#include <QFontMetrics>
#include <QPainter>

namespace quillmere {

namespace {

constexpr int kInsetH = 14;
constexpr int kHeight = 44;
constexpr int kDot = 12;
constexpr int kDotGap = 4;
constexpr int kDotsToName = 10;
constexpr double kRadius = 12;
constexpr double kTint = 0.08;

} // namespace

PaletteSwatch::PaletteSwatch(NutritionPalette palette, const QString& name, std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent)
    , m_palette(palette)
    , m_name(name)
{
    setCheckable(true);
    setAccessibleName(name);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PaletteSwatch::sizeHint() const
{
    // Measured bold, so choosing a palette never changes its size.
    const QFontMetrics metrics(controlFont(this, {14, 700}));
    // Three dots and the two gaps between them take 3 * 12 + 2 * 4 = 44 pixels, so the whole hint
    // is 84 pixels plus the bold name.
    const int dots = 3 * kDot + 2 * kDotGap;
    return {2 * kInsetH + dots + kDotsToName + metrics.horizontalAdvance(m_name) + 2, kHeight};
}

void PaletteSwatch::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const QColor primary = NutritionInks::of(this).primary;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isSelected()) {
        // The pen is centred on the path, so half its 1.6 pixels, 0.8, is taken off each side to
        // keep the border inside the widget.
        const double inset = kSelectedBorder / 2;
        painter.setPen(QPen(primary, kSelectedBorder));
        painter.setBrush(withOpacity(primary, kTint));
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kRadius, kRadius);
    } else {
        painter.setPen(QPen(ChromeTones::of(colors).hairline, 1));
        painter.setBrush(isHovered() ? ChromeTones::of(colors).hoverFill : QColor(Qt::transparent));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    }

    const NutritionColors dots = NutritionColors::of(m_palette);
    double x = kInsetH;
    const double y = (height() - kDot) / 2.0;
    painter.setPen(Qt::NoPen);
    for (const QColor& dot : {dots.carbohydrates, dots.fat, dots.protein}) {
        painter.setBrush(dot);
        painter.drawEllipse(QRectF(x, y, kDot, kDot));
        x += kDot + kDotGap;
    }
    // The loop leaves x one dot gap past the last dot, at 14 + 3 * 16 = 62. Adding 10 - 4 gives
    // 68, the place sizeHint reserved for the name.
    x += kDotsToName - kDotGap;
    painter.setFont(controlFont(this, {14, isSelected() ? 700 : 500}));
    painter.setPen(isSelected() ? colors.ink : colors.inkSecondary);
    painter.drawText(QRectF(x, 0, width() - x - kInsetH + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, m_name);
    if (hasFocus())
        paintFocusRing(painter, this, rect(), kRadius);
}

} // namespace quillmere

#include "moc_palette_swatch.cpp"
