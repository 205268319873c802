/*
 * Paints a card-shaped button by hand, back to front: background, icon box, title, total, arrow,
 * then the focus ring. The constructor hands the click action to PaintedButton and keeps the title
 * as the button's text and the total in m_total, and paintEvent reads both back. Colours are
 * looked up again at each paint, from the theme if there is one and from the app colours
 * otherwise, so the card stores none of them.
 */
#include "ui/screens/library/browse_all_recipes_card.h"

#include "theme/theme_context.h"
#include "theme/theme_data.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetrics>
#include <QPainter>

namespace quillmere {

namespace {

constexpr double kRadius = 14;
constexpr int kInset = 16;
constexpr int kBox = 44;

} // namespace

BrowseAllRecipesCard::BrowseAllRecipesCard(const QString& title, const QString& total, std::function<void()> action,
    QWidget* parent)
    : PaintedButton(std::move(action), parent), m_total(total)
{
    setText(title);
    // The button's own text holds the title alone, so the total has to be joined here to be read
    // aloud as well.
    setAccessibleName(title + QStringLiteral(", ") + total);
    setCursor(Qt::PointingHandCursor);
    // The fixed vertical policy holds the card at the kHeight from sizeHint, while a layout may
    // still widen or narrow it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize BrowseAllRecipesCard::sizeHint() const
{
    return {360, kHeight};
}

void BrowseAllRecipesCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    const std::optional<ThemeData> theme = themeOf(this);
    const QColor fill = theme ? theme->colorScheme.primaryContainer : colors.surfaceHigh;
    const QColor onFill = theme ? theme->colorScheme.onPrimaryContainer : colors.ink;
    const QRectF card = QRectF(rect());
    painter.setPen(Qt::NoPen);
    // Hovered and pressed share one shade, shifted by -0.04 from the resting fill. Without a theme
    // the brightness is taken as light.
    painter.setBrush(isDown() || isHovered() ? shiftLightness(fill, theme ? theme->brightness : Brightness::light, -0.04)
                                             : fill);
    painter.drawRoundedRect(card, kRadius, kRadius);

    const QRectF box(kInset, (height() - kBox) / 2.0, kBox, kBox);
    painter.setBrush(colors.accent);
    painter.drawRoundedRect(box, 10, 10);
    paintIcon(painter, this, box, QStringLiteral(":/icons/menu_book.svg"), 24, colors.onAccent);

    const QFont titleFont = controlFont(this, {16, 700});
    const QFont totalFont = controlFont(this, {13, 400});
    const int left = int(box.right()) + 14;
    const int arrow = 24;
    // The box ends at 16 + 44 = 60, so the text starts at 74; at the hinted width of 360 it gets
    // 360 - 74 - 16 - 24 - 8 = 238. The clamp keeps a very narrow card from passing a negative
    // width to the elision.
    const int textWidth = std::max(0, width() - left - kInset - arrow - 8);
    const int titleHeight = QFontMetrics(titleFont).height();
    const int totalHeight = QFontMetrics(totalFont).height();
    const int top = (height() - titleHeight - totalHeight) / 2;
    painter.setFont(titleFont);
    painter.setPen(onFill);
    painter.drawText(QRect(left, top, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(titleFont).elidedText(text(), Qt::ElideRight, textWidth));
    painter.setFont(totalFont);
    QColor muted = onFill;
    muted.setAlphaF(0.75);
    painter.setPen(muted);
    painter.drawText(QRect(left, top + titleHeight, textWidth, totalHeight), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(totalFont).elidedText(m_total, Qt::ElideRight, textWidth));
    paintIcon(painter, this, QRectF(width() - kInset - arrow, (height() - arrow) / 2.0, arrow, arrow),
        QStringLiteral(":/icons/arrow_forward.svg"), 22, onFill);
    if (hasFocus())
        paintFocusRing(painter, this, card.adjusted(0.5, 0.5, -0.5, -0.5), kRadius);
}

} // namespace quillmere

#include "moc_browse_all_recipes_card.cpp"
