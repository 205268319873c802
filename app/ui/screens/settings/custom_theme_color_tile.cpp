/*
 * Paints a whole colour row by hand, without child widgets, on top of a button base that supplies
 * the click, hover and pressed states. setColor() stores the colour and asks for a repaint;
 * paintEvent() then measures the row from both ends, the swatch from the left and the edit mark
 * and hex pill from the right, and gives the two text lines the space between.
 */
#include "ui/screens/settings/custom_theme_color_tile.h"

#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/custom_theme_editor_state.h"
#include "ui/widgets/control_paint.h"

#include <QPainter>

namespace quillmere {

namespace {

constexpr int kColorTileHeight = 72;
constexpr double kColorTileSwatch = 44;

} // namespace

CustomThemeColorTile::CustomThemeColorTile(const QString& label, const QString& description, std::function<void()> pick,
    QWidget* parent)
    : PaintedButton(std::move(pick), parent)
    , m_label(label)
    , m_description(description)
{
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CustomThemeColorTile::setColor(QRgb color)
{
    if (color == m_color)
        return;
    m_color = color;
    // The hex text exists only as painted pixels, so assistive tools get it through the
    // description, renewed with each new colour.
    setAccessibleDescription(hexText());
    update();
}

QString CustomThemeColorTile::hexText() const
{
    return CustomThemeEditorState::hexLabel(m_color);
}

QSize CustomThemeColorTile::sizeHint() const
{
    return {360, kColorTileHeight};
}

QSize CustomThemeColorTile::minimumSizeHint() const
{
    return {220, kColorTileHeight};
}

void CustomThemeColorTile::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 4 pixels left free above and below separate stacked tiles. At the fixed height of 72 the
    // box is 64 high, and the 44 pixel swatch has 10 above and below it.
    const QRectF box = QRectF(rect()).adjusted(0, 4, 0, -4);
    painter.setPen(Qt::NoPen);
    // Pressed wins over hovered, and hovered is halfway between the resting and the pressed fill.
    painter.setBrush(isDown() ? colors.surfaceHigh : isHovered() ? color::mix(colors.surface, colors.surfaceHigh, 0.5) : colors.surface);
    painter.drawRoundedRect(box, 12, 12);

    const QColor swatchColor = QColor::fromRgba(m_color);
    const QRectF swatch(box.left() + 12, box.center().y() - kColorTileSwatch / 2, kColorTileSwatch, kColorTileSwatch);
    // A soft shadow in the swatch's own colour, drawn first so that the swatch lies over it. It
    // reaches 2 pixels out at the sides and 4 below, and its opacity scales with the colour's
    // alpha: 0.5 gives 0.175.
    painter.setBrush(color::withOpacity(swatchColor, 0.35 * swatchColor.alphaF()));
    painter.drawRoundedRect(swatch.adjusted(-2, 0, 2, 4), 12, 12);
    painter.setBrush(swatchColor);
    painter.setPen(QPen(colors.border, 1));
    painter.drawRoundedRect(swatch, 10, 10);

    const QFont pillFont = controlFont(this, TextLook(12, 600, 0.3, QStringLiteral("monospace")));
    const QString hex = hexText();
    const double pillWidth = QFontMetricsF(pillFont).horizontalAdvance(hex) + 20;
    const QRectF edit(box.right() - 32, box.center().y() - 10, 20, 20);
    const QRectF pill(edit.left() - 8 - pillWidth, box.center().y() - 13, pillWidth, 26);

    const double textLeft = swatch.right() + 14;
    // In a tile 360 wide, text starts at 70 and the edit mark at 328. A pill 70 wide then starts
    // at 250, which leaves 170 for the text. On a narrow tile the difference could turn negative,
    // hence the floor of 0.
    const double textWidth = std::max(0.0, pill.left() - 10 - textLeft);
    const QFont labelFont = controlFont(this, TextLook(15, 700));
    const QFont descriptionFont = controlFont(this, TextLook(12, 400));
    painter.setPen(colors.ink);
    painter.setFont(labelFont);
    painter.drawText(QRectF(textLeft, box.top() + 12, textWidth, 22), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(labelFont).elidedText(m_label, Qt::ElideRight, textWidth));
    painter.setPen(colors.inkMuted);
    painter.setFont(descriptionFont);
    painter.drawText(QRectF(textLeft, box.top() + 34, textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(descriptionFont).elidedText(m_description, Qt::ElideRight, textWidth));

    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.surfaceHigh);
    painter.drawRoundedRect(pill, 13, 13);
    painter.setPen(colors.inkSecondary);
    painter.setFont(pillFont);
    painter.drawText(pill, Qt::AlignCenter, hex);
    paintIcon(painter, this, edit, QStringLiteral(":/icons/edit.svg"), 18, colors.inkMuted);
    if (hasFocus())
        paintFocusRing(painter, this, box, 12);
}

} // namespace quillmere

#include "moc_custom_theme_color_tile.cpp"
