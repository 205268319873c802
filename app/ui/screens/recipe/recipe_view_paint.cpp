/*
 * Supplies the painted recipe lists with colours, fonts and small marks. Colours are gathered from
 * the theme into one palette, and fonts are handed out from a store of ready-made ones. Emoji,
 * ticks and the two path-drawn marks are copied from pictures looked up by the values that shape
 * them, such as colour and size in pixels, and a tick in motion is blended from its two resting
 * pictures. The font and tick stores are plain statics without a lock, so calls belong on the GUI
 * thread.
 */
#include "ui/screens/recipe/recipe_view_paint.h"

#include "theme/app_icons.h"
#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "ui/widgets/cached_stamp.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/row_count.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QStringBuilder>
#include <QWidget>

#include <cmath>

namespace quillmere {

RecipeViewPalette RecipeViewPalette::of(const QWidget* widget)
{
    const AppColors colors = appColors(widget);
    const ChromeTones tones = ChromeTones::of(colors);
    RecipeViewPalette p;
    p.accent = colors.accent;
    p.onAccent = colors.onAccent;
    p.ink = colors.ink;
    p.inkMuted = colors.inkMuted;
    p.hairline = tones.hairline;
    p.selectedFill = tones.selectedFill;
    if (const auto theme = themeOf(widget)) {
        const ColorScheme& s = theme->colorScheme;
        p.primary = s.primary;
        p.onPrimary = s.onPrimary;
        p.tertiary = s.tertiary;
        p.onTertiary = s.onTertiary;
        p.surfaceLow = s.surfaceContainerLow;
        p.surfaceHighest = s.surfaceContainerHighest;
        p.outline = s.outline;
        p.outlineVariant = s.outlineVariant;
        p.onSurface = s.onSurface;
        p.error = s.error;
    } else {
        // Without a theme the app's semantic colours fill the same fields as the branch above, so
        // none of them stays an invalid colour; primary and tertiary then look alike.
        p.primary = p.tertiary = colors.accent;
        p.onPrimary = p.onTertiary = colors.onAccent;
        p.surfaceLow = colors.surface;
        p.surfaceHighest = colors.surfaceHigh;
        p.outline = colors.inkMuted;
        p.outlineVariant = colors.border;
        p.onSurface = colors.ink;
        p.error = colors.error;
    }
    const QPalette palette = widget->palette();
    p.highlight = palette.color(QPalette::Highlight);
    p.highlightedText = palette.color(QPalette::HighlightedText);
    return p;
}

QFont recipeViewFont(const QWidget* widget, double pixels, double fontScale, QFont::Weight weight, const QString& family)
{
    // A font made anew resolves its engine and fallback families again on first use, which
    // costs more than laying out a whole list; made fonts are kept, so every layout shares them.
    static QHash<QString, QFont> made;
    // Rounded to whole pixels, and at least 1 because QFont does not accept a pixel size of 0: 15
    // at a scale of 1.25 is 18.75 and becomes 19.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(pixels * fontScale)));
    const QFont base = widget->font();
    // The widget font's own key is included, so a change of that font leads to new entries instead
    // of returning fonts built on the old one.
    const QString key = base.key() + u'|' + family + u'|' + QString::number(pixelSize) + u'|' + QString::number(weight);
    const auto found = made.constFind(key);
    if (found != made.constEnd())
        return *found;
    QFont font = base;
    if (!family.isEmpty())
        font.setFamilies({family});
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    // Callers hold copies, so emptying the store costs no more than making the fonts again.
    if (made.size() > 256)
        made.clear();
    made.insert(key, font);
    return font;
}

namespace recipe_marks {

void icon(QPainter& painter, const QRectF& box, const QString& path, const QColor& color)
{
    // The icon is a square on the box's shorter side, centred: a box of 20 by 14 gets a 14 pixel
    // icon. Halving as a double below keeps odd sizes centred too.
    const int size = static_cast<int>(std::lround(std::min(box.width(), box.height())));
    const QPixmap glyph = AppIcons::pixmap(path, size, color, painter.device()->devicePixelRatioF());
    if (!glyph.isNull())
        painter.drawPixmap(QRectF(box.center() - QPointF(size / 2.0, size / 2.0), QSizeF(size, size)), glyph, glyph.rect());
}

void emoji(QPainter& painter, const QRectF& box, const QString& emoji, const QFont& font, const QColor& ink)
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    // Size is counted in device pixels, so a 20 pixel box at ratio 1.5 uses a 30 pixel picture.
    // The drawing below starts at 0,0 instead of the box's corner, which lets rows at different
    // places share one picture.
    const QSize pixels = (box.size() * ratio).toSize();
    // Keys are joined in one go: a chain of arg() calls per row costs more than the row's blit.
    const QString key = u"recipe_emoji:" % emoji % u':' % QString::number(font.pixelSize()) % u':'
        % QString::number(pixels.width()) % u':' % QString::number(pixels.height()) % u':'
        % QString::number(ink.rgba(), 16);
    painter.drawPixmap(box.topLeft(), cachedStamp(key, pixels, ratio, [&](QPainter& emojiPainter) {
        emojiPainter.setFont(emojiFont(font));
        emojiPainter.setPen(ink);
        emojiPainter.drawText(QRectF(QPointF(0, 0), box.size()), Qt::AlignCenter, emoji);
    }));
}

namespace {

void restingTick(QPainter& painter, const QRectF& box, bool ticked, const QColor& fill, const QColor& check,
    const QColor& ring, double ringWidth, double checkSize)
{
    // A list paints dozens of ticks in two or three looks: they are found by comparing values,
    // without a text key to build per row.
    struct Made {
        bool ticked = false;
        QRgb fill = 0;
        QRgb check = 0;
        QRgb ring = 0;
        double ringWidth = 0;
        double checkSize = 0;
        QSizeF size;
        qreal ratio = 1;
        QPixmap picture;
    };
    static QList<Made> made;
    const qreal ratio = painter.device()->devicePixelRatioF();
    for (const Made& m : std::as_const(made)) {
        if (m.ticked == ticked && m.fill == fill.rgba() && m.check == check.rgba() && m.ring == ring.rgba()
            && m.ringWidth == ringWidth && m.checkSize == checkSize && m.size == box.size() && m.ratio == ratio) {
            painter.drawPixmap(box.topLeft(), m.picture);
            return;
        }
    }
    QPixmap picture((box.size() * ratio).toSize());
    // The ratio is set before a painter opens on the picture, so the drawing below is in logical
    // units and icon() reads the same ratio from it. The fill is needed because a new pixmap's
    // contents are undefined.
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter tick(&picture);
        tick.setRenderHint(QPainter::Antialiasing);
        const QRectF circle(QPointF(0, 0), box.size());
        if (ticked) {
            tick.setPen(Qt::NoPen);
            tick.setBrush(fill);
            tick.drawEllipse(circle);
            icon(tick, QRectF(circle.center() - QPointF(checkSize / 2, checkSize / 2), QSizeF(checkSize, checkSize)),
                QStringLiteral(":/icons/check.svg"), check);
        } else {
            tick.setBrush(Qt::NoBrush);
            tick.setPen(QPen(ring, ringWidth));
            // A stroke runs along the middle of its path, so the circle shrinks by half the ring
            // width to keep the ring inside the picture: a ring of 2 is inset by 1.
            const double inset = ringWidth / 2;
            tick.drawEllipse(circle.adjusted(inset, inset, -inset, -inset));
        }
        tick.end();
    }
    // At 32 looks the one added first goes, however recently it was used.
    if (made.size() >= 32)
        made.removeFirst();
    made.append({ticked, fill.rgba(), check.rgba(), ring.rgba(), ringWidth, checkSize, box.size(), ratio, picture});
    painter.drawPixmap(box.topLeft(), picture);
}

} // namespace

void tickCircle(QPainter& painter, const QRectF& box, double ticked, const QColor& fill, const QColor& check,
    const QColor& ring, double ringWidth, double checkSize)
{
    if (ticked <= 0 || ticked >= 1) {
        restingTick(painter, box, ticked >= 1, fill, check, ring, ringWidth, checkSize);
        return;
    }
    // Both faces are scaled by the caller's opacity, which is put back at the end: at ticked 0.25
    // under an opacity of 0.8, the ring is drawn at 0.6 and the filled face at 0.2. The steps of
    // an animation add no pictures of their own.
    const double opacity = painter.opacity();
    painter.setOpacity(opacity * (1 - ticked));
    restingTick(painter, box, false, fill, check, ring, ringWidth, checkSize);
    painter.setOpacity(opacity * ticked);
    restingTick(painter, box, true, fill, check, ring, ringWidth, checkSize);
    painter.setOpacity(opacity);
}

void foldArrow(QPainter& painter, const QRectF& box, double folded, const QColor& color)
{
    painter.save();
    // Turning has to happen about the box's centre, so the origin moves there and the icon's box
    // is laid around it. Negative angles turn anticlockwise: 0.5 gives 45 degrees, and at 1 the
    // arrow points right.
    painter.translate(box.center());
    painter.rotate(-90 * folded);
    icon(painter, QRectF(-box.width() / 2, -box.height() / 2, box.width(), box.height()), QStringLiteral(":/icons/expand_more.svg"), color);
    painter.restore();
}

namespace {

// A mark drawn once per size, colour and pixel ratio and then copied: stroking its antialiased
// path on every paint costs more than the line of text beside it.
void cachedMark(QPainter& painter, const QRectF& box, const QColor& color, QStringView kind,
    void (*draw)(QPainter&, const QRectF&, const QColor&))
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QSize pixels = (box.size() * ratio).toSize();
    // A box that rounds to no pixels has nothing to show, and a painter cannot open on an empty
    // pixmap.
    if (pixels.isEmpty())
        return;
    // The kind keeps marks of equal size and colour apart.
    const QString key = u"recipe_mark:" % kind % u':' % QString::number(color.rgba()) % u':'
        % QString::number(pixels.width()) % u':' % QString::number(pixels.height());
    painter.drawPixmap(box.topLeft(), cachedStamp(key, pixels, ratio, [&](QPainter& markPainter) {
        draw(markPainter, QRectF(QPointF(0, 0), box.size()), color);
    }));
}

void drawReturnArrow(QPainter& painter, const QRectF& box, const QColor& color)
{
    // A line down and then right, ending in an arrow head: the sub-recipe hangs off the line above.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const double x0 = box.left() + box.width() * 0.3;
    const double y0 = box.top() + box.height() * 0.2;
    const double y1 = box.top() + box.height() * 0.65;
    const double x1 = box.right() - box.width() * 0.15;
    // In a 20 pixel box the line runs from 6,4 down to 6,13 and right to 17,13. The head is a
    // stroke of its own through that tip, its arms reaching back to x 12.6 at y 9 and 17.
    QPainterPath path(QPointF(x0, y0));
    path.lineTo(x0, y1);
    path.lineTo(x1, y1);
    path.moveTo(x1 - box.width() * 0.22, y1 - box.height() * 0.2);
    path.lineTo(x1, y1);
    path.lineTo(x1 - box.width() * 0.22, y1 + box.height() * 0.2);
    painter.drawPath(path);
}

void drawOpenInNew(QPainter& painter, const QRectF& box, const QColor& color)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // In a 20 pixel box the frame spans 3 to 15 across and 5 to 17 down. Its outline goes from the
    // top middle round the left and bottom to the right middle, leaving the upper right quarter
    // open for the arrow, which runs from the frame's centre to 18,2.
    const QRectF frame = box.adjusted(box.width() * 0.15, box.height() * 0.25, -box.width() * 0.25, -box.height() * 0.15);
    QPainterPath path(QPointF(frame.center().x(), frame.top()));
    path.lineTo(frame.topLeft());
    path.lineTo(frame.bottomLeft());
    path.lineTo(frame.bottomRight());
    path.lineTo(frame.right(), frame.center().y());
    const QPointF tip(box.right() - box.width() * 0.1, box.top() + box.height() * 0.1);
    path.moveTo(frame.center());
    path.lineTo(tip);
    path.moveTo(tip.x() - box.width() * 0.3, tip.y());
    path.lineTo(tip);
    path.lineTo(tip.x(), tip.y() + box.height() * 0.3);
    painter.drawPath(path);
}

} // namespace

void returnArrow(QPainter& painter, const QRectF& box, const QColor& color)
{
    cachedMark(painter, box, color, u"return", &drawReturnArrow);
}

void openInNew(QPainter& painter, const QRectF& box, const QColor& color)
{
    cachedMark(painter, box, color, u"open", &drawOpenInNew);
}

// With a null painter it only measures, so a layout can reserve the same rectangle that painting
// fills. Text 10 wide and 15 high makes a pill of 24 by 19 with ends rounded by 9.5; leftCentre is
// the middle of its left edge.
QRectF countPill(QPainter* painter, const QPointF& leftCentre, int count, const QFont& font, const QColor& ink)
{
    const QString text = RowCount::countText(count);
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(text) + 14, metrics.height() + 4);
    const QRectF pill(QPointF(leftCentre.x(), leftCentre.y() - size.height() / 2), size);
    if (painter) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(withOpacity(ink, 0.07));
        painter->drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        painter->setFont(font);
        painter->setPen(withOpacity(ink, 0.6));
        painter->drawText(pill, Qt::AlignCenter, text);
        painter->restore();
    }
    return pill;
}

} // namespace recipe_marks

} // namespace quillmere
