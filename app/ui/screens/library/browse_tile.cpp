/*
 * Draws one browser tile in either of two layouts, chosen by m_parts.touch. paintEvent paints the
 * background and border that both share, passes its painter to paintDesktop or paintTouch for the
 * content, and adds the focus ring last so that nothing covers it. Both layouts get the count from
 * countText at paint time, while the accessible name takes it once, in the constructor.
 */
#include "ui/screens/library/browse_tile.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "theme/theme_data.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetrics>
#include <QPainter>

namespace quillmere {

namespace {

constexpr double kTileRadius = 12;
constexpr double kDimmedEmoji = 0.55;

// Falls back to the muted ink both when there is no theme and when the theme's outline colour is
// not set.
QColor outlineOf(const QWidget* widget)
{
    const std::optional<ThemeData> theme = themeOf(widget);
    return theme && theme->colorScheme.outline.isValid() ? theme->colorScheme.outline : appColors(widget).inkMuted;
}

} // namespace

BrowseTile::BrowseTile(Parts parts, std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent), m_parts(std::move(parts))
{
    // Reads m_parts because parts has already been moved from. countText needs m_parts too, both
    // the count and the touch flag, so it can be called only once the member is filled.
    setText(m_parts.name);
    setAccessibleName(m_parts.name + QStringLiteral(", ") + countText());
    setCursor(Qt::PointingHandCursor);
}

QString BrowseTile::countText() const
{
    if (!m_parts.touch)
        return QString::number(m_parts.count);
    return contextCatalogue(this)->countRecipes(m_parts.count);
}

void BrowseTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const AppColors colors = appColors(this);
    const ChromeTones tones = ChromeTones::of(colors);
    // A 1-wide pen straddles its path, so the half-pixel inset keeps the whole border inside the
    // widget: on a 200-wide tile the path runs from 0.5 to 199.5 and the stroke covers 0 to 200.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor rest = m_parts.touch ? colors.canvas : colors.surface;
    painter.setPen(QPen(tones.hairline, 1));
    // Pressed is tested before hovered, since a tile under the mouse is usually both at once.
    painter.setBrush(isDown() ? tones.selectedFill : isHovered() ? tones.hoverFill : rest);
    painter.drawRoundedRect(box, kTileRadius, kTileRadius);
    if (m_parts.touch)
        paintTouch(painter);
    else
        paintDesktop(painter);
    if (hasFocus())
        paintFocusRing(painter, this, box, kTileRadius);
}

void BrowseTile::paintDesktop(QPainter& painter)
{
    const AppColors colors = appColors(this);
    const QFont emojiFace = emojiFont(controlFont(this, {28, 400}));
    const QFont nameFont = controlFont(this, {14, 700});
    const QFont countFont = controlFont(this, {12, 400});
    const int emojiHeight = QFontMetrics(emojiFace).height();
    const int nameHeight = QFontMetrics(nameFont).height();
    const int countHeight = QFontMetrics(countFont).height();
    const int gap = 4;
    // Centres the three lines and their two gaps as one block. With line heights of 40, 20 and 16
    // the block is 84 high, so on a 134-high tile y starts at 25. On a tile shorter than the block
    // y turns negative and the content is cut at top and bottom alike.
    int y = (height() - (emojiHeight + nameHeight + countHeight + 2 * gap)) / 2;
    const int inset = 10;
    // Only the left edge and the width of this rectangle are used; the rows below supply their own
    // y and height.
    const QRect line(inset, 0, width() - 2 * inset, 0);

    painter.setFont(emojiFace);
    painter.setPen(colors.ink);
    painter.drawText(QRect(line.left(), y, line.width(), emojiHeight), Qt::AlignCenter, m_parts.emoji);
    y += emojiHeight + gap;
    painter.setFont(nameFont);
    painter.drawText(QRect(line.left(), y, line.width(), nameHeight), Qt::AlignCenter,
        QFontMetrics(nameFont).elidedText(m_parts.name, Qt::ElideRight, line.width()));
    y += nameHeight + gap;
    painter.setFont(countFont);
    painter.setPen(outlineOf(this));
    painter.drawText(QRect(line.left(), y, line.width(), countHeight), Qt::AlignCenter, countText());
}

void BrowseTile::paintTouch(QPainter& painter)
{
    const AppColors colors = appColors(this);
    const QFont emojiFace = emojiFont(controlFont(this, {24, 400}));
    const QFont nameFont = controlFont(this, {14.5, 600});
    const QFont countFont = controlFont(this, {12, 400});
    const int inset = 14;
    // The measured emoji decides where the text begins. With an advance of 30 this is 32, the text
    // starts at 14 + 32 + 10 = 56, and a 250-wide tile leaves it 250 - 56 - 14 = 180.
    const int emojiWidth = QFontMetrics(emojiFace).horizontalAdvance(m_parts.emoji) + 2;

    // Saving and restoring confines the opacity to the emoji. Without it the name and count would
    // fade too, on top of the muted ink that already dims the name.
    painter.save();
    if (isDimmed())
        painter.setOpacity(kDimmedEmoji);
    painter.setFont(emojiFace);
    painter.setPen(colors.ink);
    painter.drawText(QRect(inset, 0, emojiWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, m_parts.emoji);
    painter.restore();

    const int left = inset + emojiWidth + 10;
    const int textWidth = std::max(0, width() - left - inset);
    const int nameHeight = QFontMetrics(nameFont).height();
    const int countHeight = QFontMetrics(countFont).height();
    const int top = (height() - nameHeight - countHeight) / 2;
    painter.setFont(nameFont);
    painter.setPen(isDimmed() ? colors.inkMuted : colors.ink);
    painter.drawText(QRect(left, top, textWidth, nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(nameFont).elidedText(m_parts.name, Qt::ElideRight, textWidth));
    painter.setFont(countFont);
    painter.setPen(colors.inkMuted);
    painter.drawText(QRect(left, top + nameHeight, textWidth, countHeight), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(countFont).elidedText(countText(), Qt::ElideRight, textWidth));
}

} // namespace quillmere

#include "moc_browse_tile.cpp"
