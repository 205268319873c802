/*
 * Paints a miniature app page from a palette handed in from outside, so colours can be judged
 * before they are stored. setPalette() keeps the palette and its mode and asks for a repaint;
 * paintEvent() then draws everything from those two values. The page is laid out from top to
 * bottom, each block placed from the edge of the one before, so moving one moves all below it. Two
 * local helpers draw the texts and chips and leave their own font, pen and brush set on the shared
 * painter.
 */
#include "ui/screens/settings/custom_theme_preview_card.h"

#include "theme/color_math.h"
#include "ui/widgets/control_paint.h"

#include <QPainter>
#include <QPainterPath>

namespace quillmere {

namespace {

constexpr double kPreviewRadius = 16;
constexpr double kPreviewPadding = 14;
// The fixed height must hold the whole stack: at 300 the card spans 2 to 292 and the colour strip,
// its last block, ends at 260.
constexpr int kPreviewHeight = 300;

// Draws one line of text, cut with an ellipsis at the box's width. The same font measures and
// paints, so the cut fits what is drawn. It leaves its pen on the painter, which is why later
// shapes set Qt::NoPen again before they are filled.
void previewText(QPainter& painter, const QWidget* widget, const QRectF& box, const QString& text, const TextLook& look,
    const QColor& color, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    const QFont font = controlFont(widget, look);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, alignment, QFontMetricsF(font).elidedText(text, Qt::ElideRight, box.width()));
}

// A chip: its text on a rounded fill, as wide as the text needs.
double previewChip(QPainter& painter, const QWidget* widget, QPointF at, const QString& text, const QColor& fill, const QColor& ink)
{
    const TextLook look(12, 600);
    // The 24 is 12 of padding at each end. The text gets the whole box to fit in, so the padding
    // also keeps it from being elided.
    const double width = QFontMetricsF(controlFont(widget, look)).horizontalAdvance(text) + 24;
    const QRectF box(at, QSizeF(width, 28));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 14, 14);
    previewText(painter, widget, box, text, look, ink, Qt::AlignCenter);
    // The caller needs the width to place the next chip.
    return width;
}

} // namespace

CustomThemePreviewCard::CustomThemePreviewCard(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("customThemePreviewCard"));
    // The width follows the layout, while the height stays at that of sizeHint().
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CustomThemePreviewCard::setPalette(const ThemePalette& palette, bool dark)
{
    // The editor passes the palette on after every change of its state, even one that leaves this
    // tab's colours alone, so an equal palette and mode skip the repaint.
    if (palette == m_palette && dark == m_dark)
        return;
    m_palette = palette;
    m_dark = dark;
    update();
}

QSize CustomThemePreviewCard::sizeHint() const
{
    return {360, kPreviewHeight};
}

QSize CustomThemePreviewCard::minimumSizeHint() const
{
    return {240, kPreviewHeight};
}

void CustomThemePreviewCard::paintEvent(QPaintEvent*)
{
    const ThemePalette& p = m_palette;
    const QColor text = p.bodyText;
    // Half-strength text colour, for the secondary icons and captions.
    const QColor faint = color::withOpacity(text, 0.5);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // The shadow, then the card in the palette's background with a hairline of its text colour.
    const QRectF card = QRectF(rect()).adjusted(4, 2, -4, -8);
    painter.setPen(Qt::NoPen);
    // The shadow needs more strength on dark: alpha 102 is 40 percent, 26 about 10 percent. It
    // lies 4 below the card, within the 8 left free under it.
    painter.setBrush(QColor(0, 0, 0, m_dark ? 102 : 26));
    painter.drawRoundedRect(card.translated(0, 4), kPreviewRadius, kPreviewRadius);
    painter.setBrush(p.background);
    painter.setPen(QPen(color::withOpacity(text, 0.08), 1));
    painter.drawRoundedRect(card, kPreviewRadius, kPreviewRadius);
    QPainterPath clip;
    clip.addRoundedRect(card, kPreviewRadius, kPreviewRadius);
    // Set only now because the shadow reaches outside the card. From here on the clip holds for
    // the rest of the painting and gives the square bar the card's rounded top corners.
    painter.setClipPath(clip);

    // The bar: book, title, search and bell.
    const QRectF bar(card.left(), card.top(), card.width(), 52);
    painter.fillRect(bar, p.surface);
    paintIcon(painter, this, QRectF(bar.left() + kPreviewPadding, bar.top() + 14, 24, 24), QStringLiteral(":/icons/menu_book.svg"), 22,
        p.primary);
    // The title starts 46 from the bar's left and ends 94 before its right edge, clear of the
    // search icon, which starts 70 before it.
    previewText(painter, this, QRectF(bar.left() + kPreviewPadding + 32, bar.top(), bar.width() - 140, bar.height()),
        QStringLiteral("Quillmere"), TextLook(17, 700), text);
    paintIcon(painter, this, QRectF(bar.right() - kPreviewPadding - 56, bar.top() + 15, 22, 22), QStringLiteral(":/icons/search.svg"), 20,
        faint);
    paintIcon(painter, this, QRectF(bar.right() - kPreviewPadding - 22, bar.top() + 15, 22, 22),
        QStringLiteral(":/icons/notifications_outlined.svg"), 20, faint);

    // A recipe row.
    const QRectF row(card.left() + kPreviewPadding, bar.bottom() + 12, card.width() - 2 * kPreviewPadding, 72);
    painter.setPen(Qt::NoPen);
    painter.setBrush(p.surface);
    painter.drawRoundedRect(row, 12, 12);
    const QRectF tile(row.left() + 8, row.top() + 8, 56, 56);
    painter.setBrush(p.primaryContainer);
    painter.drawRoundedRect(tile, 10, 10);
    paintIcon(painter, this, tile, QStringLiteral(":/icons/restaurant.svg"), 26, p.primary);
    const double textLeft = tile.right() + 12;
    // The 40 keeps the title clear of the heart, which starts 34 before the row's right edge.
    const double textWidth = row.right() - textLeft - 40;
    previewText(painter, this, QRectF(textLeft, row.top() + 12, textWidth, 22), QStringLiteral("Butter Chicken"), TextLook(15, 600), text);
    paintIcon(painter, this, QRectF(textLeft, row.top() + 42, 16, 16), QStringLiteral(":/icons/timer.svg"), 14, faint);
    previewText(painter, this, QRectF(textLeft + 19, row.top() + 40, 60, 20), QStringLiteral("45 min"), TextLook(12, 400), faint);
    paintIcon(painter, this, QRectF(textLeft + 84, row.top() + 42, 16, 16), QStringLiteral(":/icons/people.svg"), 14, faint);
    // Keeps the box from getting a negative width on a narrow card: at the minimum width of 240
    // textWidth is 88, and 88 - 103 would be -15.
    previewText(painter, this, QRectF(textLeft + 103, row.top() + 40, std::max(0.0, textWidth - 103), 20), QStringLiteral("4 servings"),
        TextLook(12, 400), faint);
    paintIcon(painter, this, QRectF(row.right() - 34, row.center().y() - 12, 24, 24), QStringLiteral(":/icons/favorite.svg"), 22,
        p.accent);

    // Three chips.
    QPointF chip(card.left() + kPreviewPadding, row.bottom() + 14);
    // Moves on by the chip's width and a gap of 8: a text 36 wide makes a chip of 60, so the next
    // one starts 68 further right.
    chip.rx() += previewChip(painter, this, chip, QStringLiteral("Dinner"), p.primaryContainer, p.primary) + 8;
    chip.rx() += previewChip(painter, this, chip, QStringLiteral("Indian"), p.secondaryContainer, p.secondary) + 8;
    previewChip(painter, this, chip, QStringLiteral("Spicy"), color::mix(p.accent, p.background, 0.7), p.accent);

    // A filled block, an outlined block and the add button.
    const double controlsTop = chip.y() + 28 + 16;
    const double addSize = 40;
    // The two blocks share what the add button and two gaps of 8 leave: on a card 352 wide, (352 -
    // 28 - 40 - 16) / 2 = 134 each.
    const double blockWidth = (card.width() - 2 * kPreviewPadding - addSize - 16) / 2;
    const QRectF filled(card.left() + kPreviewPadding, controlsTop, blockWidth, addSize);
    painter.setPen(Qt::NoPen);
    painter.setBrush(p.primary);
    painter.drawRoundedRect(filled, 12, 12);
    previewText(painter, this, filled, QStringLiteral("Primary"), TextLook(13, 600), p.onPrimary, Qt::AlignCenter);
    const QRectF outlined(filled.right() + 8, controlsTop, blockWidth, addSize);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color::withOpacity(p.primary, 0.5), 1.5));
    // Qt centres a stroke on the outline, so moving the outline in by half of the 1.5 pen keeps
    // the block exactly as large as the filled one.
    painter.drawRoundedRect(outlined.adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
    previewText(painter, this, outlined, QStringLiteral("Secondary"), TextLook(13, 600), p.primary, Qt::AlignCenter);
    const QRectF add(outlined.right() + 8, controlsTop, addSize, addSize);
    painter.setPen(Qt::NoPen);
    painter.setBrush(p.accent);
    painter.drawRoundedRect(add, 12, 12);
    // The plus sign is black on a bright accent and white on a dark one, so that it stays readable
    // whichever accent is picked.
    paintIcon(painter, this, add, QStringLiteral(":/icons/add.svg"), 22,
        color::luminance(p.accent) > 0.5 ? QColor(Qt::black) : QColor(Qt::white));

    // The strip of the palette's colours, in shares 3, 2, 2, 2, 1.
    const std::pair<QColor, int> bars[] = {{p.primary, 3}, {p.secondary, 2}, {p.accent, 2}, {p.primaryContainer, 2}, {p.surface, 1}};
    const QRectF strip(card.left() + kPreviewPadding, add.bottom() + 18, card.width() - 2 * kPreviewPadding, 6);
    double x = strip.left();
    const double gap = 4;
    // The 10 is the sum of the shares and the 4 the number of gaps between five bars, so both must
    // follow a change to the list. On a strip 324 wide a unit is (324 - 16) / 10 = 30.8 and the
    // primary bar is 92.4.
    const double unit = (strip.width() - gap * 4) / 10;
    for (const auto& [fill, share] : bars) {
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(x, strip.top(), unit * share, strip.height()), 3, 3);
        x += unit * share + gap;
    }
}

} // namespace quillmere

#include "moc_custom_theme_preview_card.cpp"
