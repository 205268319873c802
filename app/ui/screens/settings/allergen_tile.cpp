/*
 * Paints one allergen row entirely by hand and treats the checked state as something the page
 * sets. A click runs the toggle callback, the page updates its own choice and calls setSelected,
 * and that changes the state and repaints. paintEvent works from both ends inwards: the warning
 * mark moves the left edge, the check box fixes the right edge, and the texts are elided to the
 * space between.
 */
#include "ui/screens/settings/allergen_tile.h"

#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace quillmere {

namespace {

constexpr int kHeight = 64;
constexpr int kInsetH = 16;
constexpr int kLeading = 24;
constexpr int kBox = 18;
constexpr double kEmojiSize = 20;

} // namespace

// Checkable, so that the state is kept by the button and exposed to accessibility, although
// nextCheckState is overridden to keep clicks from changing it.
AllergenTile::AllergenTile(Allergen allergen, const QString& name, const QString& willWarn,
    std::function<void()> toggle, QWidget* parent)
    : PaintedButton(std::move(toggle), parent)
    , m_allergen(allergen)
    , m_name(name)
    , m_willWarn(willWarn)
{
    setCheckable(true);
    setAccessibleName(name);
    setObjectName(QStringLiteral("allergen_") + allergenKey(allergen));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Screen readers hear the warning line only while the allergen is chosen, matching what is
// painted.
void AllergenTile::setSelected(bool selected)
{
    if (selected == isChecked())
        return;
    setChecked(selected);
    setAccessibleDescription(selected ? m_willWarn : QString());
    update();
}

// Without a theme the darker orange for light backgrounds is used.
QColor AllergenTile::warningColor() const
{
    const std::optional<ThemeData> theme = themeOf(this);
    const bool dark = theme && theme->colorScheme.brightness == Brightness::dark;
    return dark ? QColor(0xFF, 0xB7, 0x4D) : QColor(0xE6, 0x51, 0x00);
}

QSize AllergenTile::sizeHint() const
{
    return {320, kHeight};
}

void AllergenTile::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const ChromeTones tones = ChromeTones::of(colors);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(4, 2, -4, -2);
    // Pressed wins over hovered, as a pressed tile is usually under the pointer too.
    if (isDown())
        painter.fillRect(box, tones.hairline);
    else if (isHovered())
        painter.fillRect(box, tones.hoverFill);

    const bool selected = isSelected();
    const QColor warning = warningColor();
    // At 320 by 64 px the box runs from x = 4 to 316, so the content starts at 20, or at 20 + 24 +
    // 16 = 60 after the warning mark.
    double x = box.left() + kInsetH;
    if (selected) {
        paintIcon(painter, this, QRectF(x, box.top(), kLeading, box.height()),
            QStringLiteral(":/icons/warning_outlined.svg"), 22, warning);
        x += kLeading + 16;
    }

    // The check box at the trailing end.
    const QRectF check(box.right() - kInsetH - kBox, box.center().y() - kBox / 2.0, kBox, kBox);
    if (selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.accent);
        painter.drawRoundedRect(check, 3, 3);
        paintIcon(painter, this, check, QStringLiteral(":/icons/check.svg"), 16, colors.onAccent);
    } else {
        // The 2 px pen is centred on its path, so the outline is inset by 1 px to stay inside the
        // 18 px square.
        painter.setPen(QPen(colors.inkSecondary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(check.adjusted(1, 1, -1, -1), 2, 2);
    }

    // With the same 320 px width the check box starts at 316 - 16 - 18 = 282, so the texts must
    // end at 266.
    const double right = check.left() - 16;
    const QFont emojiFace = emojiFont(controlFont(this, {kEmojiSize, 400}));
    const QFont nameFont = controlFont(this, {16, 500});
    const QFont lineFont = controlFont(this, {13, 400});
    const QFontMetricsF emojiMetrics(emojiFace);
    const QFontMetricsF nameMetrics(nameFont);
    const double titleHeight = std::max(emojiMetrics.height(), nameMetrics.height());
    // Zero while unselected, so the title alone is centred vertically; when selected, the two
    // lines are centred as one block.
    const double lineHeight = selected ? QFontMetricsF(lineFont).height() : 0;
    const double top = box.center().y() - (titleHeight + lineHeight) / 2;

    const QString emoji = allergenEmoji(m_allergen);
    painter.setFont(emojiFace);
    painter.setPen(colors.ink);
    const QRectF emojiBox(x, top, emojiMetrics.horizontalAdvance(emoji), titleHeight);
    painter.drawText(emojiBox, Qt::AlignLeft | Qt::AlignVCenter, emoji);
    // In a very narrow tile the name could start beyond the right limit; the max(0.0, ...) below
    // then gives it no width instead of a negative one.
    const double nameLeft = emojiBox.right() + 8;
    painter.setFont(nameFont);
    painter.drawText(QRectF(nameLeft, top, std::max(0.0, right - nameLeft), titleHeight),
        Qt::AlignLeft | Qt::AlignVCenter,
        nameMetrics.elidedText(m_name, Qt::ElideRight, std::max(0.0, right - nameLeft)));
    if (selected) {
        painter.setFont(lineFont);
        painter.setPen(warning);
        const QFontMetricsF lineMetrics(lineFont);
        // Starts at x, under the emoji rather than under the name.
        painter.drawText(QRectF(x, top + titleHeight, std::max(0.0, right - x), lineHeight),
            Qt::AlignLeft | Qt::AlignVCenter,
            lineMetrics.elidedText(m_willWarn, Qt::ElideRight, std::max(0.0, right - x)));
    }
    if (hasFocus())
        paintFocusRing(painter, this, box, 8);
}

} // namespace quillmere

#include "moc_allergen_tile.cpp"
